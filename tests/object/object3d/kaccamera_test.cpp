// The cameras: the zoom and clip limits, the bounded and wrapped angle changes, and
// each kind's view read back from OpenGL: direction, up, target and position; the
// orbiting camera around the entity manager's current entity.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <memory>
#include <string>

#include "common/kaobjecttype.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerentity.h"
#include "math/kacvec3d.h"
#include "object/object3d/kaccamera.h"
#include "object/object3d/kaccamerafirst.h"
#include "object/object3d/kaccameraflight.h"
#include "object/object3d/kaccamerafree.h"
#include "object/object3d/kaccameratarget.h"
#include "object/object3d/kaccamerathird.h"
#include "object/object3d/kacentity.h"
#include "object/object3d/kacglcontext.h"
#include "support/datapackfixture.h"

using Kalvadan::KaObject;

namespace
{
// Absolute per-component tolerance for the view tests, whose expected values are exact in theory;
// the orbit test passes a looser 1e-3 instead.
const float Tolerance = 1e-5f;

// Each component is checked on its own and tagged with Label, so a failing row of a case table
// names itself and its vector.
void ExpectVec(const KaCVec3D &Actual, const KaCVec3D &Expected, const std::string &Label, float Within = Tolerance)
{
    EXPECT_NEAR(Actual.x, Expected.x, Within) << Label;
    EXPECT_NEAR(Actual.y, Expected.y, Within) << Label;
    EXPECT_NEAR(Actual.z, Expected.z, Within) << Label;
}

// Builds the failure label for the angle tables; the heading argument is 0 where a table has no
// heading column.
std::string Degrees(float Pitch, float Heading, float Change)
{
    return "pitch " + std::to_string(Pitch) + " heading " + std::to_string(Heading) + " change " +
           std::to_string(Change);
}

// Row r of the modelview's rotation part (column-major storage).
KaCVec3D ModelviewRow(int r)
{
    // OpenGL stores the matrix column-major, so element (row r, column c) sits at m[4c + r];
    // reading m[r], m[4 + r] and m[8 + r] walks row r of the 3x3 rotation part.
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    return KaCVec3D(m[r], m[4 + r], m[8 + r]);
}

KaCVec3D ModelviewTranslation()
{
    // The fourth column, m[12] to m[14], is the translation; with an identity rotation it is minus
    // the eye, e.g. (-5, -6, -7) for an eye at (5, 6, 7).
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    return KaCVec3D(m[12], m[13], m[14]);
}

// Point in the space the modelview matrix leads to.
KaCVec3D ToViewSpace(const KaCVec3D &Point)
{
    // Applies rotation and translation with w = 1; only the modelview is read, so the result is in
    // eye space, before any projection.
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    return KaCVec3D(m[0] * Point.x + m[4] * Point.y + m[8] * Point.z + m[12],
                    m[1] * Point.x + m[5] * Point.y + m[9] * Point.z + m[13],
                    m[2] * Point.x + m[6] * Point.y + m[10] * Point.z + m[14]);
}

// Fixture for tests that read the view back from OpenGL; an ASSERT failing in SetUp means gtest
// never runs the test body.
class KaCCameraViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SharedGLContext());
        ResetGLState();
    }
};

// An entity manager in its slot whose current entity is Ship, for the orbiting camera.
class KaCCameraOrbitTest : public DataPackFixture
{
protected:
    // The base data pack comes up first, then the GL context; the entity manager is initialised
    // before the entity is added, and Ship is made current last.
    void SetUp() override
    {
        DataPackFixture::SetUp();
        ASSERT_TRUE(SharedGLContext());
        ResetGLState();
        // The slot's previous value is kept so TearDown can put it back; the axes test asserts
        // that this slot is null.
        SavedEntities = ManagerTable[MANAGER_ENTITY];
        Entities.reset(new KaCManagerEntity());
        Entities->Init();
        // The table only holds the raw pointer; the fixture's unique_ptr keeps ownership.
        ManagerTable[MANAGER_ENTITY] = Entities.get();
        Ship.reset(new KaCEntity());
        Ship->SetName("Ship");
        Entities->Add(Ship.get());
        // If Ship cannot be made current, setup stops here and the orbit test body never runs.
        ASSERT_TRUE(Entities->SetCurrentObject(Ship->GetId()));
    }

    // Teardown runs in reverse: entity, then manager, then the table slot, then the base fixture.
    void TearDown() override
    {
        // The entity goes while the id manager that recorded it is still there.
        Ship.reset();
        Entities.reset();
        ManagerTable[MANAGER_ENTITY] = SavedEntities;
        DataPackFixture::TearDown();
    }

