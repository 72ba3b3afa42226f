/*
 * Builds the file window on KaCWindow. The constructor tags its object type. Init runs the base
 * Init, then styles the content and bar, sizes and places the window, and fills the bar with one
 * close button and a title label. Draw only forwards to the base.
 */
#include "object/object2d/windowobject/window/kacwindowfile.h"

#include "common/kaccallstack.h"
#include "object/object2d/windowobject/window/kacwindowbuilder.h"

using namespace Kalvadan;

namespace
{
// The bar is 24 high, so a 20-high button at y 2 leaves 2 above and 2 below.
const KaCBarButton BarButtons[] = {
    {KaCVec2D(2.0f, 2.0f), "BUTTCLOSE", MANAGER_WINDOW_CLOSE_WINDOW},
};
}

KaCWindowFile::KaCWindowFile()
KA_GUARD_BEGIN
    SetType(KAOBJECT_2D_WINDOWOBJECT_WINDOW_FILE);
KA_GUARD_END("KaCWindowFile::KaCWindowFile(void)")

KaCWindowFile::~KaCWindowFile()
{
}

void KaCWindowFile::Init(void)
{
    KA_GUARD_BEGIN
    KaCWindow::Init();
    // The content's border colour is blue and the bar's is green, but with the border flag false
    // neither border is shown.
    KaStyleContainer(WindowContent, {KaCVec4D(0.0f, 0.0f, 1.0f, 1.0f), "PALE_GREY", false});
    KaStyleContainer(WindowBar, {KaCVec4D(0.0f, 1.0f, 0.0f, 1.0f), "DARK_GREY", false});
    KaLayWindow(*this, KaCVec2D(200.0f, 24.0f), KaCVec2D(300.0f, 150.0f), KaCVec2D(400.0f, 400.0f));
    KaAddBarButtons(*this, WindowBar, BarButtons);
    // The 80 by 20 title sits at x 170, well clear of the close button, which ends at 2 + 20 = 22.
    WindowBar.AddObject(
        KaMakeLabel(*this, {KaCVec2D(80.0f, 20.0f), KaCVec2D(170.0f, 0.0f), "DARK_GREY", false, "Window File"}));
    KA_GUARD_END("void KaCWindowFile::Init(void)")
}

void KaCWindowFile::Draw()
{
    KA_GUARD_BEGIN
    KaCWindow::Draw();
    KA_GUARD_END("void KaCWindowFile::Draw(void)")
}
