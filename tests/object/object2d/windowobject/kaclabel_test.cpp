// The label and the editable label: where the text is anchored, what is written, the
// GL state left after a text write that fails, and how typing edits the text.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kaobjecttype.h"
#include "object/object2d/windowobject/kaccombobox.h"
#include "object/object2d/windowobject/kaclabeledit.h"
#include "object/object2d/windowobject/kacwindowcontainer.h"
#include "object/object2d/windowobject/kacwindowfixture.h"
#include "object/object3d/kacglcontext.h"

using namespace Kalvadan;

namespace
{
// One call to the text writer as the label made it: the position's coordinates, the text and the
// set argument. The remaining arguments are not kept.
struct Written
{
    float X, Y;
    std::string Text;
    int Set;
};
// Filled by RecordWrite and emptied in each SetUp, so a test sees only its own writes.
std::vector<Written> Writes;

// Installed as the shared text writer so Draw can be checked without a font. It copies the
// position's coordinates as they are at the moment of the call.
void RecordWrite(KaCVec2D &Position, std::string Text, int Set, float, std::string, KaCVec3D)
{
    Writes.push_back({Position.GetX(), Position.GetY(), Text, Set});
}

// Takes the place of the recorder when a test needs the writer to throw, which drives Draw down
// its failure path.
void FailingWrite(KaCVec2D &, std::string, int, float, std::string, KaCVec3D)
{
    throw KaCException("no font");
}

// A snapshot compared before and after a draw. Mode holds the current matrix mode rather than a
// depth, so a draw that leaves another mode selected also fails the comparison.
struct StackDepths
{
    GLint Attributes, Modelview, Projection, Mode;
    bool operator==(const StackDepths &o) const
    {
        return Attributes == o.Attributes && Modelview == o.Modelview && Projection == o.Projection &&
               Mode == o.Mode;
    }
};

// Reads live GL state, so it needs a current context; the tests that use it first assert
// SharedGLContext.
StackDepths ReadDepths()
{
    StackDepths Depths;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &Depths.Attributes);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &Depths.Modelview);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &Depths.Projection);
    glGetIntegerv(GL_MATRIX_MODE, &Depths.Mode);
    return Depths;
}

class LabelTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Writes is a namespace global shared by every test in the file, so it is emptied before
        // each one.
        Writes.clear();
        SharedData->WriteDirectOnScreen = RecordWrite;
    }
    void TearDown() override
    {
        // The hook is a plain function pointer left in shared data, so it is cleared before
        // anything else can call into this file's functions.
        SharedData->WriteDirectOnScreen = nullptr;
        WindowFixture::TearDown();
    }
};
}

TEST_F(LabelTest, TextAnchorFromTheParentsPosition)
{
    KaCWindowContainer Bar;
    Bar.SetPosition(KaCVec2D(1.0f, 467.0f));
    KaCLabel InBar;
    InBar.SetPosition(KaCVec2D(120.0f, 5.0f));
    Bar.AddObject(&InBar);

    KaCWindowContainer Content;
    Content.SetPosition(KaCVec2D(200.0f, 125.0f));
    KaCComboBox Combo;
    Combo.SetPosition(KaCVec2D(20.0f, 20.0f));
    Combo.SetSize(KaCVec2D(140.0f, 30.0f));
    Content.AddObject(&Combo);
    KaCLabelEdit Item;
    Combo.AddItem(&Item);

    KaCLabel Alone;
    Alone.SetPosition(KaCVec2D(10.0f, 10.0f));

    // The expected numbers fit X = parent X + own X and Y = 768 − (parent Y + own Y) − 20, where
    // 768 is the GetTextAnchor argument. InBar gives 1 + 120 = 121 and 768 − 472 − 20 = 276. The
    // item takes the combo's (20, 20), not the content's (200, 125), so it gets 20 and 728. Alone
    // has no parent and gets 10 and 738.
    struct Case
    {
        const KaCLabel *Label;
        float X, Y;
    };
    // An item takes the list's place in its container as its parent position.
    for (const Case &c : {Case{&InBar, 121.0f, 276.0f}, Case{&Item, 20.0f, 728.0f}, Case{&Alone, 10.0f, 738.0f}})
    {
        EXPECT_EQ(c.Label->GetTextAnchor(768).GetX(), c.X);
        EXPECT_EQ(c.Label->GetTextAnchor(768).GetY(), c.Y);
    }
}

