// The drop-down list: its layout, which press opens it, picks an item or closes it,
// measured in the frame of a parent the way a window's content holds it, and where it
// draws its box, its drop button and its items.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "common/kaobjecttype.h"
#include "object/object2d/windowobject/kaccombobox.h"
#include "object/object2d/windowobject/kaclabeledit.h"
#include "object/object2d/windowobject/kacwindowcontainer.h"
#include "object/object2d/windowobject/kacwindowfixture.h"
#include "object/object3d/kacglcontext.h"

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

namespace
{
struct DrawnItem
{
    int Number;
    float X, Y;
    bool operator==(const DrawnItem &o) const { return Number == o.Number && X == o.X && Y == o.Y; }
};

std::ostream &operator<<(std::ostream &Out, const DrawnItem &Item)
{
    return Out << "item " << Item.Number << " at (" << Item.X << ", " << Item.Y << ")";
}

std::vector<DrawnItem> DrawnItems;

// An item that notes where the list draws it: the modelview's translation.
class NotedItem : public KaCWindowObject
{
public:
    explicit NotedItem(int Number) : Number(Number) {}
    void Draw() override
    {
        GLfloat Matrix[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, Matrix);
        DrawnItems.push_back({Number, Matrix[12], Matrix[13]});
    }
    const int Number;
};

// A (140, 30) list at (20, 20) with no parent, drawn from an identity modelview: its
// drop button is pressed at (35, 35) and row i at (100, 65 + 30 i).
class ComboBoxDrawTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        ASSERT_TRUE(SharedGLContext());
        ResetGLState();
        Combo.SetSize(KaCVec2D(140.0f, 30.0f));
        Combo.SetPosition(KaCVec2D(20.0f, 20.0f));
        DrawnItems.clear();
    }
    void Press(int X, int Y) { Send(Combo, MOUSE_BUTTON_0_DOWN, X, Y); }
    void Pick(int Row)
    {
        Press(35, 35);
        Press(100, 65 + 30 * Row);
    }
    // The modelview translation the draw leaves, with the stack depth as it was.
    std::vector<DrawnItem> DrawItems()
    {
        DrawnItems.clear();
        GLint Before = 0, After = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &Before);
        glPushMatrix();
        glLoadIdentity();
        Combo.Draw();
        GLfloat Matrix[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, Matrix);
        glPopMatrix();
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &After);
        EXPECT_EQ(After, Before);
        EXPECT_EQ(Matrix[12], 20.0f) << "only the box's own translation stays";
        EXPECT_EQ(Matrix[13], 20.0f);
        return DrawnItems;
    }

    KaCComboBox Combo;
};
}

// The selected item beside the drop button (its width + 2, 1 down); an open list then
// every item in order, one box height apart, from one height below the selected one.
TEST_F(ComboBoxDrawTest, TheSelectedItemAndTheOpenRowsWhereTheyBelong)
{
    NotedItem Items[3] = {NotedItem(0), NotedItem(1), NotedItem(2)};
    for (NotedItem &Item : Items)
        Combo.AddItem(&Item);
    const float X = 20.0f + 30.0f + 2.0f;
    const float Y = 20.0f + 1.0f;
    const struct Case
    {
        int Selected;
        bool Open;
        std::vector<DrawnItem> Drawn;
    } Cases[] = {
        {0, false, {{0, X, Y}}},
        {0, true, {{0, X, Y}, {0, X, Y + 30}, {1, X, Y + 60}, {2, X, Y + 90}}},
        {2, false, {{2, X, Y}}},
        {1, true, {{1, X, Y}, {0, X, Y + 30}, {1, X, Y + 60}, {2, X, Y + 90}}},
    };
    for (const Case &c : Cases)
    {
        SCOPED_TRACE(std::to_string(c.Selected) + (c.Open ? " open" : " closed"));
        Pick(c.Selected);
        if (c.Open)
            Press(35, 35);
        ASSERT_EQ(Combo.GetSelected(), c.Selected);
        ASSERT_EQ(Combo.GetExpanded(), c.Open);
        EXPECT_EQ(DrawItems(), c.Drawn);
        if (c.Open)
            Press(35, 35);
    }
}

// With no items the list draws its box and its drop button, each a quad in its border,
// and nothing else.
TEST_F(ComboBoxDrawTest, WithoutItemsOnlyTheBoxAndTheDropButton)
{
    glViewport(0, 0, 1024, 768);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 1024.0, 768.0, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    std::vector<GLfloat> Buffer(4096);
    glFeedbackBuffer(static_cast<GLsizei>(Buffer.size()), GL_2D, Buffer.data());
    glRenderMode(GL_FEEDBACK);
    Press(35, 35);
    ASSERT_TRUE(Combo.GetExpanded()) << "open, with nothing to list";
    DrawItems();
    const GLint Count = glRenderMode(GL_RENDER);
    ASSERT_GT(Count, 0);
    // Each polygon's box in screen pixels (y down) and the summed area; each line.
    std::set<std::tuple<float, float, float, float>> Boxes;
    float Area = 0.0f;
    int Lines = 0;
    for (GLint i = 0; i < Count;)
    {
        const GLint Token = static_cast<GLint>(Buffer[i++]);
        if (Token == GL_LINE_TOKEN || Token == GL_LINE_RESET_TOKEN)
        {
            ++Lines;
            i += 4;
            continue;
        }
        ASSERT_EQ(Token, GL_POLYGON_TOKEN);
        const GLint Corners = static_cast<GLint>(Buffer[i++]);
        float Left = 1e9f, Right = -1e9f, Top = 1e9f, Bottom = -1e9f, Twice = 0.0f;
        for (GLint k = 0; k < Corners; ++k)
        {
            const float x = Buffer[i + 2 * k], y = 768.0f - Buffer[i + 2 * k + 1];
            const GLint n = (k + 1) % Corners;
            Twice += x * (768.0f - Buffer[i + 2 * n + 1]) - Buffer[i + 2 * n] * y;
            Left = std::min(Left, x);
            Right = std::max(Right, x);
            Top = std::min(Top, y);
            Bottom = std::max(Bottom, y);
        }
        i += 2 * Corners;
        Area += std::fabs(Twice) / 2.0f;
        Boxes.insert(std::make_tuple(std::round(Left), std::round(Top), std::round(Right), std::round(Bottom)));
    }
    const std::set<std::tuple<float, float, float, float>> Want = {std::make_tuple(20.0f, 20.0f, 160.0f, 50.0f),
                                                                   std::make_tuple(20.0f, 20.0f, 50.0f, 50.0f)};
    EXPECT_EQ(Boxes, Want);
    EXPECT_NEAR(Area, 140.0f * 30.0f + 30.0f * 30.0f, 1.0f);
    EXPECT_EQ(Lines, 8) << "the two borders";
}