    // Owned here and installed in the manager table for the duration of one test.
    std::unique_ptr<KaCManagerEntity> Entities;
    std::unique_ptr<KaCEntity> Ship;
    // The slot's value before SetUp, restored in TearDown.
    KaCManager *SavedEntities = nullptr;
};
}

// All six kinds are checked through a base-class pointer, so the shared defaults come from the
// base constructor as each kind leaves them.
TEST(KaCCameraTest, EachKindHasItsNameKindAndTheCameraDefaults)
{
    struct Case
    {
        std::unique_ptr<KaCCamera> Camera;
        const char *Name;
        KaObject Kind;
    };
    Case Cases[] = {
        {std::unique_ptr<KaCCamera>(new KaCCamera()), "KaCCamera", Kalvadan::KAOBJECT_3D_CAMERA},
        {std::unique_ptr<KaCCamera>(new KaCCameraFree()), "KaCCameraFree", Kalvadan::KAOBJECT_3D_CAMERA_FREE},
        {std::unique_ptr<KaCCamera>(new KaCCameraFirst()), "KaCCameraFirst", Kalvadan::KAOBJECT_3D_CAMERA_FIRST},
        {std::unique_ptr<KaCCamera>(new KaCCameraFlight()), "KaCCameraFlight", Kalvadan::KAOBJECT_3D_CAMERA_FLIGHT},
        {std::unique_ptr<KaCCamera>(new KaCCameraTarget()), "KaCCameraTarget", Kalvadan::KAOBJECT_3D_CAMERA_TARGET},
        {std::unique_ptr<KaCCamera>(new KaCCameraThird()), "KaCCameraThird", Kalvadan::KAOBJECT_3D_CAMERA_THIRD},
    };
    for (const Case &c : Cases)
    {
        const KaCCamera &Camera = *c.Camera;
        EXPECT_EQ(Camera.GetName(), c.Name);
        EXPECT_EQ(Camera.GetType(), c.Kind) << c.Name;
        // A freshly built camera reports id -1.
        EXPECT_EQ(Camera.GetId(), -1) << c.Name;
        EXPECT_EQ(Camera.GetZoom(), 45.0f) << c.Name;
        EXPECT_EQ(Camera.GetZoomDefault(), 45.0f) << c.Name;
        EXPECT_EQ(Camera.GetClipNear(), 1.0f) << c.Name;
        EXPECT_EQ(Camera.GetClipFar(), 20000.0f) << c.Name;
        EXPECT_EQ(Camera.AttachedObject, nullptr) << c.Name;
        EXPECT_EQ(Camera.MaxPitchStep, 5.0f) << c.Name;
        EXPECT_EQ(Camera.MaxHeadingStep, 5.0f) << c.Name;
        EXPECT_EQ(Camera.MaxSpeedStep, 0.0f) << c.Name;
        EXPECT_EQ(Camera.Heading, 0.0f) << c.Name;
        EXPECT_EQ(Camera.Pitch, 0.0f) << c.Name;
        EXPECT_EQ(Camera.Speed, 0.0f) << c.Name;
        // No position vector exists until SetPosition; the view tests call it before using a
        // camera.
        EXPECT_EQ(Camera.GetPosition(), nullptr) << c.Name;
    }
    // Defaults only the first-person and orbiting kinds have.
    EXPECT_EQ(KaCCameraFirst().EyeHeight, 17.0f);
    EXPECT_EQ(KaCCameraTarget().OrbitDistance, 50.0f);
    EXPECT_EQ(KaCCameraTarget().OrbitAngle, 0.0f);
}

// The change is clamped to MaxPitchStep (5) before it is added, and the sum wraps only when
// strictly past a full turn.
TEST(KaCCameraTest, ChangePitchIsBoundedByItsStepAndWrapsPastAFullTurn)
{
    struct Case
    {
        float Pitch;
        float Change;
        float Expected;
    };
    // 0 - 12 clamps to -5; 358 + 4 = 362 wraps to 2; 357 + 3 = 360 stays 360; the negative side
    // mirrors this; 10 - 4.5 keeps the fraction.
    const Case Cases[] = {
        {0, 3, 3},       {0, 5, 5},       {0, -12, -5},    {0, 12, 5},     {0, 0, 0},
        {358, 4, 2},     {357, 3, 360},   {-358, -4, -2},  {-357, -3, -360}, {10, -4.5f, 5.5f},
    };
    for (const Case &c : Cases)
    {
        KaCCamera Camera;
        Camera.Pitch = c.Pitch;
        Camera.ChangePitch(c.Change);
        EXPECT_FLOAT_EQ(Camera.Pitch, c.Expected) << Degrees(c.Pitch, 0, c.Change);
    }
}

