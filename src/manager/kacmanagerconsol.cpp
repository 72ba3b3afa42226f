#include "manager/kacmanagerconsol.h"

#include <GL/gl.h>

#include <algorithm>
#include <stdexcept>

#include "common/kaccallstack.h"
#include "common/kaccommon.h"
#include "common/kacexception.h"
#include "common/kacshareddata.h"
#include "common/kactagtext.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagertexture.h"
#include "math/kacvec2d.h"
#include "math/kacvec3d.h"

namespace
{
// The built-in aliases, in the order Init adds them.
struct KaCBuiltInAlias
{
    const char *Word;
    IDMessage Message;
};

const KaCBuiltInAlias BuiltInAliases[] = {
    {"quit", KERNEL_QUIT},
    {"reset", KERNEL_RESET},
    {"reload", KERNEL_RELOAD},
    {"clear", MANAGER_CONSOL_CLEAR_CONSOL},
    {"load", MANAGER_LOAD_LOAD},
    {"next", MANAGER_LOADINGSCREEN_NEXT_FRAME},
};

const int MessageGroups[] = {GROUP_KERNEL, GROUP_MANAGER_CONSOL, GROUP_KEYBOARD_DOWN, GROUP_KEYBOARD_UP};

// The stored alias messages carry the console's group number as their origin.
const int AliasOrigin = GROUP_MANAGER_CONSOL;

// Each display state's successor and where its slide starts and ends, in half screens.
struct KaCConsolState
{
    int Next;
    int StartHalves;
    int TargetHalves;
};

const KaCConsolState StateSteps[] = {
    {1, 2, 1},
    {2, 1, 0},
    {0, 0, 2},
};

const char *const BannerEdge = "-------------------";
const char *const ListEdge = "--------";
const int MaxDrawnLines = 62;
const int LineSpacing = 12;
const GLbitfield AllAttributes = 0xFFFFF;

struct KaCBannerLine
{
    const char *Text;
    int Rise;
};

const KaCBannerLine BannerLines[] = {
    {"Kalvadan Engine ", 45},
    {"Beta 0.5", 30},
    {"Qarn Software", 15},
};

// Only A to Z are lowered: alias words are plain ASCII.
bool SameWord(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        const char y = (b[i] >= 'A' && b[i] <= 'Z') ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y)
            return false;
    }
    return true;
}

// Every piece between blanks, the empty ones included.
std::vector<std::string> CutAtBlanks(const std::string &Text)
{
    std::vector<std::string> pieces(1);
    for (const char c : Text)
    {
        if (c == ' ')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

void WriteText(float x, float y, const std::string &Text, float Size, const KaCVec3D &Color)
{
    KaCVec2D Position(x, y);
    SharedData->WriteDirectOnScreen(Position, Text, 0, Size, "font", Color);
}
}

KaCManagerConsol *KaCManagerConsol::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerConsol>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerConsol* KaCManagerConsol::CreateSingleton(void)")
}

KaCManagerConsol::KaCManagerConsol()
KA_GUARD_BEGIN_WITH(KaCManager("KaCManagerConsol"))
KA_GUARD_END("KaCManagerConsol::KaCManagerConsol(void)")

void KaCManagerConsol::Init()
{
    KA_GUARD_BEGIN
    SetPriority(0);
    for (const int group : MessageGroups)
        AddGroup(group);
    for (const KaCBuiltInAlias &alias : BuiltInAliases)
        AddAlias(alias.Word, KaCMessage(alias.Message, AliasOrigin));
    const int Height = SharedData->RenderInfo.GetScreenHeight();
    DisplayState = 0;
    SlideStart = 0;
    SlideSteps = 50;
    SlideTarget = Height;
    Edge = Height;
    ScrollOffset = 0;
    PickPending = false;
    CursorMode = false;
    CursorOffset = 1;
    ListShown = 0;
    HistoryPosition = 0;
    WriteInitLine();
    KA_GUARD_END("void KaCManagerConsol::Init(void)")
}

void KaCManagerConsol::AddAlias(std::string AliasString, KaCMessage Message)
{
    KA_GUARD_BEGIN
    for (const KaCConsolAlias &alias : Aliases)
        if (SameWord(alias.AliasString, AliasString))
        {
            OutputLines.push_back("Alias already exist");
            return;
        }
    Aliases.push_back({std::move(AliasString), std::move(Message)});
    KA_GUARD_END("void KaCManagerConsol::AddAlias(std::string AliasString, KaCMessage Message)")
}

