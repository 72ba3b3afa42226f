// The sky base and what every sky kind's draw shares: lighting off, white, the matrix
// pushed and popped, and the sky moved to the current camera's position only with camera
// centre.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/kacmessage.h"
#include "common/kaobjecttype.h"
#include "object/object3d/kacskyfixture.h"
#include "object/object3d/kacsky.h"
#include "object/object3d/kacskybox.h"
#include "object/object3d/kacskydome.h"
#include "object/object3d/kacskyplane.h"

namespace
{
struct Bounds
{
    KaCVec3D Low{1e9f, 1e9f, 1e9f};
    KaCVec3D High{-1e9f, -1e9f, -1e9f};
};

Bounds CornerBounds(const std::vector<SkyPolygon> &Polygons)
{
    Bounds b;
    for (const SkyPolygon &Polygon : Polygons)
        for (const SkyCorner &c : Polygon)
        {
            b.Low = KaCVec3D(std::min(b.Low.x, c.World.x), std::min(b.Low.y, c.World.y), std::min(b.Low.z, c.World.z));
            b.High =
                KaCVec3D(std::max(b.High.x, c.World.x), std::max(b.High.y, c.World.y), std::max(b.High.z, c.World.z));
        }
    return b;
}

void ExpectNear(const KaCVec3D &Actual, const KaCVec3D &Expected, const std::string &Label)
{
    EXPECT_NEAR(Actual.x, Expected.x, 0.05f) << Label;
    EXPECT_NEAR(Actual.y, Expected.y, 0.05f) << Label;
    EXPECT_NEAR(Actual.z, Expected.z, 0.05f) << Label;
}
}

class KaCSkyTest : public SkyFixture
{
protected:
    // One sky of each kind, 10 units in size, with the given camera centre flag. The
    // plane is 4 units up; its water is drawn at -5 in the world.
    std::unique_ptr<KaCSky> MakeSky(Kalvadan::KaObject Kind, bool Center)
    {
        const std::string Flag = Center ? "1" : "0";
        if (Kind == Kalvadan::KAOBJECT_3D_SKY_BOX)
        {
            WriteSky("s.skyb", {{"Object name", "s"}, {"Object type", "332"}, {"Size", "10"}, {"Camera center", Flag}});
            return std::unique_ptr<KaCSky>(new KaCSkyBox("s"));
        }
        if (Kind == Kalvadan::KAOBJECT_3D_SKY_DOME)
        {
            WriteSky("s.skyd", {{"Object name", "s"}, {"Object type", "334"}, {"Size", "10"}, {"Camera center", Flag}});
            return std::unique_ptr<KaCSky>(new KaCSkyDome("s"));
        }
        WriteSky("s.skyp", {{"Object name", "s"},
                            {"Object type", "333"},
                            {"Size", "10"},
                            {"Height", "4"},
                            {"Camera center", Flag}});
        return std::unique_ptr<KaCSky>(new KaCSkyPlane("s"));
    }
};

TEST_F(KaCSkyTest, TheBaseIsAnUnnamedSkyThatReadsWritesAndDrawsNothing)
{
    KaCSky Sky;
    EXPECT_EQ(Sky.GetName(), "KaCSky");
    EXPECT_EQ(Sky.GetType(), Kalvadan::KAOBJECT_3D_SKY);
    EXPECT_EQ(Sky.GetId(), -1);
    EXPECT_TRUE(Sky.GetCameraCenter());
    EXPECT_EQ(Sky.GetPosition(), nullptr);
    EXPECT_TRUE(Sky.LoadFile("missing.skyb"));
    EXPECT_TRUE(Sky.SaveFile("written.skyb"));
    EXPECT_FALSE(std::filesystem::exists("written.skyb"));
    EXPECT_TRUE(Sky.Reload());
    EXPECT_TRUE(CaptureSkyPolygons(50.0f, [&] { Sky.Draw(); }).empty());
}

// The box and the dome stand around the camera with camera centre and around the origin
// without; the plane's sky quad follows the camera the same way, its water never does.
TEST_F(KaCSkyTest, EveryKindFollowsTheCameraOnlyWithCameraCentre)
{
    struct Case
    {
        Kalvadan::KaObject Kind;
        bool Center;
        KaCVec3D Low, High;
    };
    const float Ring = 10.0f * std::sin(84.0f * 3.14159265f / 180.0f);
    const float RingHeight = 10.0f * std::cos(84.0f * 3.14159265f / 180.0f);
    const Case Cases[] = {
        {Kalvadan::KAOBJECT_3D_SKY_BOX, true, {-7, -6, -15}, {13, 14, 5}},
        {Kalvadan::KAOBJECT_3D_SKY_BOX, false, {-10, -10, -10}, {10, 10, 10}},
        // The dome's widest and lowest ring stands 84 degrees from its top.
        {Kalvadan::KAOBJECT_3D_SKY_DOME, true, {3 - Ring, 4 + RingHeight, -5 - Ring}, {3 + Ring, 14, -5 + Ring}},
        {Kalvadan::KAOBJECT_3D_SKY_DOME, false, {-Ring, RingHeight, -Ring}, {Ring, 10, Ring}},
        // Water at y = -5 spans -10..10; the sky quad at height 4 moves with the camera.
        {Kalvadan::KAOBJECT_3D_SKY_PLANE, true, {-10, -5, -15}, {13, 8, 10}},
        {Kalvadan::KAOBJECT_3D_SKY_PLANE, false, {-10, -5, -10}, {10, 4, 10}},
    };
    SkyCameras Cameras;
    Cameras.MoveCurrent(KaCVec3D(3, 4, -5));
    for (const Case &c : Cases)
    {
        const std::string Label = Kalvadan::GetObjectTypeName(c.Kind) + (c.Center ? " centred" : " fixed");
        std::unique_ptr<KaCSky> Sky = MakeSky(c.Kind, c.Center);
        const Bounds b = CornerBounds(CaptureSkyPolygons(50.0f, [&] { Sky->Draw(); }));
        ExpectNear(b.Low, c.Low, Label + " low");
        ExpectNear(b.High, c.High, Label + " high");
    }
}