// While the pitch is strictly between 90 and 270, or -90 and -270, the heading change is negated;
// the step clamp and the wrap then apply as for pitch.
TEST(KaCCameraTest, ChangeHeadingTurnsTheOtherWayUpsideDown)
{
    struct Case
    {
        float Pitch;
        float Heading;
        float Change;
        float Expected;
    };
    // Pitch 100 or 269 negates +2 to -2, but 90 and 270 do not. With pitch 100, +12 clamps to 5
    // and flips to -5. 359 + 3 wraps to 2, while 355 + 5 stays 360.
    const Case Cases[] = {
        {0, 0, 2, 2},       {100, 0, 2, -2},     {90, 0, 2, 2},       {270, 0, 2, 2},
        {269, 0, 2, -2},    {-100, 0, 2, -2},    {-90, 0, 2, 2},      {-270, 0, 2, 2},
        {100, 0, 12, -5},   {100, 0, -12, 5},    {0, 0, -12, -5},     {0, 359, 3, 2},
        {0, -359, -3, -2},  {0, 355, 5, 360},
    };
    for (const Case &c : Cases)
    {
        KaCCamera Camera;
        Camera.Pitch = c.Pitch;
        Camera.Heading = c.Heading;
        Camera.ChangeHeading(c.Change);
        EXPECT_FLOAT_EQ(Camera.Heading, c.Expected) << Degrees(c.Pitch, c.Heading, c.Change);
        // Changing the heading leaves the pitch untouched.
        EXPECT_FLOAT_EQ(Camera.Pitch, c.Pitch);
    }
}

// Speed starts at 0, so it ends equal to the change clamped to plus or minus MaxSpeedStep; a step
// of 0, the default, blocks any change.
TEST(KaCCameraTest, ChangeVelocityIsBoundedByTheSpeedStep)
{
    struct Case
    {
        float MaxStep;
        float Change;
        float Expected;
    };
    // With step 1, 3 becomes 1 and -3 becomes -1; 1 passes as it is, so the bound is inclusive.
    const Case Cases[] = {
        {0, 0.5f, 0}, {0, -3, 0}, {1, 0.5f, 0.5f}, {1, 3, 1}, {1, -3, -1}, {1, 1, 1}, {1, -0.25f, -0.25f},
    };
    for (const Case &c : Cases)
    {
        KaCCamera Camera;
        Camera.MaxSpeedStep = c.MaxStep;
        Camera.ChangeVelocity(c.Change);
        EXPECT_FLOAT_EQ(Camera.Speed, c.Expected) << c.MaxStep << " " << c.Change;
    }
}

// Zoom results are held one unit inside the limits: the default floor is 2 and the ceiling 99.
// Moved limits behave alike: minimum 40 gives 41, maximum 50 gives 49.
TEST(KaCCameraTest, ZoomStaysInsideItsLimits)
{
    struct Case
    {
        const char *Label;
        float Start;
        void (*Operation)(KaCCamera &);
        float Expected;
    };
    // SetZoom(80) leaves the current zoom at 45, while ResetZoom returns it to the default.
    const Case Cases[] = {
        {"in at 2 lands one above the minimum", 2, [](KaCCamera &c) { c.ZoomIn(); }, 2},
        {"in twice at 2", 2, [](KaCCamera &c) { c.ZoomIn(); c.ZoomIn(); }, 2},
        {"in at 45", 45, [](KaCCamera &c) { c.ZoomIn(); }, 44},
        {"in by 10", 45, [](KaCCamera &c) { c.ZoomIn(10); }, 35},
        {"in by 50", 45, [](KaCCamera &c) { c.ZoomIn(50); }, 2},
        {"out at 99", 99, [](KaCCamera &c) { c.ZoomOut(); }, 99},
        {"out at 45", 45, [](KaCCamera &c) { c.ZoomOut(); }, 46},
        {"out by 60", 45, [](KaCCamera &c) { c.ZoomOut(60); }, 99},
        {"set stores nothing", 45, [](KaCCamera &c) { c.SetZoom(80); }, 45},
        {"reset restores the default", 60, [](KaCCamera &c) { c.ResetZoom(); }, 45},
        {"lower limit moved", 45, [](KaCCamera &c) { c.SetZoomMin(40); c.ZoomIn(10); }, 41},
        {"upper limit moved", 45, [](KaCCamera &c) { c.SetZoomMax(50); c.ZoomOut(10); }, 49},
    };
    for (const Case &c : Cases)
    {
        KaCCamera Camera;
        // ZoomOut with a negative amount zooms in, so one call reaches any start: 2 - 45 = -43.
        // The ASSERT ends the whole test if a start is not reached.
        Camera.ZoomOut(c.Start - Camera.GetZoom());
        ASSERT_FLOAT_EQ(Camera.GetZoom(), c.Start) << c.Label;
        c.Operation(Camera);
        EXPECT_FLOAT_EQ(Camera.GetZoom(), c.Expected) << c.Label;
    }
}

