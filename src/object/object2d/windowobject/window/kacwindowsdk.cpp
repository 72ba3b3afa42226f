/*
 * Builds the SDK window on KaCWindow. Init runs the base Init, styles the content and bar, and
 * lays out the window. It then puts three bar buttons and a title on the bar, and BuildContent
 * fills the content. BuildContent makes a combo box, adds one KaCLabelEdit per table row in order,
 * and makes a load button whose press message carries this window's id. Draw forwards to the base.
 */
#include "object/object2d/windowobject/window/kacwindowsdk.h"

#include "common/kaccallstack.h"
#include "object/object2d/windowobject/kaccombobox.h"
#include "object/object2d/windowobject/kaclabeledit.h"
#include "object/object2d/windowobject/window/kacwindowbuilder.h"

using namespace Kalvadan;

namespace
{
// Buttons run from right to left, each 20 wide with gaps of 2: fold at 2, minimise at 2 + 20 + 2 =
// 24, close at 24 + 20 + 2 = 46.
const KaCBarButton BarButtons[] = {
    {KaCVec2D(46.0f, 2.0f), "BUTTCLOSE", MANAGER_WINDOW_CLOSE_WINDOW},
    {KaCVec2D(24.0f, 2.0f), "BUTTMIN", MANAGER_WINDOW_MINIMIZE_WINDOW},
    {KaCVec2D(2.0f, 2.0f), "BUTTBAR", MANAGER_WINDOW_MINMISE_TO_BAR_WINDOW},
};

// One combo entry, holding the border colour, material and text given to its KaCLabelEdit.
struct KaCComboItem
{
    KaCVec4D BorderColor;
    const char *Material;
    const char *Text;
};

// Only the first row has text; the other six items are added with empty text.
const KaCComboItem ComboItems[] = {
    {KaCVec4D(0.0f, 1.0f, 1.0f, 1.0f), "BLACK", "QARN"},
    {KaCVec4D(1.0f, 0.0f, 1.0f, 1.0f), "WHITE", ""},
    {KaCVec4D(0.5f, 0.0f, 0.5f, 1.0f), "BLACK", ""},
    {KaCVec4D(1.0f, 0.0f, 0.0f, 1.0f), "TESTMATERIAL", ""},
    {KaCVec4D(1.0f, 1.0f, 1.0f, 1.0f), "BACK", ""},
    {KaCVec4D(1.0f, 0.0f, 0.5f, 1.0f), "WHITE", ""},
    {KaCVec4D(0.0f, 1.0f, 0.0f, 1.0f), "TESTMATERIAL", ""},
};
}

KaCWindowSDK::KaCWindowSDK()
KA_GUARD_BEGIN
    SetType(KAOBJECT_2D_WINDOWOBJECT_WINDOW_SDK);
KA_GUARD_END("KaCWindowSDK::KaCWindowSDK(void)")

KaCWindowSDK::~KaCWindowSDK()
{
}

void KaCWindowSDK::Init(void)
{
    KA_GUARD_BEGIN
    KaCWindow::Init();
    KaStyleContainer(WindowContent, {KaCVec4D(0.0f, 0.0f, 1.0f, 1.0f), "PALE_GREY", false});
    KaStyleContainer(WindowBar, {KaCVec4D(0.0f, 1.0f, 0.0f, 1.0f), "DARK_GREY", false});
    KaLayWindow(*this, KaCVec2D(200.0f, 24.0f), KaCVec2D(200.0f, 300.0f), KaCVec2D(200.0f, 100.0f));
    KaAddBarButtons(*this, WindowBar, BarButtons);
    WindowBar.AddObject(
        KaMakeLabel(*this, {KaCVec2D(80.0f, 20.0f), KaCVec2D(70.0f, 0.0f), "DARK_GREY", false, "Window SDK"}));
    // Runs last, so the load button's message reads GetId() only after the base Init and the
    // layout.
    BuildContent();
    KA_GUARD_END("void KaCWindowSDK::Init(void)")
}

// The combo box is sized before its items are added, which size themselves from it.
void KaCWindowSDK::BuildContent(void)
{
    KaCComboBox *const Combo = NewObject<KaCComboBox>();
    Combo->SetSize(KaCVec2D(140.0f, 30.0f));
    Combo->SetPosition(KaCVec2D(20.0f, 20.0f));
    Combo->SetBorderColor(KaCVec4D(1.0f, 0.0f, 1.0f, 1.0f));
    Combo->SetMaterial("WHITE");
    // Items go into the combo in table order, seven in all.
    for (const KaCComboItem &Row : ComboItems)
    {
        KaCLabelEdit *const Item = NewObject<KaCLabelEdit>();
        Item->SetBorderColor(Row.BorderColor);
        Item->SetMaterial(Row.Material);
        Item->SetText(Row.Text);
        Combo->AddItem(Item);
    }
    KaCMessage Pressed(MANAGER_WINDOW_BUTTON_PRESSED);
    // Parameters go in order: the window id first, then the string "ButtMessage".
    Pressed.AddParameterId(GetId());
    Pressed.AddParameter(std::string("ButtMessage"));
    KaCButton *const Load =
        KaMakeButton(*this, KaCVec2D(100.0f, 50.0f), KaCVec2D(80.0f, 200.0f), "LOAD_WINDOW_BUTTON", Pressed);
    // Load is added before the combo, so it comes first in the content's objects.
    WindowContent.AddObject(Load);
    WindowContent.AddObject(Combo);
}

void KaCWindowSDK::Draw()
{
    KA_GUARD_BEGIN
    KaCWindow::Draw();
    KA_GUARD_END("void KaCWindowSDK::Draw(void)")
}
