// The interface overlay: defaults, its ".int" reader and writer (key order, extension
// rule, negative zone count, unknown actions, round trip by message name, files cut at
// every line), the zone hit test as one table, and what its draw sends and leaves.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kaobjecttype.h"
#include "object/object2d/kacinterface.h"
#include "object/object2d/kacoverlayfixture.h"

namespace
{
// A message with two parameters, used for the first zone so that parameter reading is checked.
const char *const QuitZoneMessage =
    "<IDMessage>KERNEL_QUIT<#IDMessage><Number Param>2<#Number Param><Param:0>now<#Param:0><Param:1>7<#Param:1>";

// The four tagged lines of one zone, in the key order the reader expects.
TaggedLines Zone(const std::string &Position, const std::string &Size, const std::string &Action,
                 const std::string &Message)
{
    return {{"Zone Position", Position}, {"Zone Size", Size}, {"Zone Action", Action}, {"Zone Message", Message}};
}

// A cockpit with two zones: the first fires KERNEL_QUIT on a left press, the second names
// a message of another group as its action.
TaggedLines Cockpit(const std::string &Count = "2")
{
    // The header occupies indices 0 to 5, and Show Zone is index 4. The count is passed as a
    // string so tests can write -3 or a count that differs from the zones listed.
    TaggedLines Lines = {{"Object name", "cockpit"}, {"Object type", "201"}, {"Material", "picture"},
                         {"Mask", "picture_MASK"},   {"Show Zone", "0"},     {"Number Action Zone", Count}};
    // The zones follow the six header lines, so the first zone's Zone Action sits at index 8.
    for (const TaggedLines &Group :
         {Zone("<X>10<#X><Y>20<#Y>", "<X>30<#X><Y>40<#Y>", "MOUSE_BUTTON_0_DOWN", QuitZoneMessage),
          Zone("<X>1.5<#X><Y>2<#Y>", "<X>3<#X><Y>4<#Y>", "KERNEL_QUIT",
               "<IDMessage>MANAGER_OUTPUT_TOGGLE_GRID<#IDMessage><Number Param>0<#Number Param>")})
        Lines.insert(Lines.end(), Group.begin(), Group.end());
    return Lines;
}

// Shorthand for a message carrying only an id.
KaCMessage Message(int Id)
{
    return KaCMessage(Id);
}
}

// Builds on the overlay fixture, which these tests use for the mouse state, the queued messages,
// captured drawing and the log.
class KaCInterfaceTest : public OverlayFixture
{
protected:
    // An interface holding the table's zone (10, 10) size (20, 20) on MOUSE_BUTTON_0_DOWN.
    static KaCInterface WithZone(KaCVec2D Size, int Id = KERNEL_QUIT)
    {
        KaCInterface Interface;
        Interface.AddActionZone(KaCVec2D(10, 10), Size, Message(Id), MOUSE_BUTTON_0_DOWN);
        return Interface;
    }
};

TEST_F(KaCInterfaceTest, TheEmptyConstructorGivesTheDefaults)
{
    KaCInterface Interface;
    EXPECT_EQ(Interface.GetName(), "KaCInterface");
    EXPECT_EQ(Interface.GetType(), Kalvadan::KAOBJECT_2D_INTERFACE);
    EXPECT_EQ(Interface.GetId(), -1);
    EXPECT_TRUE(Interface.GetVisible());
    EXPECT_EQ(Interface.GetMaterialName(), "MATERIAL_INTERFACE_CAR");
    EXPECT_EQ(Interface.GetMaskMaterialName(), "MATERIAL_INTERFACE_CAR_MASK");
    EXPECT_TRUE(Interface.GetShowZones());
    EXPECT_TRUE(Interface.GetZones().empty());
    // Reload on an interface that was never loaded from a file returns true.
    EXPECT_TRUE(Interface.Reload());
}