// A default zoom must lie strictly between the limits, and the far clip plane must stay at least
// one unit beyond the near one.
TEST(KaCCameraTest, TheDefaultZoomAndTheClipPlanesKeepTheirOrder)
{
    struct Case
    {
        float Value;
        float ZoomDefault;
    };
    // 100 and 1, the limits themselves, are refused and 45 is kept; 99.5 and 1.5 are taken and
    // ResetZoom then uses them.
    const Case Defaults[] = {{100, 45}, {1, 45}, {99.5f, 99.5f}, {1.5f, 1.5f}};
    for (const Case &c : Defaults)
    {
        KaCCamera Camera;
        Camera.SetZoomDefault(c.Value);
        EXPECT_FLOAT_EQ(Camera.GetZoomDefault(), c.ZoomDefault) << c.Value;
        Camera.ResetZoom();
        EXPECT_FLOAT_EQ(Camera.GetZoom(), c.ZoomDefault) << c.Value;
    }

    KaCCamera Camera;
    // Far 0.5 against near 1 is raised to near + 1 = 2.
    Camera.SetClipFar(0.5f);
    EXPECT_FLOAT_EQ(Camera.GetClipFar(), 2.0f);
    Camera.SetClipFar(20000.0f);
    // Far is put back to 20000 first, so near 30000 is cut to far - 1 = 19999.
    Camera.SetClipNear(30000.0f);
    EXPECT_FLOAT_EQ(Camera.GetClipNear(), 19999.0f);
    // Near is restored before far 500 is set, so neither limit interferes with it.
    Camera.SetClipNear(1.0f);
    Camera.SetClipFar(500.0f);
    EXPECT_FLOAT_EQ(Camera.GetClipFar(), 500.0f);
    EXPECT_FLOAT_EQ(Camera.GetClipNear(), 1.0f);
}

// SetView stores the three vectors as given and flags the camera as moved.
TEST(KaCCameraTest, SetViewSetsPositionTargetAndUp)
{
    KaCCamera Camera;
    Camera.SetView(KaCVec3D(1, 2, 3), KaCVec3D(4, 5, 6), KaCVec3D(0, 1, 0));
    ExpectVec(Camera.GetPositionValue(), KaCVec3D(1, 2, 3), "position");
    ExpectVec(Camera.Target, KaCVec3D(4, 5, 6), "target");
    ExpectVec(Camera.Up, KaCVec3D(0, 1, 0), "up");
    EXPECT_TRUE(Camera.IsMoved());
}

