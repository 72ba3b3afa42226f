// Path animations: what a new one holds, the file and its extension rule, files that lie
// about their segment count, the log lines of no segment and of a resolution of 0, the
// frame-by-frame motion and turn of the first camera, the wrap to the first segment, and
// reloads that succeed or fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kaobjecttype.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagercamera.h"
#include "object/object3d/kacanimation.h"
#include "object/object3d/kaccamera.h"
#include "object/object3d/kacscenefixture.h"

using Kalvadan::KAOBJECT_ANIMATION;

namespace
{
// Curve points and angles come from float arithmetic, so they are compared to within 1e-3.
void ExpectNear(const KaCVec3D &Got, const KaCVec3D &Want, const std::string &Label)
{
    EXPECT_NEAR(Got.x, Want.x, 1e-3) << Label;
    EXPECT_NEAR(Got.y, Want.y, 1e-3) << Label;
    EXPECT_NEAR(Got.z, Want.z, 1e-3) << Label;
}
}

// The scene fixture provides the files, the camera manager and the log that these tests read.
typedef SceneFixture KaCAnimationTest;

TEST(KaCAnimation, StartsEmptyAtTheFirstSegmentWithTheDefaultCurve)
{
    const KaCAnimation Animation;
    EXPECT_EQ(Animation.GetType(), KAOBJECT_ANIMATION);
    EXPECT_EQ(Animation.GetName(), "KaCAnimation");
    EXPECT_EQ(Animation.GetId(), -1);
    EXPECT_EQ(Animation.GetCurveParameter(), 0.0f);
    EXPECT_EQ(Animation.GetCurrentSegment(), 0);
    EXPECT_TRUE(Animation.GetSegments().empty());

    const KaCAnimationSegment Segment;
    // The same default control points as the plain curve gizmo, so B(0.5) matches that gizmo's
    // test.
    ExpectNear(Segment.Curve.GetPoint(0.5f), KaCVec3D(25, 150, 287.5f), "the default curve's B(0.5)");
    ExpectNear(Segment.AngleOrigine, KaCVec3D(), "angle keys start at 0");
    ExpectNear(Segment.AngleEnd, KaCVec3D(), "angle keys start at 0");
}

TEST_F(KaCAnimationTest, ReadsItsSegmentsInFileOrderWithItsNameAndKind)
{
    SegmentKeys Second = Straight(1000, 0.5f);
    Second.AngleCtrl2 = KaCVec3D(7, 8, 9);
    // The count is written as text, and the last argument is the animation's name.
    WriteAnimation("two.anim", "2", {Straight(0, 0.25f), Second}, "TWO");
    KaCAnimation Animation;
    EXPECT_TRUE(Animation.LoadFile("two.anim"));
    EXPECT_EQ(Animation.GetName(), "TWO");
    EXPECT_EQ(Animation.GetType(), KAOBJECT_ANIMATION);
    EXPECT_EQ(Animation.GetFileName(), "../Data/Base/Animation/two.anim");
    ASSERT_EQ(Animation.GetSegments().size(), 2u);
    EXPECT_EQ(Animation.GetSegments()[0].Resolution, 0.25f);
    EXPECT_EQ(Animation.GetSegments()[1].Resolution, 0.5f);
    // A straight segment starting at 1000 ends at 1300, 300 further along x.
    ExpectNear(Animation.GetSegments()[1].Curve.P3, KaCVec3D(1300, 0, 0), "second segment's end");
    ExpectNear(Animation.GetSegments()[1].AngleCtrl2, KaCVec3D(7, 8, 9), "second segment's angle key");
}