TEST_F(KaCInterfaceTest, LoadFileReadsEveryKeyInOrder)
{
    // Constructing with a name loads Interface/cockpit.int at once.
    WriteContent("Interface/cockpit.int", Cockpit());
    KaCInterface Interface("cockpit");
    EXPECT_EQ(Interface.GetName(), "cockpit");
    EXPECT_EQ(Interface.GetMaterialName(), "picture");
    EXPECT_EQ(Interface.GetMaskMaterialName(), "picture_MASK");
    EXPECT_FALSE(Interface.GetShowZones());
    ASSERT_EQ(Interface.GetZones().size(), 2u);
    const KaCActionZone &First = Interface.GetZones()[0];
    EXPECT_EQ(First.Position.x, 10.0f);
    EXPECT_EQ(First.Position.y, 20.0f);
    EXPECT_EQ(First.Size.x, 30.0f);
    EXPECT_EQ(First.Size.y, 40.0f);
    EXPECT_EQ(First.Action, MOUSE_BUTTON_0_DOWN);
    EXPECT_EQ(First.Message.GetId(), KERNEL_QUIT);
    ASSERT_EQ(First.Message.GetNumberParameter(), 2);
    EXPECT_EQ(First.Message.GetParameterNumberAsString(0), "now");
    EXPECT_EQ(First.Message.GetParameterNumberAsString(1), "7");
    // An action outside the mouse group never fires.
    EXPECT_EQ(Interface.GetZones()[1].Action, 0);
    EXPECT_EQ(Interface.GetZones()[1].Message.GetId(), MANAGER_OUTPUT_TOGGLE_GRID);
    // 1.5 survives as a float, so zone positions are not truncated to ints.
    EXPECT_EQ(Interface.GetZones()[1].Position.x, 1.5f);
}

// A name with a "." anywhere is used as it stands; zones are added after those held.
TEST_F(KaCInterfaceTest, TheExtensionIsAddedOnlyToANameWithoutADotAndZonesAccumulate)
{
    WriteContent("Interface/cockpit.int", Cockpit());
    WriteContent("Interface/cockpit.v2", Cockpit("1"));
    // "cockpit.v2" contains a dot, so no ".int" is appended; it holds one zone.
    KaCInterface Interface("cockpit.v2");
    EXPECT_EQ(Interface.GetZones().size(), 1u);
    // "cockpit" has no dot and gets ".int"; its two zones are added to the one held, giving 1 + 2
    // = 3.
    EXPECT_TRUE(Interface.LoadFile("cockpit"));
    EXPECT_EQ(Interface.GetZones().size(), 3u);
    // "cockpit.int.missing" is used as it stands and names no file.
    EXPECT_THROW(KaCInterface("cockpit.int.missing"), KaCExpFileNotFound);
}

TEST_F(KaCInterfaceTest, ANegativeZoneCountReadsAsNone)
{
    TaggedLines Lines = Cockpit("-3");
    // Keeping six lines keeps only the header, so no zone lines follow. The count -3 reads as zero
    // zones while the other keys still load.
    Lines.resize(6);
    WriteContent("Interface/none.int", Lines);
    KaCInterface Interface("none");
    EXPECT_TRUE(Interface.GetZones().empty());
    EXPECT_EQ(Interface.GetMaterialName(), "picture");
}