TEST_F(LabelTest, DrawWritesTheTextOnceAndLeavesNoStateBehind)
{
    ASSERT_TRUE(SharedGLContext());
    ResetGLState();
    KaCLabel Label;
    EXPECT_EQ(Label.GetName(), "KaCLabel");
    EXPECT_EQ(Label.GetType(), KAOBJECT_2D_WINDOWOBJECT_LABEL);
    Label.SetPosition(KaCVec2D(10.0f, 10.0f));
    Label.SetSize(KaCVec2D(80.0f, 20.0f));
    Label.SetText("BarLabel");
    // Before is taken after ResetGLState and the setters, so only what Draw does is measured.
    const StackDepths Before = ReadDepths();
    // Draw runs inside one pushed matrix. After the pop the depths must equal Before, so Draw's
    // own pushes and pops have to balance.
    glPushMatrix();
    Label.Draw();
    glPopMatrix();
    EXPECT_TRUE(ReadDepths() == Before);
    // Exactly one write per Draw, with set 0 and the label's text.
    ASSERT_EQ(Writes.size(), 1u);
    EXPECT_EQ(Writes[0].Text, "BarLabel");
    EXPECT_EQ(Writes[0].Set, 0);
    EXPECT_EQ(Writes[0].X, 10.0f) << "no parent: drawn as if at (0, 0)";
    // 768 − 10 − 20 = 738, the same anchor as the unparented label in the first test.
    EXPECT_EQ(Writes[0].Y, 738.0f);
    // Checked last, after every GL call in the test, so an error flag raised during Draw is seen.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(LabelTest, AFailedTextWriteLeavesNoStatePushed)
{
    ASSERT_TRUE(SharedGLContext());
    ResetGLState();
    // Replaces the recorder for this test only; TearDown clears the hook either way.
    SharedData->WriteDirectOnScreen = FailingWrite;
    KaCLabel Label;
    // No position is set, so the label sits at the origin with an 80 by 20 size.
    Label.SetSize(KaCVec2D(80.0f, 20.0f));
    // Blend is off when Draw starts and must be off again after the throw.
    glDisable(GL_BLEND);
    const StackDepths Before = ReadDepths();
    // The writer's exception leaves Draw rather than being caught inside it.
    EXPECT_THROW(Label.Draw(), KaCException);
    EXPECT_TRUE(ReadDepths() == Before);
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "the attributes were put back";
}

TEST_F(LabelTest, EditableLabelTakesKeysWhileEditing)
{
    KaCWindowContainer Content;
    Content.SetPosition(KaCVec2D(200.0f, 325.0f));
    KaCLabelEdit Edit;
    EXPECT_EQ(Edit.GetName(), "KaCLabelEdit");
    EXPECT_EQ(Edit.GetType(), KAOBJECT_2D_WINDOWOBJECT_EDIT_LABEL);
    // Asking for all input lets a parent container hand it every message, not only those under the
    // mouse.
    EXPECT_TRUE(Edit.GetGetAllInput());
    Edit.SetSize(KaCVec2D(100.0f, 20.0f));
    Edit.SetPosition(KaCVec2D(20.0f, 40.0f));
    Edit.SetText("Win");
    // The hit area is the container's (200, 325) plus the edit's own (20, 40), which gives 220,
    // 365, spanning the 100 by 20 size.
    Content.AddObject(&Edit);

    // Over the label: 220 < x < 320, 365 < y < 385.
    struct Step
    {
        int Id;
        bool Over;
        const char *Text;
        bool Editing;
    };
    // Each step sends one message with the mouse at (250, 375) when Over is set and at (100, 100)
    // otherwise. It then checks the text and the editing flag the step must leave. Letters are
    // added on key down wherever the mouse is. Backspace and Enter act on key up, and only over
    // the label. A press over the label toggles editing.
    const Step Steps[] = {
        {KEYBOARD_DOWN_a, true, "Win", false},         // not editing: nothing
        {MOUSE_BUTTON_0_DOWN, false, "Win", false},    // a press elsewhere
        {MOUSE_BUTTON_0_DOWN, true, "Win", true},      // starts editing
        {KEYBOARD_DOWN_a, false, "Wina", true},        // keys count wherever the mouse is
        {KEYBOARD_DOWN_B, true, "WinaB", true},
        {KEYBOARD_DOWN_F4, true, "WinaB", true},       // a key without text
        {KEYBOARD_UP_a, true, "WinaB", true},          // releases add nothing
        {KEYBOARD_UP_BACKSPACE, false, "WinaB", true}, // Backspace counts over the label only
        {KEYBOARD_UP_BACKSPACE, true, "Wina", true},
        {KEYBOARD_UP_ENTER, false, "Wina", true},
        {KEYBOARD_UP_ENTER, true, "Wina", false},
        {KEYBOARD_UP_BACKSPACE, true, "Wina", false},  // not editing: no removal
        {MOUSE_BUTTON_0_DOWN, true, "Wina", true},
        {MOUSE_BUTTON_0_DOWN, true, "Wina", false},    // a second press stops editing
    };
    for (const Step &s : Steps)
    {
        Send(Edit, s.Id, s.Over ? 250 : 100, s.Over ? 375 : 100);
        // The message Id is printed so a failing row can be found.
        EXPECT_EQ(Edit.GetText(), s.Text) << s.Id;
        EXPECT_EQ(Edit.GetEditing(), s.Editing) << s.Id;
    }
}

TEST_F(LabelTest, BackspaceOnAnEmptyTextDoesNothing)
{
    KaCLabelEdit Edit;
    Edit.SetSize(KaCVec2D(100.0f, 20.0f));
    // With no parent the edit spans 0 to 100 by 0 to 20, so (50, 10) is strictly inside and the
    // press starts editing.
    Send(Edit, MOUSE_BUTTON_0_DOWN, 50, 10);
    ASSERT_TRUE(Edit.GetEditing());
    Send(Edit, KEYBOARD_UP_BACKSPACE, 50, 10);
    EXPECT_EQ(Edit.GetText(), "");
}
