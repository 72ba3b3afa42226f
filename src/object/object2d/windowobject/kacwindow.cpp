/*
 * Lays out and drives a window made of a bar container and a content container. The setters keep
 * the content sized and placed below the bar, Draw draws the bar and then the content, and
 * InputMessage routes each message by the mouse position. OwnedObjects holds the widgets that
 * NewObject makes, so they stay alive while the containers keep plain pointers to them.
 */
#include "object/object2d/windowobject/kacwindow.h"

#include "common/kaccallstack.h"

using namespace Kalvadan;

KaCWindow::KaCWindow()
KA_GUARD_BEGIN
    SetName("KaCWindow");
    SetType(KAOBJECT_2D_WINDOWOBJECT_WINDOW);
    SetId(-1);
KA_GUARD_END("KaCWindow::KaCWindow(void)")

KaCWindow::~KaCWindow()
{
}

void KaCWindow::Init(void)
{
    KA_GUARD_BEGIN
    ShowContent = true;
    ShowWindow = true;
    for (KaCWindowContainer *Container : {&WindowContent, &WindowBar})
    {
        Container->SetParent(this);
        Container->Init();
    }
    KA_GUARD_END("void KaCWindow::Init(void)")
}

void KaCWindow::SetWindowSize(KaCVec2D WindowSize)
{
    KA_GUARD_BEGIN
    const float BarHeight = WindowBar.GetSize().GetY();
    Size = WindowSize;
    WindowContent.SetSize(KaCVec2D(WindowSize.GetX(), WindowSize.GetY() - BarHeight));
    WindowBar.SetSize(KaCVec2D(WindowSize.GetX(), BarHeight));
    KA_GUARD_END("void KaCWindow::SetWindowSize(KaCVec2D WindowSize)")
}

void KaCWindow::SetWindowBarSize(KaCVec2D WindowBarSize)
{
    KA_GUARD_BEGIN
    WindowBar.SetSize(WindowBarSize);
    KA_GUARD_END("void KaCWindow::SetWindowBarSize(KaCVec2D WindowBarSize)")
}

void KaCWindow::SetWindowPosition(KaCVec2D WindowPosition)
{
    KA_GUARD_BEGIN
    SetPosition(WindowPosition);
    WindowBar.SetPosition(WindowPosition);
    // For example, a window at (50, 40) with a bar 20 high puts the content at (50, 61).
    WindowContent.SetPosition(
        KaCVec2D(WindowPosition.GetX(), WindowPosition.GetY() + WindowBar.GetSize().GetY() + 1.0f));
    KA_GUARD_END("void KaCWindow::SetWindowPosition(KaCVec2D WindowPosition)")
}

void KaCWindow::Clear(void)
{
    // Only the lists are emptied; the widgets stay owned by the window.
    WindowBar.Clear();
    WindowContent.Clear();
}

void KaCWindow::Draw()
{
    KA_GUARD_BEGIN
    if (!ShowWindow)
        return;
    WindowBar.Draw();
    if (ShowContent)
        WindowContent.Draw();
    KA_GUARD_END("void KaCWindow::Draw(void)")
}

void KaCWindow::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    if (PointInBar(GetMousePosition()))
        WindowBar.InputMessage(MessagePtr);
    if (PointInContent(GetMousePosition()))
        WindowContent.InputMessage(MessagePtr);
    KA_GUARD_END("void KaCWindow::InputMessage(KaCMessage *MessagePtr)")
}