// The free camera's direction is (sin h cos p, -sin p, -cos h cos p) and its up is (sin h sin p,
// cos p, -cos h sin p). The target is one unit along the direction from the old position; the
// position then steps by Speed along it.
TEST_F(KaCCameraViewTest, TheFreeCameraLooksAlongItsHeadingAndPitchAndAdvances)
{
    struct Case
    {
        float Heading;
        float Pitch;
        float Speed;
        KaCVec3D Direction;
        KaCVec3D Up;
    };
    // cos 45 and sin 45 both equal sqrt(0.5).
    const float s = std::sqrt(0.5f);
    const Case Cases[] = {
        {0, 0, 0.1f, KaCVec3D(0, 0, -1), KaCVec3D(0, 1, 0)},
        {90, 0, 0, KaCVec3D(1, 0, 0), KaCVec3D(0, 1, 0)},
        {-90, 0, 0, KaCVec3D(-1, 0, 0), KaCVec3D(0, 1, 0)},
        {180, 0, 2, KaCVec3D(0, 0, 1), KaCVec3D(0, 1, 0)},
        // A positive pitch looks down.
        {0, 45, 1, KaCVec3D(0, -s, -s), KaCVec3D(0, s, -s)},
        {0, -45, -1, KaCVec3D(0, s, -s), KaCVec3D(0, s, s)},
    };
    for (const Case &c : Cases)
    {
        const std::string Label = "heading " + std::to_string(c.Heading) + " pitch " + std::to_string(c.Pitch);
        // Each case starts from the identity, so the matrix read back holds only this camera's
        // view.
        glLoadIdentity();
        KaCCameraFree Camera;
        Camera.SetPosition(KaCVec3D(1, 2, 3));
        Camera.Heading = c.Heading;
        Camera.Pitch = c.Pitch;
        Camera.Speed = c.Speed;
        Camera.SetPrespective();
        ExpectVec(Camera.Target, KaCVec3D(1, 2, 3) + c.Direction, Label + " target");
        ExpectVec(Camera.Up, c.Up, Label + " up");
        ExpectVec(Camera.GetPositionValue(), KaCVec3D(1, 2, 3) + c.Direction * c.Speed, Label + " position");
        // The view matrix: its third row is minus the direction, its second the up vector.
        ExpectVec(ModelviewRow(2), c.Direction * -1.0f, Label + " view row 2");
        ExpectVec(ModelviewRow(1), c.Up, Label + " view row 1");
    }
}

// The matrix comes out as the identity although the position ends at (0, 0, -0.1), so the view is
// built from the position before the step.
TEST_F(KaCCameraViewTest, TheFreeCameraLooksDownMinusZFromTheOriginWithAnIdentityView)
{
    KaCCameraFree Camera;
    Camera.SetPosition(KaCVec3D(0, 0, 0));
    Camera.Speed = 0.1f;
    Camera.SetPrespective();
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // i % 5 == 0 picks 0, 5, 10 and 15, the diagonal of the 4x4 matrix.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], (i % 5 == 0) ? 1.0f : 0.0f, Tolerance) << i;
    ExpectVec(Camera.GetPositionValue(), KaCVec3D(0, 0, -0.1f), "position");
}

// Each SetPrespective adds TurnInput.x to the heading and subtracts TurnInput.y from the pitch,
// clamped to the 5-degree step; z plays no part, and the input is not consumed.
TEST_F(KaCCameraViewTest, TheTurnInputIsARatePerFrame)
{
    struct Case
    {
        KaCVec3D Input;
        float HeadingPerFrame;
        float PitchPerFrame;
    };
    // (-2, -3, 9) gives heading -2 and pitch +3 a frame, while 8 on x is held to 5.
    const Case Cases[] = {
        {KaCVec3D(1, 0, 0), 1, 0},
        {KaCVec3D(0, 1, 0), 0, -1},
        {KaCVec3D(-2, -3, 9), -2, 3},
        {KaCVec3D(8, 0, 0), 5, 0},
    };
    for (const Case &c : Cases)
    {
        KaCCameraFree Camera;
        Camera.SetPosition(KaCVec3D(0, 0, 0));
        Camera.TurnInput = c.Input;
        for (int Frame = 1; Frame <= 3; ++Frame)
        {
            glLoadIdentity();
            Camera.SetPrespective();
            EXPECT_FLOAT_EQ(Camera.Heading, c.HeadingPerFrame * Frame) << Frame;
            EXPECT_FLOAT_EQ(Camera.Pitch, c.PitchPerFrame * Frame) << Frame;
        }
        ExpectVec(Camera.TurnInput, c.Input, "turn input kept");
    }
}

// Each Draw puts the eye at height 17, then steps. Straight down at speed 1, this gives 17 - 1 =
// 16. The target is the pre-step eye (4, 17, 0) plus direction (0, -1, 0), which is also (4, 16,
// 0).
TEST_F(KaCCameraViewTest, TheFirstPersonCameraWalksAtItsEyeHeight)
{
    KaCCameraFirst Camera;
    Camera.SetPosition(KaCVec3D(4, 50, 0));
    Camera.Pitch = 90;
    Camera.Speed = 1;
    Camera.Draw();
    // Looking straight down from eye height, one step down: the next call lifts it again.
    ExpectVec(Camera.GetPositionValue(), KaCVec3D(4, 16, 0), "after the step");
    ExpectVec(Camera.Target, KaCVec3D(4, 16, 0), "target");
    // A second Draw lifts the eye back to 17 before stepping, so the height does not keep falling.
    glLoadIdentity();
    Camera.Draw();
    ExpectVec(Camera.GetPositionValue(), KaCVec3D(4, 16, 0), "second step");
}