void KaCManagerConsol::RemoveAlias(std::string AliasString)
{
    KA_GUARD_BEGIN
    for (auto alias = Aliases.begin(); alias != Aliases.end(); ++alias)
        if (SameWord(alias->AliasString, AliasString))
        {
            Aliases.erase(alias);
            return;
        }
    KA_GUARD_END("void KaCManagerConsol::RemoveAlias(std::string AliasString)")
}

// Level 0: the console sees every key first and swallows the presses it types, so
// nothing behind it reacts to them. Key releases pass on untouched.
void KaCManagerConsol::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    if (AnswerKernelMessage(MessagePtr->GetId()))
        return;
    HandleById(MessagePtr->GetId());
    if (MessageTable->GetGroup(MessagePtr->GetId()) == GROUP_KEYBOARD_DOWN &&
        MessagePtr->GetId() != KEYBOARD_DOWN_TAB && DisplayState != 0)
        TypeKey(MessagePtr);
    KA_GUARD_END("void KaCManagerConsol::InputMessage(KaCMessage *MessagePtr)")
}

void KaCManagerConsol::HandleById(IDMessage Id)
{
    struct KaCConsolKey
    {
        IDMessage Id;
        bool OnlyShown;
        void (KaCManagerConsol::*Handler)();
    };
    static const KaCConsolKey Keys[] = {
        {MANAGER_CONSOL_NEXT_SATE, false, &KaCManagerConsol::NextState},
        {MANAGER_CONSOL_CLEAR_CONSOL, false, &KaCManagerConsol::Clear},
        {KEYBOARD_UP_ENTER, true, &KaCManagerConsol::Enter},
        {KEYBOARD_UP_BACKSPACE, true, &KaCManagerConsol::Backspace},
        {KEYBOARD_UP_F7, false, &KaCManagerConsol::CursorLeft},
        {KEYBOARD_UP_F8, false, &KaCManagerConsol::CursorRight},
        {KEYBOARD_UP_F9, false, &KaCManagerConsol::ScrollUp},
        {KEYBOARD_UP_F10, false, &KaCManagerConsol::ScrollDown},
        {KEYBOARD_UP_F11, false, &KaCManagerConsol::HistoryBack},
        {KEYBOARD_UP_F12, false, &KaCManagerConsol::HistoryForward},
        {KEYBOARD_DOWN_PAGEUP, false, &KaCManagerConsol::PageUp},
        {KEYBOARD_DOWN_PAGEDOWN, false, &KaCManagerConsol::PageDown},
        {KEYBOARD_DOWN_TAB, false, &KaCManagerConsol::Complete},
    };
    for (const KaCConsolKey &key : Keys)
        if (key.Id == Id)
        {
            if (!key.OnlyShown || DisplayState != 0)
                (this->*key.Handler)();
            return;
        }
}

void KaCManagerConsol::AddBanner(const char *Middle)
{
    OutputLines.push_back(BannerEdge);
    OutputLines.push_back(Middle);
    OutputLines.push_back(BannerEdge);
}

void KaCManagerConsol::ResetBanner(void)
{
    AddBanner("| ENGINE RESETED  | ");
}

void KaCManagerConsol::ReloadBanner(void)
{
    AddBanner("| ENGINE RELOADED | ");
    SharedData->Log << "RELOAD" << std::endl;
}

// The edge is not reset: it slides on from where it stands.
void KaCManagerConsol::NextState(void)
{
    const int Height = SharedData->RenderInfo.GetScreenHeight();
    const KaCConsolState &step = StateSteps[DisplayState];
    SlideStart = Height * step.StartHalves / 2;
    SlideTarget = Height * step.TargetHalves / 2;
    DisplayState = step.Next;
}

// The offset goes back with the lines, so it never points past the oldest one.
void KaCManagerConsol::Clear(void)
{
    OutputLines.clear();
    ScrollOffset = 0;
}

void KaCManagerConsol::Enter(void)
{
    ExecuteCommand();
    ListShown = 0;
}

// Always the last character, wherever the cursor stands.
void KaCManagerConsol::Backspace(void)
{
    if (!CommandLine.empty())
        CommandLine.pop_back();
}

void KaCManagerConsol::CursorLeft(void)
{
    if (!CursorMode)
    {
        CursorMode = true;
        CursorOffset = 1;
    }
    else if (CommandLine.size() > static_cast<size_t>(CursorOffset))
        ++CursorOffset;
}

void KaCManagerConsol::CursorRight(void)
{
    if (!CursorMode)
        return;
    --CursorOffset;
    if (CursorOffset <= 0)
        CursorMode = false;
}

