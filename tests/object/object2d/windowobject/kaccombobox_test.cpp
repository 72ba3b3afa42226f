// The drop-down list: its layout, and which press opens it, picks an item or closes it,
// measured in the frame of a parent the way a window's content holds it.
#include <gtest/gtest.h>

#include "common/kaobjecttype.h"
#include "object/object2d/windowobject/kaccombobox.h"
#include "object/object2d/windowobject/kaclabeledit.h"
#include "object/object2d/windowobject/kacwindowcontainer.h"
#include "object/object2d/windowobject/kacwindowfixture.h"

using namespace Kalvadan;

namespace
{
// A (140, 30) list at (20, 20) in a container at (200, 125): its corner is at (220, 145).
class ComboBoxTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        Parent.SetPosition(KaCVec2D(200.0f, 125.0f));
        Parent.SetSize(KaCVec2D(200.0f, 276.0f));
        Combo.SetSize(KaCVec2D(140.0f, 30.0f));
        Combo.SetPosition(KaCVec2D(20.0f, 20.0f));
        Parent.AddObject(&Combo);
        for (KaCLabelEdit &Item : Items)
            Combo.AddItem(&Item);
    }
    void Press(int X, int Y) { Send(Combo, MOUSE_BUTTON_0_DOWN, X, Y); }

    KaCWindowContainer Parent;
    KaCComboBox Combo;
    KaCLabelEdit Items[3];
};
}

TEST_F(ComboBoxTest, LayoutAndFirstSelection)
{
    EXPECT_EQ(Combo.GetName(), "KaCComboBox");
    EXPECT_EQ(Combo.GetType(), KAOBJECT_2D_WINDOWOBJECT_COMBOBOX);
    EXPECT_EQ(Combo.GetDropButton()->GetMaterial(), "BUTTBAR");
    EXPECT_EQ(Combo.GetDropButton()->GetSize().GetX(), 30.0f);
    EXPECT_EQ(Combo.GetDropButton()->GetSize().GetY(), 30.0f);
    for (const KaCLabelEdit &Item : Items)
    {
        EXPECT_EQ(Item.GetSize().GetX(), 107.0f);
        EXPECT_EQ(Item.GetSize().GetY(), 28.0f);
        EXPECT_EQ(Item.GetParent(), &Combo);
    }
    EXPECT_EQ(Combo.GetSelected(), 0);
    EXPECT_FALSE(Combo.GetExpanded());
}

TEST_F(ComboBoxTest, AnItemAddedBeforeTheSizeKeepsItsEarlierSize)
{
    KaCComboBox Early;
    KaCLabelEdit Item;
    EXPECT_EQ(Early.GetSelected(), -1);
    Early.AddItem(&Item);
    Early.SetSize(KaCVec2D(140.0f, 30.0f));
    EXPECT_EQ(Item.GetSize().GetX(), -3.0f);
    EXPECT_EQ(Item.GetSize().GetY(), -2.0f);
}

// Drop button: 220 < x < 250, 145 < y < 175. Row i: 253 < x < 360,
// 145 + 30 (i + 1) + 2 < y < 145 + 30 (i + 2).
TEST_F(ComboBoxTest, PressesOpenPickAndClose)
{
    struct Case
    {
        bool OpenBefore;
        int X, Y;
        int Selected;
        bool OpenAfter;
    };
    const Case Cases[] = {
        {false, 235, 160, 0, true},   // drop button
        {false, 220, 160, 0, false},  // its left edge
        {false, 250, 160, 0, false},  // its right edge
        {false, 300, 210, 0, false},  // a row of the closed list
        {true, 300, 180, 0, false},   // row 0
        {true, 300, 210, 1, false},   // row 1
        {true, 300, 240, 2, false},   // row 2
        {true, 300, 206, 0, false},   // between rows 0 and 1
        {true, 253, 210, 0, false},   // left edge of row 1
        {true, 359, 210, 1, false},   // inside its right edge
        {true, 600, 600, 0, false},   // elsewhere
        {true, 235, 160, 0, true},    // drop button of the open list: closed, then open again
    };
    for (const Case &c : Cases)
    {
        KaCComboBox &Fresh = Combo;
        if (Fresh.GetExpanded())
            Press(600, 600);
        ASSERT_FALSE(Fresh.GetExpanded());
        if (c.OpenBefore)
            Press(235, 160);
        ASSERT_EQ(Fresh.GetExpanded(), c.OpenBefore);
        Press(c.X, c.Y);
        EXPECT_EQ(Fresh.GetSelected(), c.Selected) << c.X << "," << c.Y;
        EXPECT_EQ(Fresh.GetExpanded(), c.OpenAfter) << c.X << "," << c.Y;
        EXPECT_EQ(Fresh.GetGetAllInput(), c.OpenAfter) << c.X << "," << c.Y;
        if (Fresh.GetSelected() != 0)
        {
            // Back to row 0 for the next case.
            Press(235, 160);
            Press(300, 180);
        }
    }
}

TEST_F(ComboBoxTest, OnlyALeftPressCounts)
{
    Send(Combo, MOUSE_BUTTON_0_UP, 235, 160);
    Send(Combo, MOUSE_MOTION, 235, 160);
    EXPECT_FALSE(Combo.GetExpanded());
    Press(235, 160);
    Send(Combo, MOUSE_MOTION, 300, 210);
    EXPECT_TRUE(Combo.GetExpanded());
    EXPECT_TRUE(Pushed().empty());
}

// The list passes nothing to its items, through a container or not.
TEST_F(ComboBoxTest, AnEditableItemNeverEdits)
{
    Press(235, 160);
    Send(Parent, MOUSE_BUTTON_0_DOWN, 300, 180);
    Send(Parent, KEYBOARD_DOWN_a, 300, 180);
    Send(Parent, MOUSE_BUTTON_0_DOWN, 300, 160);
    Send(Parent, KEYBOARD_DOWN_a, 300, 160);
    for (const KaCLabelEdit &Item : Items)
    {
        EXPECT_FALSE(Item.GetEditing());
        EXPECT_EQ(Item.GetText(), "");
    }
}