// The eye is the object's position minus 70 along its forward vector, plus 20 along its up. For
// (10, 5, 0), forward +x and up +z, that gives (-60, 5, 20).
TEST_F(KaCCameraViewTest, TheThirdPersonCameraStandsBehindAndAboveItsObject)
{
    struct Case
    {
        KaCVec3D Position;
        KaCVec3D Forward;
        KaCVec3D Up;
        KaCVec3D Eye;
        KaCVec3D Target;
    };
    const Case Cases[] = {
        {KaCVec3D(0, 0, 0), KaCVec3D(0, 0, -1), KaCVec3D(0, 1, 0), KaCVec3D(0, 20, 70), KaCVec3D(0, 0, -1)},
        {KaCVec3D(10, 5, 0), KaCVec3D(1, 0, 0), KaCVec3D(0, 0, 1), KaCVec3D(-60, 5, 20), KaCVec3D(11, 5, 0)},
    };
    for (const Case &c : Cases)
    {
        glLoadIdentity();
        KaCObject3D Ship;
        Ship.SetPosition(c.Position);
        // The object's Target is used as its forward direction; the camera's target becomes
        // position plus forward.
        Ship.Target = c.Forward;
        Ship.Up = c.Up;
        KaCCameraThird Camera;
        // A starting position far from the expected eye shows that SetPrespective replaces it.
        Camera.SetPosition(KaCVec3D(200, 100, 390));
        Camera.AttachedObject = &Ship;
        Camera.SetPrespective();
        ExpectVec(Camera.GetPositionValue(), c.Eye, "eye");
        ExpectVec(Camera.Target, c.Target, "target");
        ExpectVec(Camera.Up, c.Up, "up");
        // The view maps the eye to the origin.
        ExpectVec(ToViewSpace(c.Eye), KaCVec3D(0, 0, 0), "eye in view space");
    }
}

// The flight camera copies the object's position into its own vector and looks one unit along the
// object's forward.
TEST_F(KaCCameraViewTest, TheFlightCameraSitsOnItsObjectAndLooksAlongItsAxes)
{
    KaCObject3D Ship;
    Ship.SetPosition(KaCVec3D(5, 6, 7));
    Ship.Target = KaCVec3D(0, 0, -1);
    Ship.Up = KaCVec3D(0, 1, 0);
    KaCCameraFlight Camera;
    Camera.SetPosition(KaCVec3D(200, 100, 390));
    KaCVec3D *const Own = Camera.GetPosition();
    Camera.AttachedObject = &Ship;
    Camera.SetPrespective();
    // The position pointer is the same after the frame, so the value was copied in, not the
    // pointer shared.
    EXPECT_EQ(Camera.GetPosition(), Own);
    ExpectVec(Camera.GetPositionValue(), KaCVec3D(5, 6, 7), "position");
    ExpectVec(Camera.Target, KaCVec3D(5, 6, 6), "target");
    ExpectVec(Camera.Up, KaCVec3D(0, 1, 0), "up");
    // The view rotation is the identity here, so the translation is minus the eye.
    ExpectVec(ModelviewTranslation(), KaCVec3D(-5, -6, -7), "view translation");
    // The ship moving later does not move the camera's own vector until the next frame.
    Ship.SetPosition(KaCVec3D(0, 0, 0));
    ExpectVec(Camera.GetPositionValue(), KaCVec3D(5, 6, 7), "own copy");
}

// With no AttachedObject, both following kinds keep what SetView stored; (0, 0, 10) looking at the
// origin gives translation (0, 0, -10).
TEST_F(KaCCameraViewTest, FollowingCamerasWithoutAnObjectKeepTheirView)
{
    std::unique_ptr<KaCCamera> Cameras[] = {std::unique_ptr<KaCCamera>(new KaCCameraFlight()),
                                            std::unique_ptr<KaCCamera>(new KaCCameraThird())};
    for (const std::unique_ptr<KaCCamera> &Camera : Cameras)
    {
        glLoadIdentity();
        Camera->SetView(KaCVec3D(0, 0, 10), KaCVec3D(0, 0, 0), KaCVec3D(0, 1, 0));
        Camera->SetPrespective();
        ExpectVec(Camera->GetPositionValue(), KaCVec3D(0, 0, 10), Camera->GetName() + " position");
        ExpectVec(Camera->Target, KaCVec3D(0, 0, 0), Camera->GetName() + " target");
        ExpectVec(Camera->Up, KaCVec3D(0, 1, 0), Camera->GetName() + " up");
        ExpectVec(ModelviewTranslation(), KaCVec3D(0, 0, -10), Camera->GetName() + " view");
    }
}