// Position counts the steps back from the newest entry.
void KaCManagerConsol::HistoryBack(void)
{
    const int count = static_cast<int>(History.size());
    if (count == 0 || HistoryPosition >= count)
        return;
    CommandLine = History[count - 1 - HistoryPosition];
    ++HistoryPosition;
}

// The first step forward after stepping back shows the entry already on the line.
void KaCManagerConsol::HistoryForward(void)
{
    const int count = static_cast<int>(History.size());
    if (count == 0 || HistoryPosition <= 0)
        return;
    CommandLine = History[count - HistoryPosition];
    --HistoryPosition;
}

void KaCManagerConsol::PageUp(void)
{
    SharedData->Log << "PAGE UP" << std::endl;
    ScrollUp();
}

void KaCManagerConsol::PageDown(void)
{
    SharedData->Log << "PAGE DOWN" << std::endl;
    ScrollDown();
}

// A second Tab before any typed key would print the same list again: it does nothing.
void KaCManagerConsol::Complete(void)
{
    if (ListShown != 0)
        return;
    CompletionList = MessageTable->FindNames(CommandLine);
    OutputLines.push_back(ListEdge);
    OutputLines.push_back("| LIST | ");
    OutputLines.push_back(ListEdge);
    for (size_t i = 0; i < CompletionList.size(); ++i)
        OutputLines.push_back(std::to_string(i) + " ]-> " + CompletionList[i]);
    OutputLines.push_back(ListEdge);
    ListShown = 1;
}

// F1 keeps its id so that its binding still opens and closes the console.
void KaCManagerConsol::TypeKey(KaCMessage *MessagePtr)
{
    const IDMessage Id = MessagePtr->GetId();
    if (!PickPending && Id >= KEYBOARD_NUMERIC_PAD_DOWN_0 && Id <= KEYBOARD_NUMERIC_PAD_DOWN_9)
    {
        CommandLine.clear();
        PickPending = true;
    }
    InsertText(MessageTable->KeyToText(Id));
    ListShown = 0;
    if (Id != KEYBOARD_DOWN_F1)
        MessagePtr->SetId(NO_MESSAGE);
}

// A cursor standing before the start of the line (the line got shorter under it)
// refuses the text; F8 or typing with the cursor off recovers.
void KaCManagerConsol::InsertText(const std::string &Text)
{
    if (!CursorMode)
    {
        CommandLine += Text;
        return;
    }
    if (static_cast<size_t>(CursorOffset) > CommandLine.size())
        throw std::out_of_range("console cursor before the start of the command line");
    CommandLine.insert(CommandLine.size() - static_cast<size_t>(CursorOffset), Text);
}

void KaCManagerConsol::ExecuteCommand(void)
{
    KA_GUARD_BEGIN
    if (PickPending)
    {
        PickEntry();
        return;
    }
    KaCMessage Message;
    Message.SetOrigin(MESSAGE_ORIGIN_CONSOLE);
    const size_t blank = CommandLine.find(' ');
    if (blank != std::string::npos)
        for (const std::string &piece : CutAtBlanks(CommandLine.substr(blank + 1)))
            Message.AddParameter(piece);
    CommandLine.erase(std::min(blank, CommandLine.size()));
    for (const KaCConsolAlias &alias : Aliases)
        if (SameWord(alias.AliasString, CommandLine))
        {
            Message.SetId(alias.Message.GetId());
            SendMessage(Message, true);
            return;
        }
    Message.SetId(MessageTable->GetId(CommandLine));
    if (Message.GetId() == 0)
    {
        OutputLines.push_back("Unknow command :" + CommandLine);
        CommandLine.clear();
        return;
    }
    SendMessage(Message, false);
    KA_GUARD_END("void KaCManagerConsol::ExecuteCommand(void)")
}

// The number typed picks an entry of the last completion list for the next Enter. A
// number that is not an index fails with the pick still pending.
void KaCManagerConsol::PickEntry(void)
{
    OutputLines.push_back(CommandLine);
    const int Number = TagValueToInt(CommandLine);
    if (Number < 0)
        throw std::out_of_range("no completion entry " + CommandLine);
    CommandLine = CompletionList.at(static_cast<size_t>(Number));
    PickPending = false;
}

// The line holds the first word by now: the output and the history never keep the
// parameters.
void KaCManagerConsol::SendMessage(const KaCMessage &Message, bool Logged)
{
    OutputLines.push_back(CommandLine);
    History.push_back(CommandLine);
    HistoryPosition = 0;
    CommandLine.clear();
    SharedData->FluxMessage.Push(Message);
    if (Logged)
        SharedData->Log << "SEND:" << Message << std::endl;
}

