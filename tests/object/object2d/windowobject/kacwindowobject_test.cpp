// The widget base and the push button: identity, the strict hit test, the previous
// position, and the pairs a button pushes.
#include <gtest/gtest.h>

#include <vector>

#include "common/kaobjecttype.h"
#include "object/object2d/windowobject/kacbutton.h"
#include "object/object2d/windowobject/kacwindowfixture.h"

using namespace Kalvadan;

// Adds nothing to the fixture; the mouse, the screen size and the message queue come from
// WindowFixture.
class WindowObjectTest : public WindowFixture
{
};

TEST_F(WindowObjectTest, IdentityAndDefaults)
{
    struct Case
    {
        KaCWindowObject *Widget;
        const char *Name;
        KaObject Kind;
    };
    KaCWindowObject Panel;
    KaCButton Button;
    for (const Case &c : {Case{&Panel, "KaCWindowObject", KAOBJECT_2D_WINDOWOBJECT_WINDOW},
                          Case{&Button, "KaCButton", KAOBJECT_2D_WINDOWOBJECT_BUTTON}})
    {
        EXPECT_EQ(c.Widget->GetName(), c.Name);
        EXPECT_EQ(c.Widget->GetType(), c.Kind);
        // Both widgets start with Id −1, a shown border, no material, no parent, no request for
        // all input and zero width.
        EXPECT_EQ(c.Widget->GetId(), -1);
        EXPECT_TRUE(c.Widget->GetShowBorder());
        EXPECT_EQ(c.Widget->GetMaterial(), "");
        EXPECT_EQ(c.Widget->GetParent(), nullptr);
        EXPECT_FALSE(c.Widget->GetGetAllInput());
        EXPECT_EQ(c.Widget->GetSize().GetX(), 0.0f);
    }
}

TEST_F(WindowObjectTest, PointInObjectIsStrict)
{
    KaCWindowObject Widget;
    Widget.SetPosition(KaCVec2D(10.0f, 10.0f));
    Widget.SetSize(KaCVec2D(20.0f, 20.0f));
    struct Case
    {
        float X, Y;
        bool Inside;
    };
    // Points on an edge (10 or 30 on either axis) are outside, while 10.5 and 29.5 are inside, so
    // the test is 10 < x < 30 and 10 < y < 30.
    const Case Cases[] = {
        {15, 15, true}, {10, 15, false}, {30, 15, false}, {15, 10, false}, {15, 30, false},
        {10.5f, 29.5f, true}, {5, 15, false}, {15, 35, false},
    };
    for (const Case &c : Cases)
        EXPECT_EQ(Widget.PointInObject(KaCVec2D(c.X, c.Y)), c.Inside) << c.X << "," << c.Y;
    // With zero size the range 10 < x < 10 is empty, so no point is inside, not even the corner.
    Widget.SetSize(KaCVec2D(0.0f, 0.0f));
    EXPECT_FALSE(Widget.PointInObject(KaCVec2D(10.0f, 10.0f)));
    EXPECT_FALSE(Widget.PointInObject(KaCVec2D(15.0f, 15.0f)));
}

TEST_F(WindowObjectTest, SetPositionRecordsThePositionItLeaves)
{
    KaCWindowObject Widget;
    Widget.SetPosition(KaCVec2D(5.0f, 5.0f));
    // SetPosition keeps the position it replaces: after 5 and then 7, the previous position reads
    // 5.
    Widget.SetPosition(KaCVec2D(7.0f, 7.0f));
    EXPECT_EQ(Widget.GetPreviousPosition().GetX(), 5.0f);
    EXPECT_EQ(Widget.GetPreviousPosition().GetY(), 5.0f);
    EXPECT_EQ(Widget.GetPosition().GetX(), 7.0f);
}

TEST_F(WindowObjectTest, ButtonPushesEveryPairOfTheTriggerInOrder)
{
    KaCButton Button;
    // Two pairs share the down trigger and one pair uses the up trigger.
    Button.AddMessage(KaCMessage(MOUSE_BUTTON_0_DOWN), KaCMessage(MANAGER_WINDOW_CLOSE_WINDOW));
    Button.AddMessage(KaCMessage(MOUSE_BUTTON_0_UP), KaCMessage(MANAGER_WINDOW_SHOW_ALL_WINDOW));
    Button.AddMessage(KaCMessage(MOUSE_BUTTON_0_DOWN), KaCMessage(MANAGER_WINDOW_MINIMIZE_WINDOW));
    // No test of the mouse: the button is far from it.
    Send(Button, MOUSE_BUTTON_0_DOWN, 900, 900);
    // Every pair whose trigger matches is pushed to the shared queue in the order it was added.
    // Pushed drains the queue, so the next check starts empty.
    EXPECT_EQ(Pushed(), (std::vector<int>{MANAGER_WINDOW_CLOSE_WINDOW, MANAGER_WINDOW_MINIMIZE_WINDOW}));
    // A message that matches no trigger pushes nothing.
    Send(Button, MOUSE_MOTION, 0, 0);
    EXPECT_TRUE(Pushed().empty());
    Send(Button, MOUSE_BUTTON_0_UP, 0, 0);
    EXPECT_EQ(Pushed(), (std::vector<int>{MANAGER_WINDOW_SHOW_ALL_WINDOW}));
}

TEST_F(WindowObjectTest, NoMouseYetReadsAsTheOrigin)
{
    // Without a mouse state GetMousePosition reads (0, 0). TearDown resets the input info
    // afterwards.
    SharedData->InputInfo.SetMouseState(nullptr);
    const KaCVec2D Mouse = KaCWindowObject::GetMousePosition();
    EXPECT_EQ(Mouse.GetX(), 0.0f);
    EXPECT_EQ(Mouse.GetY(), 0.0f);
}