// The base camera's heading-0 direction is +z, the opposite of the free camera's; it moves by
// -Direction * Speed, or +Direction * Speed when Reverse is set.
TEST_F(KaCCameraViewTest, TheBaseViewTurnsByQuaternionsAndMovesAgainstItsDirection)
{
    struct Case
    {
        float Heading;
        float Pitch;
        bool Reverse;
        KaCVec3D Direction;
    };
    // Heading 0 gives direction (0, 0, 1): speed 2 moves (1, 2, 3) to (1, 2, 1), or to (1, 2, 5)
    // in reverse.
    const Case Cases[] = {
        {0, 0, false, KaCVec3D(0, 0, 1)},
        {0, 0, true, KaCVec3D(0, 0, 1)},
        {90, 0, false, KaCVec3D(1, 0, 0)},
        {0, 90, false, KaCVec3D(0, -1, 0)},
    };
    for (const Case &c : Cases)
    {
        const std::string Label = std::to_string(c.Heading) + " " + std::to_string(c.Pitch) +
                                  (c.Reverse ? " reverse" : "");
        glLoadIdentity();
        KaCCamera Camera;
        Camera.SetPosition(KaCVec3D(1, 2, 3));
        Camera.Heading = c.Heading;
        Camera.Pitch = c.Pitch;
        Camera.Reverse = c.Reverse;
        Camera.Speed = 2;
        Camera.SetPrespective();
        ExpectVec(Camera.Direction, c.Direction, Label + " direction");
        const KaCVec3D Moved = KaCVec3D(1, 2, 3) + c.Direction * (c.Reverse ? 2.0f : -2.0f);
        ExpectVec(Camera.GetPositionValue(), Moved, Label + " position");
        // The rotation is applied first, then the translation by the new position.
        float m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        // Pitch times heading, converted to a matrix and compared cell by cell in the same
        // column-major layout as the modelview.
        const KaCMatrix4x4 Rotation = (Camera.PitchQuaternion * Camera.HeadingQuaternion).ToMatrix4x4();
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(m[4 * i + j], Rotation[4 * i + j], Tolerance) << Label;
        const KaCVec3D Translation = ModelviewTranslation();
        // The translation column is the rotation applied to the moved position itself, not to its
        // negation.
        const KaCVec3D Expected(Rotation[0] * Moved.x + Rotation[4] * Moved.y + Rotation[8] * Moved.z,
                                Rotation[1] * Moved.x + Rotation[5] * Moved.y + Rotation[9] * Moved.z,
                                Rotation[2] * Moved.x + Rotation[6] * Moved.y + Rotation[10] * Moved.z);
        ExpectVec(Translation, Expected, Label + " translation");
    }
}

// With no current entity there is nothing to orbit: Draw emits three axis lines, and it neither
// moves nor turns the camera despite a TurnInput of (1, 1, 0).
TEST_F(KaCCameraViewTest, TheOrbitingCameraWithoutACurrentEntityDrawsItsAxesInstead)
{
    // Holds because the orbit fixture puts the slot back after each of its tests.
    ASSERT_EQ(ManagerTable[MANAGER_ENTITY], nullptr);
    KaCCameraTarget Camera;
    Camera.SetPosition(KaCVec3D(10, 0, 0));
    Camera.Forward = KaCVec3D(1, 0, 0);
    Camera.Up = KaCVec3D(0, 1, 0);
    Camera.Strafe = KaCVec3D(0, 0, 1);
    Camera.TurnInput = KaCVec3D(1, 1, 0);
    const std::vector<FeedbackLine> Lines = CaptureLines([&] { Camera.Draw(); });
    // The second of the three lines is the up axis, picked out by its green channel and a rise of
    // 20 in y from its start.
    ASSERT_EQ(Lines.size(), 3u);
    // The green up axis from the camera's position, 20 units long.
    EXPECT_NEAR(Lines[1].From[0], 60.0f, 1e-3);
    EXPECT_NEAR(Lines[1].From[1], 50.0f, 1e-3);
    EXPECT_NEAR(Lines[1].To[1], 70.0f, 1e-3);
    EXPECT_NEAR(Lines[1].Color[1], 1.0f, 1e-3);
    ExpectVec(Camera.GetPositionValue(), KaCVec3D(10, 0, 0), "position");
    EXPECT_EQ(Camera.Heading, 0.0f);
    EXPECT_EQ(Camera.Pitch, 0.0f);
}

