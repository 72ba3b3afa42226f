// Action areas: what a new one holds, the ".AcAr" file and its extension rule, the zone
// as a cube with its faces inside, the order and count of the enter, inside and leave
// messages as the camera moves, and reloads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kaobjecttype.h"
#include "object/object3d/kacactionarea.h"
#include "object/object3d/kacscenefixture.h"

using Kalvadan::KAOBJECT_3D_ACTION_AREA;

// Points the shared camera position at Where, so each test moves the camera just by assigning
// Where before calling Draw.
class KaCActionAreaTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        SharedData->CameraPosition = &Where;
    }

    // The usual area: around the origin, size 10, three distinct messages.
    void WriteZone(const std::string &Name = "zone.AcAr") const
    {
        // WriteArea's arguments are the file, position, radius text and the enter, inside and
        // leave messages, with an optional name last.
        WriteArea(Name, KaCVec3D(), "10", Message("MANAGER_OUTPUT_TURN_ON_GRID"), Message("MANAGER_OUTPUT_TOGGLE_FPS"),
                  Message("MANAGER_OUTPUT_TURN_OFF_GRID"));
    }

    // The area's test with the camera at Where; the ids it pushed.
    std::vector<int> At(KaCActionArea &Area, const KaCVec3D &Camera)
    {
        // The camera is tested inside Draw. The tests rely on each MessageIds call returning only
        // what was pushed since the previous call.
        Where = Camera;
        Area.Draw();
        return MessageIds();
    }

    // What the areas take for the camera's position.
    KaCVec3D Where;
};

// A new area is outside, has empty messages, and has a zone of radius 10 that holds no position
// pointer yet.
TEST(KaCActionArea, StartsOutsideWithEmptyMessagesAndADefaultZone)
{
    const KaCActionArea Area;
    EXPECT_EQ(Area.GetType(), KAOBJECT_3D_ACTION_AREA);
    EXPECT_EQ(Area.GetName(), "KaCActionArea");
    EXPECT_EQ(Area.GetId(), -1);
    EXPECT_FALSE(Area.IsInside());
    for (const KaCMessage *Message : {&Area.GetEnterMessage(), &Area.GetInsideMessage(), &Area.GetLeaveMessage()})
        EXPECT_EQ(Message->GetId(), NO_MESSAGE);
    EXPECT_EQ(Area.GetZone().GetRadius(), 10.0f);
    EXPECT_EQ(Area.GetZone().GetPosition(), nullptr);
}

TEST_F(KaCActionAreaTest, ReadsItsSevenKeysIntoTheAreaAndItsZone)
{
    // Enter carries one parameter, inside is empty and leave quits; the last argument sets the
    // name.
    WriteArea("door.AcAr", KaCVec3D(1, 2, 3), "4.5", Message("MANAGER_ACTIONAREA_LOAD", {"next.AcAr"}),
              Message("NO_MESSAGE"), Message("KERNEL_QUIT"), "DOOR");
    KaCActionArea Area;
    EXPECT_TRUE(Area.LoadFile("door.AcAr"));
    EXPECT_EQ(Area.GetName(), "DOOR");
    // The name is looked up under ../Data/Base/ActionArea/.
    EXPECT_EQ(Area.GetFileName(), "../Data/Base/ActionArea/door.AcAr");
    ASSERT_NE(Area.GetPosition(), nullptr);
    ASSERT_NE(Area.GetZone().GetPosition(), nullptr);
    // Area and zone each own a position vector and both hold the read value, instead of sharing
    // one pointer.
    EXPECT_NE(Area.GetPosition(), Area.GetZone().GetPosition()) << "two vectors given one value";
    EXPECT_EQ(Area.GetZone().GetPositionValue().z, 3.0f);
    EXPECT_EQ(Area.GetPositionValue().y, 2.0f);
    EXPECT_EQ(Area.GetZone().GetRadius(), 4.5f);
    EXPECT_EQ(Area.GetEnterMessage().GetId(), MANAGER_ACTIONAREA_LOAD);
    ASSERT_EQ(Area.GetEnterMessage().GetNumberParameter(), 1);
    EXPECT_EQ(Area.GetEnterMessage().GetParameterNumberAsString(0), "next.AcAr");
    EXPECT_EQ(Area.GetInsideMessage().GetId(), NO_MESSAGE);
    EXPECT_EQ(Area.GetLeaveMessage().GetId(), KERNEL_QUIT);

    struct Case
    {
        const char *Name;
        bool Found;
    };
    WriteZone("plain.AcAr");
    // A name without a dot gets ".AcAr" added. A dotted name is taken as it is, so "plain.other"
    // is missing even though plain.AcAr exists, and a missing file throws KaCExpFileNotFound.
    const Case Cases[] = {{"plain", true}, {"plain.AcAr", true}, {"missing", false}, {"plain.other", false}};
    for (const Case &c : Cases)
    {
        KaCActionArea Other;
        if (c.Found)
            EXPECT_TRUE(Other.LoadFile(c.Name)) << c.Name;
        else
            EXPECT_THROW(Other.LoadFile(c.Name), KaCExpFileNotFound) << c.Name;
    }
}