// The position stored at start-up is not the one a sky follows.
TEST_F(KaCSkyTest, WithoutACurrentCameraTheSkyStaysAtTheOrigin)
{
    KaCVec3D Stored(7, 8, 9);
    SharedData->CameraPosition = &Stored;
    std::unique_ptr<KaCSky> Sky = MakeSky(Kalvadan::KAOBJECT_3D_SKY_BOX, true);
    const Bounds b = CornerBounds(CaptureSkyPolygons(50.0f, [&] { Sky->Draw(); }));
    SharedData->CameraPosition = nullptr;
    ExpectNear(b.Low, KaCVec3D(-10, -10, -10), "low");
    ExpectNear(b.High, KaCVec3D(10, 10, 10), "high");
}

// Switching cameras moves the sky to the new current one, however far it stands from
// FREECAM_1, whose position the shared data keeps for the action areas and the map.
TEST_F(KaCSkyTest, TheSkyStandsAroundWhicheverCameraIsCurrent)
{
    struct Case
    {
        const char *Label;
        int NextSteps;
        KaCVec3D Centre;
    };
    const Case Cases[] = {
        {"FREECAM_1", 0, {26, 23, 49}},
        {"FREECAM_2", 1, {279, 104, -22}},
        {"GAME_CAM", 2, {200, 100, 390}},
        {"FREECAM_1 again", 4, {26, 23, 49}},
    };
    SkyCameras Cameras;
    const KaCVec3D *const Stored = SharedData->CameraPosition;
    ASSERT_EQ(Stored, Cameras.Manager().GetCurrentObject()->GetPosition());
    const auto Next = [&] {
        KaCMessage Message(MANAGER_CAMERA_NEXT_CAMERA);
        Cameras.Manager().InputMessage(&Message);
    };
    std::unique_ptr<KaCSky> Sky = MakeSky(Kalvadan::KAOBJECT_3D_SKY_BOX, true);
    for (const Case &c : Cases)
    {
        Cameras.Manager().SetCurrentObject(Cameras.Manager().GetFirstObject()->GetId());
        for (int Step = 0; Step < c.NextSteps; ++Step)
            Next();
        const Bounds b = CornerBounds(CaptureSkyPolygons(500.0f, [&] { Sky->Draw(); }));
        ExpectNear(b.Low, c.Centre - KaCVec3D(10, 10, 10), std::string(c.Label) + " low");
        ExpectNear(b.High, c.Centre + KaCVec3D(10, 10, 10), std::string(c.Label) + " high");
        EXPECT_EQ(SharedData->CameraPosition, Stored) << c.Label;
    }

    // FREECAM_2 10,000 units from FREECAM_1 still has the sky around it.
    Next();
    Cameras.MoveCurrent(KaCVec3D(10026, 23, 49));
    const Bounds Far = CornerBounds(CaptureSkyPolygons(12000.0f, [&] { Sky->Draw(); }));
    EXPECT_NEAR(Far.Low.x, 10016, 1.0f);
    EXPECT_NEAR(Far.High.x, 10036, 1.0f);
    EXPECT_NEAR(Stored->x, 26, 1e-4f) << "FREECAM_1 stays where it was";
}

// Lighting stays off afterwards; the colour the sky set stays too; no matrix is left.
TEST_F(KaCSkyTest, EveryKindDrawsUnlitAndWhiteAndLeavesTheMatrixStackAsItWas)
{
    SkyCameras Cameras;
    Cameras.MoveCurrent(KaCVec3D(1, 2, 3));
    for (Kalvadan::KaObject Kind :
         {Kalvadan::KAOBJECT_3D_SKY_BOX, Kalvadan::KAOBJECT_3D_SKY_DOME, Kalvadan::KAOBJECT_3D_SKY_PLANE})
    {
        const std::string Label = Kalvadan::GetObjectTypeName(Kind);
        std::unique_ptr<KaCSky> Sky = MakeSky(Kind, true);
        ResetSkyGL();
        const GLint Depth = ModelviewDepth();
        float Before[16], After[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, Before);
        const std::vector<SkyPolygon> Polygons = CaptureSkyPolygons(50.0f, [&] { Sky->Draw(); });
        glGetFloatv(GL_MODELVIEW_MATRIX, After);
        ASSERT_FALSE(Polygons.empty()) << Label;
        for (const SkyPolygon &Polygon : Polygons)
            for (const SkyCorner &Corner : Polygon)
                for (int k = 0; k < 4; ++k)
                    ASSERT_FLOAT_EQ(Corner.Color[k], 1.0f) << Label;
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING)) << Label;
        EXPECT_EQ(ModelviewDepth(), Depth) << Label;
        EXPECT_TRUE(std::equal(Before, Before + 16, After)) << Label;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << Label;
    }
}