// A name without a dot is looked up with ".spr" appended, even in the animation folder.
TEST_F(KaCAnimationTest, ANameWithoutADotIsLookedUpAsASpriteName)
{
    // "loop" has no dot, so ".spr" is added even though the folder holds animations.
    WriteAnimation("loop.spr", "1", {Straight(0, 0.25f)});
    WriteAnimation("loop.v2.anim", "1", {Straight(0, 0.25f)});
    struct Case
    {
        const char *Name;
        const char *Found;
    };
    const Case Cases[] = {
        {"loop", "../Data/Base/Animation/loop.spr"},
        {"loop.v2.anim", "../Data/Base/Animation/loop.v2.anim"},
    };
    for (const Case &c : Cases)
    {
        KaCAnimation Animation;
        EXPECT_TRUE(Animation.LoadFile(c.Name)) << c.Name;
        EXPECT_EQ(Animation.GetFileName(), c.Found) << c.Name;
    }
    KaCAnimation Missing;
    // "loop.v2" already has a dot, so nothing is added, and no file has that exact name.
    EXPECT_THROW(Missing.LoadFile("loop.v2"), KaCExpFileNotFound) << "a dotted name is taken as it is";
}

TEST_F(KaCAnimationTest, ACountTheFileCannotHoldChangesNothingAndANegativeOneMeansNone)
{
    WriteAnimation("good.anim", "1", {Straight(0, 0.25f)}, "GOOD");
    // This file claims 3 segments but holds 2; the load throws KaCExpFileReadError and leaves
    // GOOD's name, file and single segment in place.
    WriteAnimation("lies.anim", "3", {Straight(0, 0.5f), Straight(5, 0.5f)}, "LIES");
    WriteAnimation("negative.anim", "-4", {Straight(0, 0.5f)}, "NEGATIVE");

    KaCAnimation Animation;
    ASSERT_TRUE(Animation.LoadFile("good.anim"));
    EXPECT_THROW(Animation.LoadFile("lies.anim"), KaCExpFileReadError);
    EXPECT_EQ(Animation.GetName(), "GOOD");
    EXPECT_EQ(Animation.GetFileName(), "../Data/Base/Animation/good.anim");
    ASSERT_EQ(Animation.GetSegments().size(), 1u);
    EXPECT_EQ(Animation.GetSegments()[0].Resolution, 0.25f);

    KaCAnimation Negative;
    // A negative count loads with no segments and no error.
    EXPECT_TRUE(Negative.LoadFile("negative.anim"));
    EXPECT_EQ(Negative.GetName(), "NEGATIVE");
    EXPECT_TRUE(Negative.GetSegments().empty());
}

// No segment, or a segment that never advances, loads as it is with one line each naming
// the file; a reload reads them again.
TEST_F(KaCAnimationTest, NoSegmentOrAStillSegmentIsLoggedWithTheFile)
{
    const std::string Folder = "../Data/Base/Animation/";
    struct Case
    {
        const char *Name;
        const char *Count;
        std::vector<SegmentKeys> Segments;
        std::vector<std::string> Lines;
    };
    // Each % is replaced by the file's path. Segment numbers in the messages start at 1, so the
    // second and third entries are reported as segments 2 and 3.
    const Case Cases[] = {
        {"none.anim", "0", {}, {"Number Line 0 in %: no segment, the animation moves no camera"}},
        {"negative.anim", "-2", {}, {"Number Line -2 in %: no segment, the animation moves no camera"}},
        {"still.anim",
         "3",
         {Straight(0, 0.25f), Straight(5, 0.0f), Straight(9, 0.0f)},
         {"Resolution 0 in segment 2 of %: the camera stays at that segment's origin for good",
          "Resolution 0 in segment 3 of %: the camera stays at that segment's origin for good"}},
        {"moving.anim", "1", {Straight(0, 0.25f)}, {}},
    };
    for (const Case &c : Cases)
    {
        WriteAnimation(c.Name, c.Count, c.Segments);
        std::vector<std::string> Expected;
        for (std::string Line : c.Lines)
            Expected.push_back("KaCAnimation::LoadFile " + Line.replace(Line.find('%'), 1, Folder + c.Name));
        KaCAnimation Animation;
        for (const bool Reload : {false, true})
        {
            // Only lines logged after this point and starting with "KaCAnimation::" are compared;
            // rfind at 0 is a prefix test.
            const size_t Before = LogLines().size();
            EXPECT_TRUE(Reload ? Animation.Reload() : Animation.LoadFile(c.Name)) << c.Name;
            const std::vector<std::string> All = LogLines();
            std::vector<std::string> Added;
            std::copy_if(All.begin() + static_cast<long>(Before), All.end(), std::back_inserter(Added),
                         [](const std::string &Line) { return Line.rfind("KaCAnimation::", 0) == 0; });
            EXPECT_EQ(Added, Expected) << c.Name << (Reload ? " reloaded" : "");
        }
    }
}

