/*
 * Owns the windows and routes input among them through FocusedWindow. The manager handles a
 * message first, and the focused window then receives it, so a press that changes the focus goes
 * on to the newly focused window. Dragging is set by a press on the focused window's bar, moves
 * that window on each mouse motion and ends on button release. ShowWindows gates both drawing and
 * forwarding. FocusedWindow is cleared before its window is deleted and is drawn after all the
 * others. CreateDemoWindow builds one sample window, registers it and focuses it.
 */
#include "manager/managerobject/kacmanagerwindowgui.h"

#include <memory>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "object/object2d/windowobject/kaclabeledit.h"
#include "object/object2d/windowobject/window/kacwindowbuilder.h"

using namespace Kalvadan;

namespace
{
// Bar buttons of the demo window, spaced 22 units apart from x 68 down to 2, each with its
// material and the message it sends.
const KaCBarButton DemoBarButtons[] = {
    {KaCVec2D(68.0f, 2.0f), "MATERIAL_BUTTCLOSE", MANAGER_WINDOW_CLOSE_WINDOW},
    {KaCVec2D(46.0f, 2.0f), "MATERIAL_BUTTMIN", MANAGER_WINDOW_MINIMIZE_WINDOW},
    {KaCVec2D(24.0f, 2.0f), "MATERIAL_BUTTMAX", MANAGER_WINDOW_MAXIMIZE_WINDOW},
    {KaCVec2D(2.0f, 2.0f), "MATERIAL_BUTTBAR", MANAGER_WINDOW_MINMISE_TO_BAR_WINDOW},
};
}

KaCManagerWindowGUI *KaCManagerWindowGUI::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerWindowGUI>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerWindowGUI* KaCManagerWindowGUI::CreateSingleton(void)")
}

KaCManagerWindowGUI::KaCManagerWindowGUI()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerWindowGUI"))
KA_GUARD_END("KaCManagerWindowGUI::KaCManagerWindowGUI(void)")

void KaCManagerWindowGUI::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCWindow *>::Init();
    SetPriority(2);
    // The keyboard groups bring key messages here only so they can be forwarded to the focused
    // window.
    for (const int Group : {GROUP_KERNEL, GROUP_KEYBOARD_DOWN, GROUP_KEYBOARD_UP, GROUP_MOUSE, GROUP_MANAGER_WINDOWGUI})
        AddGroup(Group);
    WriteInitLine(KaInitLine::ConsoleOnly);
    KA_GUARD_END("void KaCManagerWindowGUI::Init(void)")
}

KaId KaCManagerWindowGUI::Add(KaCWindow *Window)
{
    KA_GUARD_BEGIN
    return AddOwned(std::unique_ptr<KaCWindow>(Window));
    KA_GUARD_END("Kalvadan::KaId KaCManagerWindowGUI::Add(KaCWindow *Window)")
}

void KaCManagerWindowGUI::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    const KaCVec2D Mouse = KaCWindowObject::GetMousePosition();
    switch (MessagePtr->GetId())
    {
    case KERNEL_QUIT:
    case KERNEL_RESET:
    case KERNEL_RELOAD:
        // Reset and Reload are empty, so these kernel messages leave the windows in place.
        AnswerKernelMessage(MessagePtr->GetId());
        break;
    case MANAGER_WINDOW_SHOW_ALL_WINDOW:
        ShowWindows = true;
        break;
    case MANAGER_WINDOW_HIDE_ALL_WINDOW:
        ShowWindows = false;
        break;
    case MANAGER_WINDOW_TOGGLE_SHOW_ALL_WINDOW:
        ShowWindows = !ShowWindows;
        break;
    case MANAGER_WINDOW_CLOSE_WINDOW:
        CloseFocusedWindow();
        break;
    case MANAGER_WINDOW_MINIMIZE_WINDOW:
        MinimizeFocusedWindow();
        break;
    case MANAGER_WINDOW_MINMISE_TO_BAR_WINDOW:
        // Folding to the bar only toggles the content and leaves the position, unlike minimising.
        if (FocusedWindow != nullptr)
            FocusedWindow->SetShowContent(!FocusedWindow->GetShowContent());
        break;
    case MOUSE_BUTTON_0_DOWN:
        FocusOrStartDrag(Mouse);
        break;
    case MOUSE_BUTTON_0_UP:
        Dragging = false;
        break;
    case MOUSE_MOTION:
        // The window's position is set to the cursor itself, with no offset from where the bar was
        // grabbed.
        if (FocusedWindow != nullptr && Dragging)
            FocusedWindow->SetWindowPosition(Mouse);
        break;
    default:
        break;
    }
    // Forwarding comes after the switch: a window closed above has already lost the focus and does
    // not receive the close message.
    if (FocusedWindow != nullptr && ShowWindows)
        FocusedWindow->InputMessage(MessagePtr);
    KA_GUARD_END("void KaCManagerWindowGUI::InputMessage(KaCMessage *MessagePtr)")
}