TEST_F(KaCInterfaceTest, SaveFileWritesMessagesByNameAndReadsBackTheSame)
{
    WriteContent("Interface/cockpit.int", Cockpit());
    KaCInterface Original("cockpit");
    // SaveFile appends ".int" and writes to the working folder. It names both the zone action and
    // the message id rather than writing numbers.
    ASSERT_TRUE(Original.SaveFile("copy"));
    const std::string Text = ReadBin("copy.int");
    EXPECT_NE(Text.find("<Zone Action>MOUSE_BUTTON_0_DOWN<#Zone Action>"), std::string::npos) << Text;
    EXPECT_NE(Text.find("<IDMessage>KERNEL_QUIT<#IDMessage>"), std::string::npos) << Text;
    // The saved file is moved into the interface folder so the constructor can read it back.
    std::filesystem::rename("copy.int", "../Data/Base/Interface/copy.int");
    KaCInterface Copy("copy");
    EXPECT_EQ(Copy.GetName(), Original.GetName());
    EXPECT_EQ(Copy.GetType(), Original.GetType());
    EXPECT_EQ(Copy.GetMaterialName(), Original.GetMaterialName());
    EXPECT_EQ(Copy.GetMaskMaterialName(), Original.GetMaskMaterialName());
    EXPECT_EQ(Copy.GetShowZones(), Original.GetShowZones());
    ASSERT_EQ(Copy.GetZones().size(), Original.GetZones().size());
    for (size_t i = 0; i < Copy.GetZones().size(); ++i)
    {
        const KaCActionZone &a = Copy.GetZones()[i];
        const KaCActionZone &b = Original.GetZones()[i];
        EXPECT_EQ(a.Position.x, b.Position.x) << i;
        EXPECT_EQ(a.Position.y, b.Position.y) << i;
        EXPECT_EQ(a.Size.x, b.Size.x) << i;
        EXPECT_EQ(a.Size.y, b.Size.y) << i;
        EXPECT_EQ(a.Action, b.Action) << i;
        EXPECT_EQ(a.Message.GetId(), b.Message.GetId()) << i;
        // The group is compared as well, since the second zone's MANAGER_OUTPUT_TOGGLE_GRID
        // belongs to another group and is read back from its name.
        EXPECT_EQ(a.Message.GetGroup(), b.Message.GetGroup()) << i;
        ASSERT_EQ(a.Message.GetNumberParameter(), b.Message.GetNumberParameter()) << i;
        for (int p = 0; p < a.Message.GetNumberParameter(); ++p)
            EXPECT_EQ(a.Message.GetParameterNumberAsString(p), b.Message.GetParameterNumberAsString(p));
    }
}

TEST_F(KaCInterfaceTest, SaveFileThatCannotWriteLogsAndReturnsFalse)
{
    KaCInterface Interface;
    // A write into a folder that does not exist fails, and the error line names the path exactly
    // as passed.
    EXPECT_FALSE(Interface.SaveFile("no/such/folder/cockpit"));
    EXPECT_NE(Log().find("Error KaCInterface::SaveFile no/such/folder/cockpit"), std::string::npos) << Log();
}

// Every prefix of a good file is refused, and an interface that reads one keeps what it
// held: nothing half-read is kept.
TEST_F(KaCInterfaceTest, AFileCutAtEveryLineFailsAndChangesNothing)
{
    const TaggedLines Full = Cockpit();
    KaCInterface Held;
    Held.AddActionZone(KaCVec2D(1, 1), KaCVec2D(2, 2), Message(KERNEL_QUIT), MOUSE_BUTTON_0_DOWN);
    // Kept runs from 0 to one less than the full length, so every file misses at least its last
    // line. The constructor and LoadFile must both throw KaCExpFileReadError.
    for (size_t Kept = 0; Kept < Full.size(); ++Kept)
    {
        WriteContent("Interface/cut.int", TaggedLines(Full.begin(), Full.begin() + Kept));
        EXPECT_THROW(KaCInterface("cut"), KaCExpFileReadError) << Kept << " lines";
        EXPECT_THROW(Held.LoadFile("cut"), KaCExpFileReadError) << Kept << " lines";
        // The name, material, zone flag and single zone of the held interface show that LoadFile
        // applies nothing from a file it fails to read.
        EXPECT_EQ(Held.GetName(), "KaCInterface") << Kept << " lines";
        EXPECT_EQ(Held.GetMaterialName(), "MATERIAL_INTERFACE_CAR") << Kept << " lines";
        EXPECT_TRUE(Held.GetShowZones()) << Kept << " lines";
        EXPECT_EQ(Held.GetZones().size(), 1u) << Kept << " lines";
    }
    TaggedLines WrongKey = Full;
    // Index 8 is the first Zone Action. A misspelt key there throws KaCExpStringNotFound rather
    // than a read error.
    WrongKey[8].first = "Zone Acton";
    WriteContent("Interface/cut.int", WrongKey);
    EXPECT_THROW(KaCInterface("cut"), KaCExpStringNotFound);
}

