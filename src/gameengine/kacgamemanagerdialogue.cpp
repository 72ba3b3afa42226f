/*
 * Implements the dialogue manager. InputMessage routes load, set-current-item and answer-key
 * messages, and LoadDialogue reads a file into an owned dialogue and makes it current.
 * ReBuildWindow builds the window once through the window GUI manager, then refills it with a
 * portrait and line labels for the current sub-dialogue. The widgets it adds are owned by Content,
 * and the window's content is always emptied before Content frees them. Answer pushes the chosen
 * answer's message tagged MESSAGE_ORIGIN_DIALOGUE, and InputMessage skips such messages before it
 * tests the answer keys.
 */
#include "gameengine/kacgamemanagerdialogue.h"

#include <utility>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "manager/managerobject/kacmanagerwindowgui.h"
#include "object/object2d/windowobject/kacbutton.h"
#include "object/object2d/windowobject/kaclabel.h"
#include "object/object2d/windowobject/kacwindow.h"
#include "object/object2d/windowobject/window/kacwindowbuilder.h"

using namespace Kalvadan;

namespace
{
// Used for the portrait's border and the window's styling.
const KaCVec4D White(1.0f, 1.0f, 1.0f, 1.0f);
const char *const LabelMaterial = "MATERIAL_TRANS";

// The window's bar buttons: each pushes its window message on a left press.
const KaCBarButton BarButtons[] = {
    {KaCVec2D(68.0f, 2.0f), "MATERIAL_BUTTCLOSE", MANAGER_WINDOW_CLOSE_WINDOW},
    {KaCVec2D(46.0f, 2.0f), "MATERIAL_BUTTMIN", MANAGER_WINDOW_MINIMIZE_WINDOW},
    {KaCVec2D(24.0f, 2.0f), "MATERIAL_BUTTMAX", MANAGER_WINDOW_MAXIMIZE_WINDOW},
    {KaCVec2D(2.0f, 2.0f), "MATERIAL_BUTTBAR", MANAGER_WINDOW_MINMISE_TO_BAR_WINDOW},
};

const IDMessage AnswerKeys[DIALOGUE_LINE_COUNT] = {KEYBOARD_UP_1, KEYBOARD_UP_2, KEYBOARD_UP_3,
                                                   KEYBOARD_UP_4, KEYBOARD_UP_5, KEYBOARD_UP_6};

void WriteLog(const std::string &Text)
{
    SharedData->Log << Text << std::endl;
}

// Sets position, then size, in the coordinates of the container the widget is added to.
void Place(KaCWindowObject &Widget, float X, float Y, float Width, float Height)
{
    Widget.SetPosition(KaCVec2D(X, Y));
    Widget.SetSize(KaCVec2D(Width, Height));
}

void SetLabel(KaCLabel &Label, const std::string &Text, const KaCVec3D &Color)
{
    Label.SetMaterial(LabelMaterial);
    Label.SetText(Text);
    Label.SetColor(Color);
}
}

KaCGameManagerDialogue *KaCGameManagerDialogue::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCGameManagerDialogue>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCGameManagerDialogue* KaCGameManagerDialogue::CreateSingleton(void)")
}

KaCGameManagerDialogue::KaCGameManagerDialogue()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCGameManagerDialogue"))
KA_GUARD_END("KaCGameManagerDialogue::KaCGameManagerDialogue(void)")

KaCGameManagerDialogue::~KaCGameManagerDialogue()
{
    KA_DESTRUCTOR_GUARD_BEGIN
    // The window outlives this manager; it must not list the content freed here.
    KaCWindow *Window = GetWindow();
    if (Window != nullptr)
        Window->ClearWindowContent();
    KA_DESTRUCTOR_GUARD_END("KaCGameManagerDialogue::~KaCGameManagerDialogue(void)")
}

void KaCGameManagerDialogue::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCGameDialogue *>::Init();
    // The manager hears kernel messages, game engine messages and its own group's messages.
    AddGroup(GROUP_KERNEL);
    AddGroup(GROUP_GAME_ENGINE);
    AddGroup(GROUP_GAME_MANAGER_DIALOGUE);
    WriteInitLine(KaInitLine::ConsoleOnly);
    KA_GUARD_END("void KaCGameManagerDialogue::Init(void)")
}