// The window is freed only once it is out of the registry and the id manager, so no
// lookup can find it afterwards. One that cannot be removed stays alive (the manager
// still frees it at the end of the run); either way it has lost the focus.
void KaCManagerWindowGUI::CloseFocusedWindow(void)
{
    KA_GUARD_BEGIN
    if (FocusedWindow == nullptr)
        return;
    const KaId Id = FocusedWindow->GetId();
    // Clearing the focus before DeleteOwned keeps FocusedWindow from pointing at a freed window.
    FocusedWindow = nullptr;
    DeleteOwned(Id);
    KA_GUARD_END("void KaCManagerWindowGUI::CloseFocusedWindow(void)")
}

// Restoring goes back to the place the last move left, which after a drag of the
// minimised window is the drag's previous step.
void KaCManagerWindowGUI::MinimizeFocusedWindow(void)
{
    KA_GUARD_BEGIN
    if (FocusedWindow == nullptr)
        return;
    // Minimising is a toggle: the first call hides the content and parks the window at the origin,
    // and the next restores it.
    if (!FocusedWindow->GetMinimized())
    {
        FocusedWindow->SetShowContent(false);
        FocusedWindow->SetWindowPosition(KaCVec2D(0.0f, 0.0f));
        FocusedWindow->SetMinimized(true);
        return;
    }
    const KaCVec2D Previous = FocusedWindow->GetPreviousPosition();
    FocusedWindow->SetShowContent(true);
    FocusedWindow->SetWindowPosition(Previous);
    FocusedWindow->SetMinimized(false);
    KA_GUARD_END("void KaCManagerWindowGUI::MinimizeFocusedWindow(void)")
}

// A press on the focused window only starts a drag (on its bar). Elsewhere the last
// window under the mouse in registry order takes the focus, without a drag.
void KaCManagerWindowGUI::FocusOrStartDrag(const KaCVec2D &Mouse)
{
    KA_GUARD_BEGIN
    if (FocusedWindow != nullptr && FocusedWindow->PointInObject(Mouse))
    {
        if (FocusedWindow->PointInBar(Mouse))
            Dragging = true;
        return;
    }
    // The loop does not stop at the first hit; the last match wins, which is the topmost window
    // because later entries are drawn over earlier ones.
    for (const auto &Entry : ObjectMap)
        if (Entry.second->PointInObject(Mouse))
        {
            FocusedWindow = Entry.second;
            SetCurrentObject(Entry.first);
        }
    KA_GUARD_END("void KaCManagerWindowGUI::FocusOrStartDrag(const KaCVec2D &Mouse)")
}

void KaCManagerWindowGUI::Draw()
{
    KA_GUARD_BEGIN
    if (!ShowWindows)
        return;
    try
    {
        DrawWindows();
    }
    catch (...)
    {
        KaRethrowAsDrawFailure("KaCManagerWindowGUI::Draw failed");
    }
    KA_GUARD_END("void KaCManagerWindowGUI::Draw(void)")
}

void KaCManagerWindowGUI::DrawWindows(void)
{
    KA_GUARD_BEGIN
    const KaId FocusedId = FocusedWindow != nullptr ? FocusedWindow->GetId() : -1;
    for (const auto &Entry : ObjectMap)
        if (FocusedWindow == nullptr || Entry.first != FocusedId)
            Entry.second->Draw();
    if (FocusedWindow != nullptr)
        FocusedWindow->Draw();
    KA_GUARD_END("void KaCManagerWindowGUI::DrawWindows(void)")
}

void KaCManagerWindowGUI::CreateDemoWindow(void)
{
    KA_GUARD_BEGIN
    std::unique_ptr<KaCWindow> Window(new KaCWindow());
    Window->SetName("Windows1");
    Window->Init();
    KaStyleContainer(Window->WindowContent, {KaCVec4D(0.0f, 0.0f, 1.0f, 1.0f), "MATERIAL_BLACK", true});
    KaStyleContainer(Window->WindowBar, {KaCVec4D(0.0f, 1.0f, 0.0f, 1.0f), "MATERIAL_BLACK", true});
    KaLayWindow(*Window, KaCVec2D(200.0f, 24.0f), KaCVec2D(200.0f, 200.0f), KaCVec2D(200.0f, 300.0f));
    KaAddBarButtons(*Window, Window->WindowBar, DemoBarButtons);
    Window->WindowBar.AddObject(
        KaMakeLabel(*Window, {KaCVec2D(80.0f, 20.0f), KaCVec2D(90.0f, 2.0f), "MATERIAL_BLACK", true, "BarLabel"}));
    KaCLabelEdit *const Edit = Window->NewObject<KaCLabelEdit>();
    Edit->SetSize(KaCVec2D(100.0f, 20.0f));
    Edit->SetPosition(KaCVec2D(20.0f, 40.0f));
    Edit->SetBorderColor(KaCVec4D(0.0f, 1.0f, 1.0f, 1.0f));
    Edit->SetMaterial("MATERIAL_BLACK");
    Edit->SetText("WinLabel");
    Window->WindowContent.AddObject(Edit);
    // Add owns the window from here and frees it on -1, so the early return keeps no pointer to
    // it.
    const KaId Id = Add(Window.release());
    if (Id == -1)
        return;
    SetCurrentObject(Id);
    // The focus is taken from the registry, so it is the same pointer CloseFocusedWindow will
    // later remove.
    FocusedWindow = GetCurrentObject();
    KA_GUARD_END("void KaCManagerWindowGUI::CreateDemoWindow(void)")
}