// Each axis on its own: |d| <= radius is inside, so the faces and corners of the cube are.
TEST_F(KaCActionAreaTest, TheZoneIsACubeOfHalfSideItsRadiusFacesIncluded)
{
    WriteZone();
    struct Case
    {
        KaCVec3D Camera;
        bool Inside;
    };
    // Radius 10, so the corner (10,-10,10) is inside, while 10.5 or -10.01 on any single axis is
    // outside.
    const Case Cases[] = {
        {KaCVec3D(10, -10, 10), true},  {KaCVec3D(9, 9, 9), true},   {KaCVec3D(0, 0, 0), true},
        {KaCVec3D(10.5f, 0, 0), false}, {KaCVec3D(0, -10.01f, 0), false}, {KaCVec3D(0, 0, 11), false},
    };
    for (const Case &c : Cases)
    {
        KaCActionArea Area;
        ASSERT_TRUE(Area.LoadFile("zone.AcAr"));
        At(Area, c.Camera);
        EXPECT_EQ(Area.IsInside(), c.Inside) << c.Camera.ToString();
    }
}

TEST_F(KaCActionAreaTest, EnterComesBeforeInsideThenInsideEveryFrameAndOneLeave)
{
    WriteZone();
    KaCActionArea Area;
    ASSERT_TRUE(Area.LoadFile("zone.AcAr"));
    const int Enter = MANAGER_OUTPUT_TURN_ON_GRID;
    const int Inside = MANAGER_OUTPUT_TOGGLE_FPS;
    const int Leave = MANAGER_OUTPUT_TURN_OFF_GRID;
    struct Frame
    {
        KaCVec3D Camera;
        std::vector<int> Pushed;
    };
    // Entering pushes enter and then inside in the same frame. The face point (0,0,10) is still
    // inside. Leave is pushed once at z 20 and nothing at z 30, and coming back in repeats enter
    // and inside.
    const Frame Frames[] = {
        {KaCVec3D(50, 0, 0), {}},          {KaCVec3D(5, 0, 0), {Enter, Inside}}, {KaCVec3D(0, 5, 0), {Inside}},
        {KaCVec3D(0, 0, 10), {Inside}},    {KaCVec3D(0, 0, 20), {Leave}},        {KaCVec3D(0, 0, 30), {}},
        {KaCVec3D(1, 1, 1), {Enter, Inside}},
    };
    int n = 0;
    for (const Frame &f : Frames)
        EXPECT_EQ(At(Area, f.Camera), f.Pushed) << "frame " << ++n;
}