void KaCGameManagerDialogue::Reset()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCGameDialogue *>::Reset();
    KA_GUARD_END("void KaCGameManagerDialogue::Reset(void)")
}

void KaCGameManagerDialogue::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    const int Id = MessagePtr->GetId();
    // Kernel messages handled by the base class stop here, before the game's own cases.
    if (AnswerKernelMessage(Id))
        return;
    switch (Id)
    {
    case GAME_MANAGER_DIALOGUE_LOAD:
        LoadMessage(*MessagePtr);
        return;
    case GAME_MANAGER_SET_CURRENT_DIALOGUE_ITEMS:
        SetCurrentItems(*MessagePtr);
        return;
    // Only writes two log lines; no dialogue or window is cleared.
    case KEYBOARD_UP_F11:
        WriteLog("KaCGameManagerDialogue try toclear Dialogue");
        WriteLog("KaCGameManagerDialogue clear Dialogue");
        return;
    default:
        break;
    }
    // Answer pushes its action with this origin. Returning here stops an action that is itself an
    // answer key from answering again, which would push again and loop.
    if (MessagePtr->GetOrigin() == MESSAGE_ORIGIN_DIALOGUE)
        return;
    // Number runs from 1 to 6; a key-up of key 4 calls Answer(4).
    for (int Number = 1; Number <= DIALOGUE_LINE_COUNT; ++Number)
        if (Id == AnswerKeys[Number - 1])
            Answer(Number);
    KA_GUARD_END("void KaCGameManagerDialogue::InputMessage(KaCMessage *MessagePtr)")
}

void KaCGameManagerDialogue::LoadMessage(const KaCMessage &Message)
{
    SharedData->Log << "KaCGameManagerDialogue Load Dialogue number param:" << Message.GetNumberParameter()
                    << std::endl;
    // Exactly one parameter, the file name; none or two print a console line and load nothing.
    if (Message.GetNumberParameter() != 1)
    {
        SharedData->FluxConsol << std::string("NEED ONE PARAMETER TO LOAD DIALOG");
        SharedData->FluxConsol.Endl();
        return;
    }
    // LoadDialogue has already logged the failure; the window keeps showing what it showed.
    if (LoadDialogue(Message.GetParameterNumberAsString(0)) == -1)
        return;
    WriteLog("plouf Load Dialogue");
    ReBuildWindow();
    WriteLog("plouf ReBuildWindow Dialogue");
}

// An index outside the file is refused: the dialogue stays where it was, so the answer
// keys go on working.
void KaCGameManagerDialogue::SetCurrentItems(const KaCMessage &Message)
{
    // With no current dialogue the message does nothing, not even focus the window.
    KaCGameDialogue *Dialogue = GetCurrentObject();
    if (Dialogue == nullptr)
        return;
    // Focus comes before the index check, so a refused index still focuses the window.
    FocusWindow();
    const int Index = Message.GetParameterNumberAsInt(0);
    if (!Dialogue->HasSubDialogue(Index))
    {
        ReportOutside(Dialogue->GetFileName(), "sub dialog", Index, Dialogue->GetNumberSubDialogue());
        return;
    }
    Dialogue->SetCurrentSubDialogue(Index);
    ReBuildWindow();
}

// Key 1 makes the window current before it reads its answer; the others after pushing it.
void KaCGameManagerDialogue::Answer(int Number)
{
    KaCGameDialogue *Dialogue = GetCurrentObject();
    if (Dialogue == nullptr)
        return;
    if (Number == 1)
        MakeWindowCurrent();
    // Action is a local copy, so setting its origin leaves the stored answer's message unchanged.
    // Number must be 1 to 6, which InputMessage guarantees.
    KaCMessage Action = Dialogue->GetSubDialogue(Dialogue->GetCurrentSubDialogue()).Answer[Number - 1].Action;
    Action.SetOrigin(MESSAGE_ORIGIN_DIALOGUE);
    SharedData->FluxMessage.Push(Action);
    if (Number == 1)
        SharedData->Log << "1 pressed:" << Action << std::endl;
    else
        MakeWindowCurrent();
    ReBuildWindow();
}