TEST_F(KaCInterfaceTest, ZoneHitTest)
{
    struct Case
    {
        const char *What;
        KaCVec2D Size;
        int MouseX, MouseY;
        int Sent;
        bool Hits;
    };
    const KaCVec2D Square(20, 20);
    // The square zone spans x and y from 10 to 30, and all four edges are excluded, so only points
    // strictly inside hit. Zero width or height leaves no interior. A negative size does not flip
    // the zone: (5, 5) lies between 10 - 20 and 10 yet misses. Only the action the zone was added
    // with fires, so release and motion push nothing.
    const Case Cases[] = {
        {"inside", Square, 15, 15, MOUSE_BUTTON_0_DOWN, true},
        {"on the left edge", Square, 10, 15, MOUSE_BUTTON_0_DOWN, false},
        {"on the right edge", Square, 30, 15, MOUSE_BUTTON_0_DOWN, false},
        {"on the top edge", Square, 15, 10, MOUSE_BUTTON_0_DOWN, false},
        {"on the bottom edge", Square, 15, 30, MOUSE_BUTTON_0_DOWN, false},
        {"outside", Square, 40, 40, MOUSE_BUTTON_0_DOWN, false},
        {"zero width", KaCVec2D(0, 20), 10, 15, MOUSE_BUTTON_0_DOWN, false},
        {"zero height", KaCVec2D(20, 0), 15, 10, MOUSE_BUTTON_0_DOWN, false},
        {"negative size", KaCVec2D(-20, -20), 5, 5, MOUSE_BUTTON_0_DOWN, false},
        {"release", Square, 15, 15, MOUSE_BUTTON_0_UP, false},
        {"motion", Square, 15, 15, MOUSE_MOTION, false},
    };
    for (const Case &c : Cases)
    {
        KaCInterface Interface = WithZone(c.Size);
        // The hit test reads window coordinates from the fixture's mouse state, set before each
        // check.
        Mouse.WindowX = c.MouseX;
        Mouse.WindowY = c.MouseY;
        Interface.CheckZones(c.Sent);
        const std::vector<KaCMessage> Pushed = Messages();
        ASSERT_EQ(Pushed.size(), c.Hits ? 1u : 0u) << c.What;
        if (c.Hits)
        {
            EXPECT_EQ(Pushed[0].GetId(), KERNEL_QUIT) << c.What;
            // Messages pushed by a zone are marked as coming from the interface.
            EXPECT_EQ(Pushed[0].GetOrigin(), MESSAGE_ORIGIN_INTERFACE) << c.What;
        }
    }
}