// The frame that snaps to the origin advances t without moving along the curve, so B(0.25)
// is never shown; the frame in which t passes 1 shows B(1.25) and hands on.
TEST_F(KaCAnimationTest, ACameraVisitsTheCurveAtEachStepOfTheResolutionThenTheNextSegment)
{
    WriteAnimation("path.anim", "2", {Straight(0, 0.25f), Straight(1000, 0.25f)});
    KaCAnimation Animation;
    ASSERT_TRUE(Animation.LoadFile("path.anim"));
    struct Frame
    {
        float x;
        float t;
        int Segment;
    };
    // If t is 0, the frame snaps the camera to the origin and sets t to the resolution. Otherwise
    // t grows by the resolution and the camera goes to B(t). Once t goes past 1 (at 1.25, not at
    // 1.0), t drops to 0 and the next segment follows, with segment 0 after the last.
    const Frame Frames[] = {
        {0, 0.25f, 0},    {150, 0.5f, 0},    {225, 0.75f, 0}, {300, 1.0f, 0},
        {375, 0.0f, 1},   {1000, 0.25f, 1},  {1150, 0.5f, 1}, {1225, 0.75f, 1},
        {1300, 1.0f, 1},  {1375, 0.0f, 0},   {0, 0.25f, 0},
    };
    int n = 0;
    for (const Frame &f : Frames)
    {
        Animation.Step();
        const std::string Label = "frame " + std::to_string(++n);
        ExpectNear(CameraAt(), KaCVec3D(f.x, 0, 0), Label);
        EXPECT_FLOAT_EQ(Animation.GetCurveParameter(), f.t) << Label;
        EXPECT_EQ(Animation.GetCurrentSegment(), f.Segment) << Label << ": after the last comes segment 0";
    }
}

TEST_F(KaCAnimationTest, TheCameraTurnsByAThirdOfTheKeyDifferencePerFrame)
{
    // With resolution 0.01 the first third of t takes 33 frames. Pitch moves by (30 - 0) * 3 *
    // 0.01 = 0.9 and heading by 60 * 3 * 0.01 = 1.8 per frame, about the whole key difference over
    // that third.
    SegmentKeys Turning = Straight(0, 0.01f);
    Turning.AngleOrigine = KaCVec3D(0, 0, 0);
    Turning.AngleCtrl1 = KaCVec3D(30, 60, 0);
    Turning.AngleCtrl2 = KaCVec3D(30, 60, 0);
    Turning.AngleEnd = KaCVec3D(-30, 0, 0);
    WriteAnimation("turn.anim", "1", {Turning});
    KaCAnimation Animation;
    ASSERT_TRUE(Animation.LoadFile("turn.anim"));

    Animation.Step();
    EXPECT_EQ(Camera->Pitch, 0.0f) << "the snapping frame sets the origin's angles";
    EXPECT_EQ(Camera->Heading, 0.0f);
    // Stops one step before t reaches 0.33, so every checked step stays inside the first third.
    for (int Frame = 2; Animation.GetCurveParameter() + 0.01f < 0.33f; ++Frame)
    {
        const float Pitch = Camera->Pitch;
        const float Heading = Camera->Heading;
        Animation.Step();
        EXPECT_NEAR(Camera->Pitch - Pitch, 0.9f, 1e-4) << "frame " << Frame;
        EXPECT_NEAR(Camera->Heading - Heading, 1.8f, 1e-4) << "frame " << Frame;
    }
    while (Animation.GetCurveParameter() < 0.7f)
        Animation.Step();
    const float Pitch = Camera->Pitch;
    Animation.Step();
    // In the last third pitch moves toward the end key: (-30 - 30) * 3 * 0.01 = -1.8.
    EXPECT_NEAR(Camera->Pitch - Pitch, -1.8f, 1e-4) << "the last third turns toward the end key";
}