// A dialogue that cannot be shown from its start is not filed either.
KaId KaCGameManagerDialogue::LoadDialogue(std::string FileName)
{
    KA_GUARD_BEGIN
    std::unique_ptr<KaCGameDialogue> Dialogue;
    try
    {
        // A failed read throws KaCException; the unique_ptr frees the dialogue on every early
        // return.
        Dialogue.reset(new KaCGameDialogue(FileName));
    }
    catch (const KaCException &Failure)
    {
        SharedData->Log << "KaCGameManagerDialogue::ERROR Load Dialogue " << FileName << "->" << Failure.Text
                        << std::endl;
        return -1;
    }
    const int Start = Dialogue->GetCurrentSubDialogue();
    // For example, a start index of 4 in a file of 3 sub-dialogs logs "Start sub dialog 4 is
    // outside its 3 sub dialogs" and files nothing.
    if (!Dialogue->HasSubDialogue(Start))
    {
        const std::string Read = Dialogue->GetFileName();
        // Falls back to the requested name when the dialogue read no file name.
        ReportOutside(Read.empty() ? FileName : Read, "Start sub dialog", Start, Dialogue->GetNumberSubDialogue());
        return -1;
    }
    // Ownership passes to the manager, and the new dialogue becomes current, so the answers and
    // SetCurrentItems that follow act on it.
    const KaId Id = AddOwned(std::move(Dialogue));
    SetCurrentObject(Id);
    return Id;
    KA_GUARD_END("Kalvadan::KaId KaCGameManagerDialogue::LoadDialogue(std::string FileName)")
}

void KaCGameManagerDialogue::ReportOutside(const std::string &FileName, const char *What, int Index, int Count)
{
    SharedData->Log << "KaCGameManagerDialogue::ERROR " << FileName << ": " << What << " " << Index
                    << " is outside its " << Count << " sub dialogs" << std::endl;
}

KaCWindow *KaCGameManagerDialogue::GetWindow(void) const
{
    KaCManagerWindowGUI *Windows = GET_MANAGER_WINDOW_OBJECT;
    // WindowId stays -1 until BuildWindow adds a window, and again if adding fails.
    if (Windows == nullptr || WindowId == -1)
        return nullptr;
    return Windows->GetObject(WindowId);
}

void KaCGameManagerDialogue::FocusWindow(void)
{
    KaCWindow *Window = GetWindow();
    if (Window != nullptr)
        GET_MANAGER_WINDOW_OBJECT->FocusedWindow = Window;
}

void KaCGameManagerDialogue::MakeWindowCurrent(void)
{
    if (GetWindow() != nullptr)
        GET_MANAGER_WINDOW_OBJECT->SetCurrentObject(WindowId);
}

template <class Widget>
Widget *KaCGameManagerDialogue::NewContent(void)
{
    // Content owns the widget; the raw pointer goes to the window's content container, which only
    // lists it.
    std::unique_ptr<Widget> Made(new Widget());
    Widget *const Raw = Made.get();
    Content.push_back(std::move(Made));
    return Raw;
}

void KaCGameManagerDialogue::ReBuildWindow(void)
{
    KA_GUARD_BEGIN
    WindowBuilt = GetWindow() != nullptr;
    if (!WindowBuilt)
        BuildWindow();
    KaCWindow *Window = GetWindow();
    if (Window == nullptr)
        return;
    // This order matters: if Content were cleared first, the container would still list freed
    // widgets.
    Window->ClearWindowContent();
    // Nothing lists the last rebuild's widgets any more.
    Content.clear();
    KaCGameDialogue *Dialogue = GetCurrentObject();
    if (Dialogue == nullptr)
    {
        WriteLog("ERROR current object null");
        return;
    }
    // The sub-dialogue is copied from the current dialogue's current index.
    const KaCSubDialogue Shown = Dialogue->GetSubDialogue(Dialogue->GetCurrentSubDialogue());
    AddPortrait(*Window, Shown);
    AddLines(*Window, Shown);
    KA_GUARD_END("void KaCGameManagerDialogue::ReBuildWindow(void)")
}

