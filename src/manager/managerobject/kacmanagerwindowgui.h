// The window GUI manager (slot MANAGER_WINDOW_OBJECT): owns the windows registered with
// it, draws them in the window step of the render pass with the focused one on top,
// focuses and drags windows with the left button and carries out the window messages
// (show, hide, toggle, close, minimise, fold to the bar). Every message of its groups
// then goes on to the focused window. Windows survive KERNEL_RESET and KERNEL_RELOAD;
// a closed window leaves the registry and the id manager and is freed at once.
#ifndef KACMANAGERWINDOWGUI_H
#define KACMANAGERWINDOWGUI_H

#include "manager/managerobject/kacmanagerobject.h"
#include "object/object2d/windowobject/kacwindow.h"

class KaCManagerWindowGUI : public KaCManagerObject<KaCWindow *>
{
public:
    // A second call while the manager exists throws KaCExpSingletonCreation.
    static KaCManagerWindowGUI *CreateSingleton(void);

    KaCManagerWindowGUI();

    void Init() override;
    void Reset() override {}
    void Reload() override {}
    void InputMessage(KaCMessage *MessagePtr) override;
    // Any failure of a window's draw leaves as KaCExpDraw.
    void Draw() override;

    // Registers the window and takes it over: the manager frees it when it closes it or
    // at the end of the run. -1 when it cannot be recorded; the window is then freed at
    // once, so the caller keeps no pointer to it.
    Kalvadan::KaId Add(KaCWindow *Window);
    // Builds the demonstration window "Windows1" and makes it current and focused.
    void CreateDemoWindow(void);

    bool GetDragging() const { return Dragging; }
    bool GetShowWindows() const { return ShowWindows; }

    // Set directly by whoever opens a window it wants in front (the dialogue manager).
    KaCWindow *FocusedWindow = nullptr;

private:
    void CloseFocusedWindow(void);
    void MinimizeFocusedWindow(void);
    void FocusOrStartDrag(const KaCVec2D &Mouse);
    void DrawWindows(void);

    bool Dragging = false;
    bool ShowWindows = true;
};

#endif