// The orbit angles are a = -ry - 90 + orbit angle and b = -rx + orbit angle (the z
// rotation plays no part); the eye stands at (cos a, cos b, sin a) times the distance
// from the entity, looks at it, and takes the entity's up vector, not its own.
TEST_F(KaCCameraOrbitTest, TheOrbitingCameraCirclesTheCurrentEntityByItsAnglesWithItsUp)
{
    struct Case
    {
        KaCVec3D Rotation;
        float OrbitAngle;
        float Distance;
        KaCVec3D Position;
        KaCVec3D Up;
    };
    const Case Cases[] = {
        {KaCVec3D(0, 0, 0), 0, 50, KaCVec3D(0, 0, 0), KaCVec3D(0, 1, 0)},
        {KaCVec3D(0, 90, 0), 0, 50, KaCVec3D(0, 0, 0), KaCVec3D(0, 1, 0)},
        {KaCVec3D(30, 0, 0), 30, 50, KaCVec3D(100, -20, 5), KaCVec3D(0, 1, 0)},
        {KaCVec3D(60, -45, 77), 15, 50, KaCVec3D(3, 4, 5), KaCVec3D(0, 0, 1)},
        {KaCVec3D(90, 180, 0), 45, 10, KaCVec3D(-7, 0, 2), KaCVec3D(1, 0, 0)},
    };
    const double Radians = std::acos(-1.0) / 180.0;
    for (const Case &c : Cases)
    {
        const std::string Label = "rx " + std::to_string(c.Rotation.x) + " ry " + std::to_string(c.Rotation.y) +
                                  " angle " + std::to_string(c.OrbitAngle);
        glLoadIdentity();
        Ship->SetPosition(c.Position);
        Ship->SetRotation(c.Rotation);
        Ship->Up = c.Up;
        KaCCameraTarget Camera;
        // Position and up are set to values the draw must overwrite; an up of (0, -1, 0) would
        // flip the view.
        Camera.SetPosition(KaCVec3D(0, 0, 0));
        Camera.Up = KaCVec3D(0, -1, 0);
        Camera.OrbitAngle = c.OrbitAngle;
        Camera.OrbitDistance = c.Distance;
        // The turn input still applies while orbiting: one Draw gives heading 2 and pitch -3.
        Camera.TurnInput = KaCVec3D(2, 3, 0);
        Camera.Draw();

        const double a = (-c.Rotation.y - 90.0 + c.OrbitAngle) * Radians;
        const double b = (-c.Rotation.x + c.OrbitAngle) * Radians;
        const KaCVec3D Eye(static_cast<float>(c.Position.x + std::cos(a) * c.Distance),
                           static_cast<float>(c.Position.y + std::cos(b) * c.Distance),
                           static_cast<float>(c.Position.z + std::sin(a) * c.Distance));
        // The engine turns degrees to radians in single precision.
        const float Near = 1e-3f;
        ExpectVec(Camera.GetPositionValue(), Eye, Label + " eye", Near);
        ExpectVec(Camera.Target, c.Position, Label + " target");
        ExpectVec(Camera.Up, c.Up, Label + " up");
        EXPECT_FLOAT_EQ(Camera.Heading, 2.0f) << Label;
        EXPECT_FLOAT_EQ(Camera.Pitch, -3.0f) << Label;

        // The view: the eye at the origin, the entity straight ahead along -z, and the
        // entity's up vector in the upper half of the screen's vertical plane.
        ExpectVec(ToViewSpace(Eye), KaCVec3D(0, 0, 0), Label + " eye in view space", Near);
        // The distance from eye to entity; looking straight at it puts the entity at (0, 0,
        // -Range).
        const float Range = (c.Position - Eye).Length();
        ExpectVec(ToViewSpace(c.Position), KaCVec3D(0, 0, -Range), Label + " entity in view space", Near);
        // The up vector is mapped as a difference of two points so the translation cancels. It
        // need not be perpendicular to the line of sight, so only zero x and positive y are
        // required.
        const KaCVec3D Up = ToViewSpace(c.Position + c.Up) - ToViewSpace(c.Position);
        EXPECT_NEAR(Up.x, 0.0f, Near) << Label;
        EXPECT_GT(Up.y, 0.1f) << Label;
    }
}