void KaCGameManagerDialogue::AddPortrait(KaCWindow &Window, const KaCSubDialogue &Shown)
{
    // "NONE" shows no portrait; the lines keep their place at x 120 either way.
    if (Shown.Portrait == "NONE")
        return;
    KaCButton *Portrait = NewContent<KaCButton>();
    Place(*Portrait, 5.0f, 5.0f, 100.0f, 140.0f);
    Portrait->SetBorderColor(White);
    Portrait->SetMaterial(Shown.Portrait);
    Window.WindowContent.AddObject(Portrait);
}

// Each line keeps its own place, so empty lines leave gaps.
void KaCGameManagerDialogue::AddLines(KaCWindow &Window, const KaCSubDialogue &Shown)
{
    for (int k = 0; k < DIALOGUE_LINE_COUNT; ++k)
    {
        if (Shown.PNJLine[k].empty())
            continue;
        KaCLabel *Line = NewContent<KaCLabel>();
        Place(*Line, 120.0f, 5.0f + 20.0f * k, 700.0f, 100.0f);
        SetLabel(*Line, Shown.PNJLine[k], KaCVec3D(1.0f, 1.0f, 0.5f));
        Window.WindowContent.AddObject(Line);
    }
    for (int k = 0; k < DIALOGUE_LINE_COUNT; ++k)
    {
        if (Shown.Answer[k].PJLine.empty())
            continue;
        KaCLabel *Line = NewContent<KaCLabel>();
        Place(*Line, 5.0f, 150.0f + 20.0f * k, 700.0f, 20.0f);
        // The label is numbered k + 1, so answer index 2 shows "3)" and matches key 3.
        SetLabel(*Line, std::to_string(k + 1) + ")" + Shown.Answer[k].PJLine, KaCVec3D(1.0f, 1.0f, 1.0f));
        Window.WindowContent.AddObject(Line);
    }
}

// The window keeps the material and title of the dialogue current when it was built.
void KaCGameManagerDialogue::BuildWindow(void)
{
    KA_GUARD_BEGIN
    KaCManagerWindowGUI *Windows = GET_MANAGER_WINDOW_OBJECT;
    if (Windows == nullptr)
        return;
    const KaCGameDialogue *Dialogue = GetCurrentObject();
    // With no current dialogue, the window gets a black background and an empty title.
    const std::string Background = Dialogue != nullptr ? Dialogue->GetBackgroundMaterial() : "MATERIAL_BLACK";
    const std::string Title = Dialogue != nullptr ? Dialogue->GetName() : "";
    const float Width = static_cast<float>(SharedData->RenderInfo.GetScreenWidth());
    const float Height = static_cast<float>(SharedData->RenderInfo.GetScreenHeight());
    std::unique_ptr<KaCWindow> Window(new KaCWindow());
    Window->SetName("WindowsDialogue");
    Window->Init();
    KaStyleContainer(Window->WindowContent, {White, Background.c_str(), true});
    KaStyleContainer(Window->WindowBar, {White, Background.c_str(), true});
    KaLayWindow(*Window, KaCVec2D(200.0f, 24.0f), KaCVec2D(Width - 2.0f, 300.0f), KaCVec2D(1.0f, Height - 301.0f));
    KaAddBarButtons(*Window, Window->WindowBar, BarButtons);
    // Only its size, place, material and text: the title keeps a label's own border.
    KaCLabel *const TitleLabel = Window->NewObject<KaCLabel>();
    Place(*TitleLabel, 90.0f, 2.0f, 80.0f, 20.0f);
    TitleLabel->SetMaterial(LabelMaterial);
    TitleLabel->SetText(Title);
    Window->WindowBar.AddObject(TitleLabel);
    // The window GUI manager takes the window. An id of -1 from Add leaves WindowBuilt false, and
    // GetWindow then answers null.
    WindowId = Windows->Add(Window.release());
    WindowBuilt = WindowId != -1;
    KA_GUARD_END("void KaCGameManagerDialogue::BuildWindow(void)")
}
