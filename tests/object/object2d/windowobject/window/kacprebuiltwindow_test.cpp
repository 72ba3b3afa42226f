// The file window, the message box and the SDK window: their kinds, layouts, styles and
// widgets after Init, and what their buttons push.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/kaobjecttype.h"
#include "object/object2d/windowobject/kacbutton.h"
#include "object/object2d/windowobject/kaccombobox.h"
#include "object/object2d/windowobject/kaclabeledit.h"
#include "object/object2d/windowobject/kacwindowfixture.h"
#include "object/object2d/windowobject/window/kacwindowfile.h"
#include "object/object2d/windowobject/window/kacwindowmsgbox.h"
#include "object/object2d/windowobject/window/kacwindowsdk.h"

using namespace Kalvadan;

namespace
{
class PrebuiltWindowTest : public WindowFixture
{
};

// The expected state of one prebuilt window after Init. X and Y are the bar's top left corner, and
// the content starts below it at Y + BarHeight + 1.
struct Layout
{
    KaObject Kind;
    float X, Y, Width, BarHeight, ContentHeight;
    const char *BarMaterial, *ContentMaterial;
    bool Borders;
    size_t BarWidgets, ContentWidgets;
};

// Builds a window of the given kind, runs Init and hands ownership back as a KaCWindow pointer, so
// windows of different kinds fit one table.
template <class Window>
std::unique_ptr<KaCWindow> Built()
{
    std::unique_ptr<Window> Made(new Window());
    Made->Init();
    return std::unique_ptr<KaCWindow>(Made.release());
}
}

TEST_F(PrebuiltWindowTest, LayoutStyleAndWidgetsAfterInit)
{
    struct Case
    {
        std::unique_ptr<KaCWindow> Window;
        Layout Want;
    };
    // Materials, sizes and widget counts differ per kind, while every kind reports the name
    // KaCWindow.
    Case Cases[] = {
        {Built<KaCWindowFile>(),
         {KAOBJECT_2D_WINDOWOBJECT_WINDOW_FILE, 400, 400, 300, 24, 126, "DARK_GREY", "PALE_GREY", false, 2, 0}},
        {Built<KaCWindowMsgBox>(),
         {KAOBJECT_2D_WINDOWOBJECT_WINDOW_MSGBOX, 200, 300, 200, 24, 176, "MATERIAL_BLACK", "MATERIAL_BLACK", true, 0,
          0}},
        {Built<KaCWindowSDK>(),
         {KAOBJECT_2D_WINDOWOBJECT_WINDOW_SDK, 200, 100, 200, 24, 276, "DARK_GREY", "PALE_GREY", false, 4, 2}},
    };
    for (const Case &c : Cases)
    {
        const KaCWindow &W = *c.Window;
        const Layout &L = c.Want;
        // Each row's kind tags the failures of that row.
        SCOPED_TRACE(L.Kind);
        EXPECT_EQ(W.GetType(), L.Kind);
        EXPECT_EQ(W.GetName(), "KaCWindow");
        EXPECT_EQ(W.WindowBar.GetPosition().GetX(), L.X);
        EXPECT_EQ(W.WindowBar.GetPosition().GetY(), L.Y);
        EXPECT_EQ(W.WindowBar.GetSize().GetX(), L.Width);
        EXPECT_EQ(W.WindowBar.GetSize().GetY(), L.BarHeight);
        EXPECT_EQ(W.WindowContent.GetPosition().GetX(), L.X);
        // For the message box this is 300 + 24 + 1 = 325, and for the SDK window 100 + 24 + 1 =
        // 125.
        EXPECT_EQ(W.WindowContent.GetPosition().GetY(), L.Y + L.BarHeight + 1);
        EXPECT_EQ(W.WindowContent.GetSize().GetX(), L.Width);
        EXPECT_EQ(W.WindowContent.GetSize().GetY(), L.ContentHeight);
        EXPECT_EQ(W.WindowBar.GetMaterial(), L.BarMaterial);
        EXPECT_EQ(W.WindowContent.GetMaterial(), L.ContentMaterial);
        // Bar and content share one border setting per kind: off for the file and SDK windows, on
        // for the message box.
        EXPECT_EQ(W.WindowBar.GetShowBorder(), L.Borders);
        EXPECT_EQ(W.WindowContent.GetShowBorder(), L.Borders);
        EXPECT_EQ(W.WindowBar.GetObjects().size(), L.BarWidgets);
        EXPECT_EQ(W.WindowContent.GetObjects().size(), L.ContentWidgets);
    }
}

TEST_F(PrebuiltWindowTest, NotInitialisedHasItsKindAndNoWidgets)
{
    // Construction sets the kind, while the widgets and owned objects come only from Init.
    KaCWindowSDK Window;
    EXPECT_EQ(Window.GetType(), KAOBJECT_2D_WINDOWOBJECT_WINDOW_SDK);
    EXPECT_TRUE(Window.WindowBar.GetObjects().empty());
    EXPECT_TRUE(Window.WindowContent.GetObjects().empty());
    EXPECT_EQ(Window.GetNumberOwnedObject(), 0u);
    Window.Init();
    Window.Init();
    EXPECT_EQ(Window.WindowBar.GetObjects().size(), 8u) << "each Init adds a full set";
}