TEST_F(KaCActionAreaTest, EmptyMessagesPushNothingButTheFlagStillFollows)
{
    // All three messages are NO_MESSAGE, so nothing is pushed, yet the inside flag still changes
    // on entering and leaving.
    WriteArea("quiet.AcAr", KaCVec3D(), "10", Message("NO_MESSAGE"), Message("NO_MESSAGE"), Message("NO_MESSAGE"));
    KaCActionArea Area;
    ASSERT_TRUE(Area.LoadFile("quiet.AcAr"));
    EXPECT_TRUE(At(Area, KaCVec3D(1, 1, 1)).empty());
    EXPECT_TRUE(Area.IsInside());
    EXPECT_TRUE(At(Area, KaCVec3D(100, 1, 1)).empty());
    EXPECT_FALSE(Area.IsInside());
}

// Without a camera position the camera counts as outside: an area it was in says goodbye.
TEST_F(KaCActionAreaTest, NoCameraPositionTestsOutside)
{
    WriteZone();
    KaCActionArea Area;
    ASSERT_TRUE(Area.LoadFile("zone.AcAr"));
    EXPECT_EQ(At(Area, KaCVec3D()), (std::vector<int>{MANAGER_OUTPUT_TURN_ON_GRID, MANAGER_OUTPUT_TOGGLE_FPS}));
    // With no camera position the area counts the camera as outside. Having been inside, it pushes
    // leave once, and the next Draw pushes nothing.
    SharedData->CameraPosition = nullptr;
    Area.Draw();
    EXPECT_EQ(MessageIds(), std::vector<int>{MANAGER_OUTPUT_TURN_OFF_GRID});
    Area.Draw();
    EXPECT_TRUE(MessageIds().empty());
}

TEST_F(KaCActionAreaTest, AReloadRereadsTheValuesButNotTheFlagAndAFailedOneChangesNothing)
{
    WriteArea("re.AcAr", KaCVec3D(), "10", Message("MANAGER_LOAD_LOAD", {"a.set"}), Message("NO_MESSAGE"),
              Message("NO_MESSAGE"));
    KaCActionArea Area;
    ASSERT_TRUE(Area.LoadFile("re.AcAr"));
    At(Area, KaCVec3D());
    ASSERT_TRUE(Area.IsInside());

    WriteArea("re.AcAr", KaCVec3D(), "20", Message("MANAGER_LOAD_LOAD", {"b.set"}), Message("NO_MESSAGE"),
              Message("KERNEL_QUIT"), "RENAMED");
    // The reload reads radius 20. At (15,0,0) the camera would be outside the old radius 10 and
    // push the new KERNEL_QUIT leave. Nothing is pushed, which shows the radius was reread while
    // the inside flag was kept.
    EXPECT_TRUE(Area.Reload());
    EXPECT_EQ(Area.GetName(), "RENAMED");
    EXPECT_EQ(Area.GetZone().GetRadius(), 20.0f);
    ASSERT_EQ(Area.GetEnterMessage().GetNumberParameter(), 1) << "a reread replaces the parameters";
    EXPECT_EQ(Area.GetEnterMessage().GetParameterNumberAsString(0), "b.set");
    EXPECT_TRUE(At(Area, KaCVec3D(15, 0, 0)).empty()) << "still inside: no second enter";

    // A position that does not parse throws KaCExpStringNotFound and a removed file throws
    // KaCExpFileNotFound. Both failures leave the name, radius, leave message and flag from the
    // last good load.
    Write("Data/Base/ActionArea/re.AcAr", "<Object name>BROKEN<#Object name>\n<Object type>335<#Object type>\n"
                                          "<Position>not a vector<#Position>\n");
    EXPECT_THROW(Area.Reload(), KaCExpStringNotFound);
    std::filesystem::remove(Folder.GetPath() / "Data/Base/ActionArea/re.AcAr");
    EXPECT_THROW(Area.Reload(), KaCExpFileNotFound);
    EXPECT_EQ(Area.GetName(), "RENAMED");
    EXPECT_EQ(Area.GetZone().GetRadius(), 20.0f);
    EXPECT_EQ(Area.GetLeaveMessage().GetId(), KERNEL_QUIT);
    EXPECT_TRUE(Area.IsInside());
}