// The cameras' own change operations limit each step and wrap the angles; the animation
// writes past both.
TEST_F(KaCAnimationTest, AnglesAreWrittenAsTheyAreNotThroughTheCamerasLimits)
{
    SegmentKeys Far = Straight(0, 0.5f);
    Far.AngleOrigine = KaCVec3D(400, -500, 0);
    WriteAnimation("far.anim", "1", {Far});
    KaCAnimation Animation;
    ASSERT_TRUE(Animation.LoadFile("far.anim"));
    Animation.Step();
    // The snapping frame writes the origin's 400 and -500 unchanged.
    EXPECT_EQ(Camera->Pitch, 400.0f);
    EXPECT_EQ(Camera->Heading, -500.0f);
}

TEST_F(KaCAnimationTest, WithoutSegmentsOrWithoutACameraTheStepDoesNothing)
{
    WriteAnimation("none.anim", "0", {});
    WriteAnimation("one.anim", "1", {Straight(500, 0.25f)});
    const KaCVec3D Start = CameraAt();

    KaCAnimation Empty;
    ASSERT_TRUE(Empty.LoadFile("none.anim"));
    EXPECT_NO_THROW(Empty.Step());
    ExpectNear(CameraAt(), Start, "no segment: the camera stays");

    KaCAnimation One;
    ASSERT_TRUE(One.LoadFile("one.anim"));
    // A null camera manager, then a manager holding no cameras: neither Step throws, and neither
    // advances t.
    ManagerTable[MANAGER_CAMERA] = nullptr;
    EXPECT_NO_THROW(One.Step());
    KaCManagerCamera NoCameras;
    NoCameras.KaCManagerObject<KaCCamera *>::Init();
    ManagerTable[MANAGER_CAMERA] = &NoCameras;
    EXPECT_NO_THROW(One.Step());
    // The fixture's manager is put back before CameraAt reads the camera.
    ManagerTable[MANAGER_CAMERA] = Cameras.get();
    EXPECT_EQ(One.GetCurveParameter(), 0.0f) << "nothing was stepped";
    ExpectNear(CameraAt(), Start, "no camera: nothing moves");
}

TEST_F(KaCAnimationTest, AReloadStartsOverAndAFailedOneKeepsWhatWasThere)
{
    WriteAnimation("re.anim", "2", {Straight(0, 0.25f), Straight(1000, 0.25f)});
    KaCAnimation Animation;
    ASSERT_TRUE(Animation.LoadFile("re.anim"));
    // Frame 5 hands on to segment 1 and frame 6 snaps to its origin.
    for (int i = 0; i < 6; ++i)
        Animation.Step();
    ASSERT_EQ(Animation.GetCurrentSegment(), 1);

    WriteAnimation("re.anim", "1", {Straight(2000, 0.5f)}, "RELOADED");
    // A successful reload resets t and the segment to 0, so the next Step snaps to the new origin
    // at 2000.
    EXPECT_TRUE(Animation.Reload());
    EXPECT_EQ(Animation.GetCurveParameter(), 0.0f);
    EXPECT_EQ(Animation.GetCurrentSegment(), 0);
    EXPECT_EQ(Animation.GetName(), "RELOADED");
    ASSERT_EQ(Animation.GetSegments().size(), 1u);
    Animation.Step();
    ExpectNear(CameraAt(), KaCVec3D(2000, 0, 0), "the reread segment");

    // The claimed count of 5 fails as a read error, then the removed file fails as not found. The
    // name, the one segment and t = 0.5 from the last good load and its single step remain.
    WriteAnimation("re.anim", "5", {Straight(0, 0.1f)}, "LIES");
    EXPECT_THROW(Animation.Reload(), KaCExpFileReadError);
    std::filesystem::remove(Folder.GetPath() / "Data/Base/Animation/re.anim");
    EXPECT_THROW(Animation.Reload(), KaCExpFileNotFound);
    EXPECT_EQ(Animation.GetName(), "RELOADED");
    ASSERT_EQ(Animation.GetSegments().size(), 1u) << "the segments stay";
    EXPECT_EQ(Animation.GetCurveParameter(), 0.5f) << "and so does the place on them";
    EXPECT_NO_THROW(Animation.Step());
}