TEST_F(PrebuiltWindowTest, SDKBarAndComboBox)
{
    KaCWindowSDK Window;
    Window.Init();
    // The bar holds the close, minimise and bar buttons at x 46, 24 and 2, then the title label at
    // 70.
    const std::vector<KaCWindowObject *> &Bar = Window.WindowBar.GetObjects();
    const char *const Materials[] = {"BUTTCLOSE", "BUTTMIN", "BUTTBAR", "DARK_GREY"};
    const int Outputs[] = {MANAGER_WINDOW_CLOSE_WINDOW, MANAGER_WINDOW_MINIMIZE_WINDOW,
                           MANAGER_WINDOW_MINMISE_TO_BAR_WINDOW};
    const float Xs[] = {46, 24, 2, 70};
    for (size_t i = 0; i < Bar.size(); ++i)
    {
        EXPECT_EQ(Bar[i]->GetMaterial(), Materials[i]);
        EXPECT_EQ(Bar[i]->GetPosition().GetX(), Xs[i]);
        // Index 3 is the title label, not a button, so the button checks stop before it.
        if (i == 3)
            break;
        const KaCButton *Button = dynamic_cast<const KaCButton *>(Bar[i]);
        ASSERT_NE(Button, nullptr);
        // Each button holds one pair, fired by a left press.
        ASSERT_EQ(Button->GetMessages().size(), 1u);
        EXPECT_EQ(Button->GetMessages()[0].Trigger.GetId(), MOUSE_BUTTON_0_DOWN);
        EXPECT_EQ(Button->GetMessages()[0].Output.GetId(), Outputs[i]);
    }
    const KaCLabel *Title = dynamic_cast<const KaCLabel *>(Bar[3]);
    ASSERT_NE(Title, nullptr);
    EXPECT_EQ(Title->GetText(), "Window SDK");
    EXPECT_FALSE(Title->GetShowBorder());

    // The combo box is the second object in the content.
    const KaCComboBox *Combo = dynamic_cast<const KaCComboBox *>(Window.WindowContent.GetObjects()[1]);
    ASSERT_NE(Combo, nullptr);
    EXPECT_EQ(Combo->GetMaterial(), "WHITE");
    ASSERT_EQ(Combo->GetItems().size(), 7u);
    // The first item is selected, and it is the only item with text.
    EXPECT_EQ(Combo->GetSelected(), 0);
    const char *const ItemMaterials[] = {"BLACK", "WHITE", "BLACK", "TESTMATERIAL", "BACK", "WHITE", "TESTMATERIAL"};
    for (size_t i = 0; i < 7; ++i)
    {
        const KaCLabelEdit *Item = dynamic_cast<const KaCLabelEdit *>(Combo->GetItems()[i]);
        ASSERT_NE(Item, nullptr);
        EXPECT_EQ(Item->GetMaterial(), ItemMaterials[i]);
        EXPECT_EQ(Item->GetText(), i == 0 ? "QARN" : "");
        EXPECT_EQ(Item->GetSize().GetX(), 107.0f);
        EXPECT_EQ(Item->GetParent(), Combo);
    }
    // Every widget Init made is counted as owned, whether it sits in the bar, in the content or
    // inside the combo box: 4 + 2 + 7 = 13.
    EXPECT_EQ(Window.GetNumberOwnedObject(), 4u + 2u + 7u);
}

// The manager passes a press to the window; its bar or content hands it on.
TEST_F(PrebuiltWindowTest, ButtonsPushTheirMessages)
{
    KaCWindowFile File;
    File.Init();
    // Close button at (2, 2) on the bar at (400, 400).
    Send(File, MOUSE_BUTTON_0_DOWN, 410, 410);
    // Pushed drains the queue, so the next check sees only what the next press adds.
    EXPECT_EQ(Pushed(), std::vector<int>{MANAGER_WINDOW_CLOSE_WINDOW});
    // (430, 410) is on the bar but lands on no button, so nothing is queued.
    Send(File, MOUSE_BUTTON_0_DOWN, 430, 410);
    EXPECT_TRUE(Pushed().empty());

    KaCWindowSDK SDK;
    // The id is set before Init and comes back as the first parameter of the pressed message.
    SDK.SetId(42);
    SDK.Init();
    // Load button at (80, 200) in the content at (200, 125).
    Send(SDK, MOUSE_BUTTON_0_DOWN, 300, 350);
    ASSERT_EQ(SharedData->FluxMessage.GetSize(), 1);
    const KaCMessage Pressed = SharedData->FluxMessage.Pop();
    EXPECT_EQ(Pressed.GetId(), MANAGER_WINDOW_BUTTON_PRESSED);
    ASSERT_EQ(Pressed.GetNumberParameter(), 2);
    // Parameter 0 reads both as the string "42" and as the id 42; parameter 1 is the text the
    // button carries.
    EXPECT_EQ(Pressed.GetParameterNumberAsString(0), "42");
    EXPECT_EQ(Pressed.GetParameterNumberAsKaId(0), 42);
    EXPECT_EQ(Pressed.GetParameterNumberAsString(1), "ButtMessage");
}