void KaCManagerConsol::Draw(void)
{
    KA_GUARD_BEGIN
    try
    {
        TakeConsoleLines();
        Slide();
        const bool AtRest = SlideTarget == SharedData->RenderInfo.GetScreenHeight() && DisplayState == 0 &&
                            Edge == SlideTarget;
        if (!AtRest)
            DrawPanel();
    }
    catch (const KaCExpReadFlux &)
    {
        throw KaCExpDraw("Error reading consol flux");
    }
    catch (...)
    {
        throw KaCExpDraw();
    }
    KA_GUARD_END("void KaCManagerConsol::Draw(void)")
}

void KaCManagerConsol::TakeConsoleLines(void)
{
    while (SharedData->FluxConsol.GetSize() > 0)
        OutputLines.push_back(SharedData->FluxConsol.Pop());
}

// The test comes before the move, so the edge may pass the target by less than a step
// for one frame; the next frame puts it on the target.
void KaCManagerConsol::Slide(void)
{
    const int Step = (SlideStart - SlideTarget) / SlideSteps;
    const bool Moving = DisplayState != 0 ? Edge > SlideTarget : Edge < SlideTarget;
    if (Moving)
        Edge -= Step;
    else
        Edge = SlideTarget;
}

// Nothing stays pushed behind a failed draw.
void KaCManagerConsol::DrawPanel(void)
{
    const int Width = SharedData->RenderInfo.GetScreenWidth();
    const int Height = SharedData->RenderInfo.GetScreenHeight();
    Enter2DMode(Width, Height);
    glPushAttrib(AllAttributes);
    try
    {
        KaCManagerTexture *const Textures = GET_MANAGER_TEXTURE;
        if (Textures != nullptr)
            Textures->PlainTextureState();
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        DrawBackground(Width, Height);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0f);
        DrawTexts(Width);
    }
    catch (...)
    {
        Leave2DMode();
        glPopAttrib();
        throw;
    }
    Leave2DMode();
    glPopAttrib();
}

// The panel's texture comes through the texture manager; without one there is no
// background and the text stands over the scene.
void KaCManagerConsol::DrawBackground(int Width, int Height)
{
    KaCManagerTexture *Textures = GET_MANAGER_TEXTURE;
    if (Textures == nullptr)
        return;
    Textures->SetCurrentObject(std::string("back2"));
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 0.0f);
    const GLint Vertices[] = {0, Edge, Width, Edge, Width, Height, 0, Height};
    const GLint TexCoords[] = {0, 0, 1, 0, 1, 1, 0, 1};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_INT, 0, Vertices);
    glTexCoordPointer(2, GL_INT, 0, TexCoords);
    glDrawArrays(GL_QUADS, 0, 4);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// The texts need the font manager's writer; until it is installed only the panel shows.
void KaCManagerConsol::DrawTexts(int Width)
{
    if (SharedData->WriteDirectOnScreen == nullptr)
        return;
    const KaCVec3D BannerColor(0.4f, 0.4f, 1.0f);
    for (const KaCBannerLine &line : BannerLines)
        WriteText(static_cast<float>(Width - 160), static_cast<float>(Edge + line.Rise), line.Text, 1.0f,
                  BannerColor);
    DrawOutputLines();
    const KaCVec3D LineColor = PickPending ? KaCVec3D(0.0f, 0.2f, 0.7f) : KaCVec3D(0.7f, 0.2f, 0.0f);
    WriteText(10.0f, static_cast<float>(Edge + 5), "]" + CommandLine, 1.3f, LineColor);
    if (CursorMode)
    {
        const int Before = static_cast<int>(CommandLine.size()) - CursorOffset;
        WriteText(22.5f + 13.0f * static_cast<float>(Before), static_cast<float>(Edge + 2), "_", 1.3f,
                  KaCVec3D(1.0f, 1.0f, 1.0f));
    }
}

// Newest first, going up; the walk stops at the oldest line.
void KaCManagerConsol::DrawOutputLines(void)
{
    const KaCVec3D White(1.0f, 1.0f, 1.0f);
    const size_t Count = OutputLines.size();
    const size_t Skipped = static_cast<size_t>(ScrollOffset);
    for (size_t i = 0; Skipped + i < Count && i < static_cast<size_t>(MaxDrawnLines); ++i)
        WriteText(10.0f, static_cast<float>(Edge + 20 + LineSpacing * static_cast<int>(i)),
                  OutputLines[Count - 1 - Skipped - i], 1.0f, White);
}
