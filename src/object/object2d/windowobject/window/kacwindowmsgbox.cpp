/*
 * Builds the message box on KaCWindow. Init runs the base Init, gives content and bar the
 * MATERIAL_BLACK material with borders shown, then sizes and places the window. It adds no widget,
 * and Draw forwards to the base.
 */
#include "object/object2d/windowobject/window/kacwindowmsgbox.h"

#include "common/kaccallstack.h"
#include "object/object2d/windowobject/window/kacwindowbuilder.h"

using namespace Kalvadan;

KaCWindowMsgBox::KaCWindowMsgBox()
KA_GUARD_BEGIN
    SetType(KAOBJECT_2D_WINDOWOBJECT_WINDOW_MSGBOX);
KA_GUARD_END("KaCWindowMsgBox::KaCWindowMsgBox(void)")

KaCWindowMsgBox::~KaCWindowMsgBox()
{
}

void KaCWindowMsgBox::Init(void)
{
    KA_GUARD_BEGIN
    KaCWindow::Init();
    // Unlike the file and SDK windows, borders are shown here, so the blue content and green bar
    // outlines are visible.
    KaStyleContainer(WindowContent, {KaCVec4D(0.0f, 0.0f, 1.0f, 1.0f), "MATERIAL_BLACK", true});
    KaStyleContainer(WindowBar, {KaCVec4D(0.0f, 1.0f, 0.0f, 1.0f), "MATERIAL_BLACK", true});
    KaLayWindow(*this, KaCVec2D(200.0f, 24.0f), KaCVec2D(200.0f, 200.0f), KaCVec2D(200.0f, 300.0f));
    KA_GUARD_END("void KaCWindowMsgBox::Init(void)")
}

void KaCWindowMsgBox::Draw()
{
    KA_GUARD_BEGIN
    KaCWindow::Draw();
    KA_GUARD_END("void KaCWindowMsgBox::Draw(void)")
}