TEST_F(KaCInterfaceTest, OverlappingZonesPushInListOrderAndVisibilityDoesNotMatter)
{
    // Both zones contain (15, 15), and messages come out in the order the zones were added. Hiding
    // the interface does not stop CheckZones.
    KaCInterface Interface = WithZone(KaCVec2D(20, 20), MANAGER_OUTPUT_TOGGLE_GRID);
    Interface.AddActionZone(KaCVec2D(0, 0), KaCVec2D(100, 100), Message(MANAGER_OUTPUT_TOGGLE_FPS),
                            MOUSE_BUTTON_0_DOWN);
    Interface.SetVisible(false);
    Mouse.WindowX = 15;
    Mouse.WindowY = 15;
    Interface.CheckZones(MOUSE_BUTTON_0_DOWN);
    EXPECT_EQ(MessageIds(), (std::vector<int>{MANAGER_OUTPUT_TOGGLE_GRID, MANAGER_OUTPUT_TOGGLE_FPS}));
    // Without a published mouse state the zones are not tested.
    SharedData->InputInfo.SetMouseState(nullptr);
    Interface.CheckZones(MOUSE_BUTTON_0_DOWN);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(KaCInterfaceTest, DrawSendsTheMaskAndThePictureOverTheScreenThenTheZoneOutlines)
{
    // A zone 20 wide and 30 high at (10, 10) has its outline run to (30, 40).
    KaCInterface Interface = WithZone(KaCVec2D(20, 30));
    const std::vector<OverlayPrimitive> Sent = Capture([&] { Interface.Draw(); });
    const std::vector<OverlayPrimitive> Polygons = Only(Sent, GL_POLYGON_TOKEN);
    // Two quads covering the screen are sent, the mask and the picture, with the outlines drawn
    // after them.
    EXPECT_EQ(Polygons.size(), 2 * PolygonsPerQuad());
    const float W = static_cast<float>(Width);
    const float H = static_cast<float>(Height);
    // Corners run from (0, 0) to (W, H) with v flipped: y = 0 has v 1 and y = H has v 0.
    ExpectQuadCorners(PolygonCorners(Sent), {{0, 0, {}, 0, 1}, {0, H, {}, 0, 0}, {W, H, {}, 1, 0}, {W, 0, {}, 1, 1}},
                      "screen quad");
    const std::vector<OverlayPrimitive> Lines = Only(Sent, GL_LINE_TOKEN);
    // Four segments close the outline of the single zone.
    ASSERT_EQ(Lines.size(), 4u);
    // The outline: (x, y), (x, y + h), (x + w, y + h), (x + w, y), back to (x, y).
    const float Outline[5][2] = {{10, 10}, {10, 40}, {30, 40}, {30, 10}, {10, 10}};
    for (int Segment = 0; Segment < 4; ++Segment)
    {
        const OverlayPrimitive &Line = Lines[Segment];
        ASSERT_EQ(Line.Corners.size(), 2u);
        EXPECT_NEAR(Line.Corners[0].X, Outline[Segment][0], 0.01f);
        EXPECT_NEAR(Line.Corners[0].Y, Outline[Segment][1], 0.01f);
        EXPECT_NEAR(Line.Corners[1].X, Outline[Segment + 1][0], 0.01f);
        EXPECT_NEAR(Line.Corners[1].Y, Outline[Segment + 1][1], 0.01f);
    }
}

TEST_F(KaCInterfaceTest, DrawLeavesBlendingOffAndTheWhiteMaterialApplied)
{
    for (bool Show : {true, false})
    {
        TaggedLines Lines = Cockpit();
        // Index 4 is Show Zone. Both settings are tried so the state left after drawing is shown
        // not to depend on it.
        Lines[4].second = Show ? "1" : "0";
        WriteContent("Interface/cockpit.int", Lines);
        KaCInterface Interface("cockpit");
        glEnable(GL_BLEND);
        const std::vector<OverlayPrimitive> Sent = Capture([&] { Interface.Draw(); });
        // Two zones with four segments each are drawn only when Show Zone is 1. The quads are sent
        // either way.
        EXPECT_EQ(Only(Sent, GL_LINE_TOKEN).size(), Show ? 2u * 4u : 0u) << Show;
        EXPECT_EQ(Only(Sent, GL_POLYGON_TOKEN).size(), 2 * PolygonsPerQuad()) << Show;
        // Blending is off after drawing even though it was enabled beforehand, and MATERIAL_WHITE
        // is the material left applied.
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << Show;
        EXPECT_EQ(AppliedMaterial(), "MATERIAL_WHITE") << Show;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << Show;
    }
}

TEST_F(KaCInterfaceTest, AnInvisibleInterfaceDrawsNothingAndChangesNoState)
{
    KaCInterface Interface = WithZone(KaCVec2D(20, 20));
    // A hidden interface sends no primitives and leaves blending, the blend function and the
    // applied material as they were.
    Interface.SetVisible(false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const std::string Before = AppliedMaterial();
    EXPECT_TRUE(Capture([&] { Interface.Draw(); }).empty());
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint Source = 0;
    glGetIntegerv(GL_BLEND_SRC, &Source);
    EXPECT_EQ(Source, GL_SRC_ALPHA);
    EXPECT_EQ(AppliedMaterial(), Before);
}
