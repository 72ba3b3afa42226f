// The camera manager: the four built-in cameras, the shared camera position and view
// vector, the first frame's projection and view read back from OpenGL at 1024 x 768,
// and the camera messages.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagerid.h"
#include "manager/kacmanagerinputcommand.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagercamera.h"
#include "object/object3d/kaccamera.h"
#include "object/object3d/kacglcontext.h"
#include "support/enginetree.h"

using Kalvadan::KaId;

namespace
{
const float Pi = 3.14159265358979f;

// The fixture needs the shared GL context because Draw issues real GL calls that the tests read
// back. Width, Height and Joystick are fixture members that the render and input records point at,
// so a test can change them between frames.
class KaCManagerCameraTest : public EngineTreeFixture
{
protected:
    void SetUp() override
    {
        EngineTreeFixture::SetUp();
        ASSERT_TRUE(SharedGLContext());
        ResetGLState();
        SavedId = ManagerTable[MANAGER_ID];
        // The id manager is built directly rather than through CreateSingleton, and is in the
        // table before the cameras are created.
        Ids.reset(new KaCManagerId());
        Ids->Init();
        ManagerTable[MANAGER_ID] = Ids.get();
        // This drains the id manager's INIT line, so the first test sees only the camera manager's
        // line.
        ConsoleLines();
        SharedData->RenderInfo.SetScreenWidth(&Width);
        SharedData->RenderInfo.SetScreenHeight(&Height);
        SharedData->InputInfo.SetJoystickState(&Joystick);
        Cameras.reset(KaCManagerCamera::CreateSingleton());
        Cameras->Init();
    }

    void TearDown() override
    {
        // The cameras go before the id manager, because objects tell the id manager when they end.
        // The shared pointers are then cleared because they point into members that are about to
        // die.
        Cameras.reset();
        SharedData->CameraPosition = nullptr;
        SharedData->RenderInfo = KaCRenderInfo();
        SharedData->InputInfo = KaCInputInfo();
        ManagerTable[MANAGER_ID] = SavedId;
        Ids.reset();
        EngineTreeFixture::TearDown();
    }

    void Send(int Id)
    {
        KaCMessage Message(Id);
        Cameras->InputMessage(&Message);
    }

    KaCCamera *Current() { return Cameras->GetCurrentObject(); }

    int Width = 1024;
    int Height = 768;
    KaCJoystickState Joystick;
    std::unique_ptr<KaCManagerId> Ids;
    KaCManager *SavedId = nullptr;
    std::unique_ptr<KaCManagerCamera> Cameras;
};

// Each component is compared on its own, with the same tolerance.
void ExpectVec(const KaCVec3D &Actual, const KaCVec3D &Expected, const std::string &Label, float Tolerance = 1e-4f)
{
    EXPECT_NEAR(Actual.x, Expected.x, Tolerance) << Label;
    EXPECT_NEAR(Actual.y, Expected.y, Tolerance) << Label;
    EXPECT_NEAR(Actual.z, Expected.z, Tolerance) << Label;
}
}

TEST_F(KaCManagerCameraTest, InitRegistersTheFourBuiltInCamerasWithFreeCamOneCurrent)
{
    struct Case
    {
        const char *Name;
        Kalvadan::KaObject Kind;
        KaCVec3D Position;
        float Heading;
        float Pitch;
    };
    // The cases follow the object map's iteration order, which is id order. FREECAM_1 comes first
    // and is the one made current.
    const Case Cases[] = {
        {"FREECAM_1", Kalvadan::KAOBJECT_3D_CAMERA_FREE, KaCVec3D(26, 23, 49), -27, 19},
        {"FREECAM_2", Kalvadan::KAOBJECT_3D_CAMERA_FREE, KaCVec3D(279, 104, -22), -114, 0},
        {"GAME_CAM", Kalvadan::KAOBJECT_3D_CAMERA_FLIGHT, KaCVec3D(200, 100, 390), 0, 0},
        {"THIRD_CAM", Kalvadan::KAOBJECT_3D_CAMERA_THIRD, KaCVec3D(200, 100, 390), 0, 0},
    };
    ASSERT_EQ(Cameras->GetNumberObject(), 4u);
    auto Entry = Cameras->GetObjectMap()->begin();
    for (const Case &c : Cases)
    {
        const KaCCamera *Camera = Entry->second;
        ++Entry;
        EXPECT_EQ(Camera->GetName(), c.Name);
        EXPECT_EQ(Cameras->GetObject(std::string(c.Name)), Camera) << c.Name;
        EXPECT_EQ(Camera->GetType(), c.Kind) << c.Name;
        EXPECT_EQ(Camera->GetPositionValue(), c.Position) << c.Name;
        EXPECT_EQ(Camera->Heading, c.Heading) << c.Name;
        EXPECT_EQ(Camera->Pitch, c.Pitch) << c.Name;
        EXPECT_EQ(Camera->GetZoom(), 45.0f) << c.Name;
        EXPECT_EQ(Camera->Speed, 0.0f) << c.Name;
        EXPECT_EQ(Camera->AttachedObject, nullptr) << c.Name;
    }
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetName(), "FREECAM_1");
    // The shared camera position is the current camera's own position pointer, not a separate
    // value.
    EXPECT_EQ(SharedData->CameraPosition, Current()->GetPosition());
    ASSERT_NE(SharedData->ViewVector, nullptr);
    EXPECT_EQ(SharedData->ViewVector, Cameras->GetViewVector());
    // The view vector stays zero until the first Draw computes it.
    EXPECT_EQ(*SharedData->ViewVector, KaCVec3D(0, 0, 0));
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerCamera::INIT SUCESS"});
    EXPECT_EQ(Cameras->GetPriority(), 2);
    for (int Group : {GROUP_KERNEL, GROUP_MANAGER_CAMERA, GROUP_MOUSE})
        EXPECT_TRUE(Cameras->HasGroup(Group)) << Group;
}

TEST_F(KaCManagerCameraTest, TheFirstFrameSetsFreeCamOnesProjectionAndView)
{
    Cameras->Draw();

    GLint Viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, Viewport);
    EXPECT_EQ(std::vector<GLint>(Viewport, Viewport + 4), (std::vector<GLint>{0, 0, 1024, 768}));

    // gluPerspective(45, 1024 / 768, 1, 20000).
    float P[16];
    glGetFloatv(GL_PROJECTION_MATRIX, P);
    // Here f = 1 / tan(fovy / 2) with fovy 45. In column-major order, P[10] = (far + near) / (near
    // - far) = -20001 / 19999 and P[14] = 2 * far * near / (near - far) = -40000 / 19999.
    const float f = 1.0f / std::tan(22.5f * Pi / 180.0f);
    const float Aspect = 1024.0f / 768.0f;
    const float Expected[16] = {f / Aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, -20001.0f / 19999.0f, -1,
                                0, 0, -40000.0f / 19999.0f, 0};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(P[i], Expected[i], 1e-4f) << i;
    // P[5] / P[0] recovers the aspect ratio, 1024 / 768 ≈ 1.3333.
    EXPECT_NEAR(P[5] / P[0], 1.3333f, 1e-4f);

    // Heading -27, pitch 19 (looking down) from (26, 23, 49): the view's third row is
    // minus the direction, its translation takes the eye to the origin.
    const float h = -27.0f * Pi / 180.0f;
    // The pitch is negated because a positive pitch of 19 looks down: the direction's y must come
    // out negative, as checked below.
    const float p = -19.0f * Pi / 180.0f;
    const KaCVec3D Direction(std::sin(h) * std::cos(p), std::sin(p), -std::cos(h) * std::cos(p));
    const KaCVec3D Up(-std::sin(h) * std::sin(p), std::cos(p), std::cos(h) * std::sin(p));
    float M[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, M);
    ExpectVec(KaCVec3D(M[2], M[6], M[10]), Direction * -1.0f, "third row");
    ExpectVec(KaCVec3D(M[1], M[5], M[9]), Up, "second row");
    const KaCVec3D Eye(26, 23, 49);
    // Applying M to the eye position must give the origin, to within 1e-3 because the coordinates
    // are in the tens.
    ExpectVec(KaCVec3D(M[0] * Eye.x + M[4] * Eye.y + M[8] * Eye.z + M[12],
                       M[1] * Eye.x + M[5] * Eye.y + M[9] * Eye.z + M[13],
                       M[2] * Eye.x + M[6] * Eye.y + M[10] * Eye.z + M[14]),
              KaCVec3D(0, 0, 0), "eye", 1e-3f);
    EXPECT_LT(Direction.y, 0.0f);
    // The view vector equals the third row, that is, minus the direction. So a positive speed
    // moves the camera against it, as in the heading test's last step.
    ExpectVec(*SharedData->ViewVector, KaCVec3D(M[2], M[6], M[10]), "view vector");
    // The target is one unit from the eye along the direction.
    ExpectVec(Current()->Target, Eye + Direction, "target");
    EXPECT_EQ(Current()->GetPositionValue(), Eye);

    GLint Mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &Mode);
    // Draw leaves GL_MODELVIEW as the current matrix, and no GL error is pending after it.
    EXPECT_EQ(Mode, GL_MODELVIEW);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(KaCManagerCameraTest, TheProjectionFollowsTheCurrentCamerasZoomAndClipPlanes)
{
    // Zooming out by 15 gives fovy 60, so the half-angle is 30. With near 2 and far 500, P[10] =
    // -502 / 498 and P[14] = -2 * 500 * 2 / 498 = -2000 / 498.
    Current()->ZoomOut(15);
    Current()->SetClipNear(2);
    Current()->SetClipFar(500);
    // Changing the fixture's Width and Height changes what the render record reports, so this Draw
    // uses 800 x 600 for both the aspect and the viewport.
    Width = 800;
    Height = 600;
    Cameras->Draw();
    float P[16];
    glGetFloatv(GL_PROJECTION_MATRIX, P);
    const float f = 1.0f / std::tan(30.0f * Pi / 180.0f);
    EXPECT_NEAR(P[5], f, 1e-4f);
    EXPECT_NEAR(P[0], f * 600.0f / 800.0f, 1e-4f);
    EXPECT_NEAR(P[10], -502.0f / 498.0f, 1e-4f);
    EXPECT_NEAR(P[14], -2000.0f / 498.0f, 1e-4f);
    GLint Viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, Viewport);
    EXPECT_EQ(Viewport[2], 800);
    EXPECT_EQ(Viewport[3], 600);
}

TEST_F(KaCManagerCameraTest, NextAndPreviousStepThroughTheCamerasInIdOrderAndWrap)
{
    // Switching cameras never changes the shared position pointer, and at the end it still reads
    // FREECAM_1's position.
    KaCVec3D *const Shared = SharedData->CameraPosition;
    const std::vector<std::string> Forward = {"FREECAM_2", "GAME_CAM", "THIRD_CAM", "FREECAM_1"};
    for (const std::string &Name : Forward)
    {
        Send(MANAGER_CAMERA_NEXT_CAMERA);
        EXPECT_EQ(Current()->GetName(), Name);
        EXPECT_EQ(SharedData->CameraPosition, Shared);
    }
    // Starting from FREECAM_1, PREVIOUS wraps to THIRD_CAM. Five steps show the wrap at both ends
    // of the id order.
    const std::vector<std::string> Backward = {"THIRD_CAM", "GAME_CAM", "FREECAM_2", "FREECAM_1", "THIRD_CAM"};
    for (const std::string &Name : Backward)
    {
        Send(MANAGER_CAMERA_PREVIOUS_CAMERA);
        EXPECT_EQ(Current()->GetName(), Name);
    }
    EXPECT_EQ(SharedData->CameraPosition, Shared);
    EXPECT_EQ(*Shared, KaCVec3D(26, 23, 49));
}

TEST_F(KaCManagerCameraTest, MessagesSteerTheCurrentCamera)
{
    struct Case
    {
        const char *Label;
        std::vector<int> Messages;
        KaCJoystickState Stick;
        float Speed;
        KaCVec3D TurnInput;
        bool Reverse;
    };
    // In the expected values, one speed message is ±0.1 and slider ±100 gives speed ∓0.5, that is,
    // -slider / 200. Stick X = 100 gives heading input 0.5 and Y = -50 gives pitch input -0.25,
    // each axis / 200. Each heading or pitch message adds ±1 to TurnInput.
    KaCJoystickState Centred;
    KaCJoystickState Pushed;
    Pushed.X = 100;
    Pushed.Y = -50;
    Pushed.Sliders[0] = 100;
    KaCJoystickState Pulled;
    Pulled.Sliders[0] = -100;
    const Case Cases[] = {
        {"increase speed", {MANAGER_CAMERA_CURRENT_INCREASE_SPEED}, Centred, 0.1f, KaCVec3D(), false},
        {"increase then decrease speed",
         {MANAGER_CAMERA_CURRENT_INCREASE_SPEED, MANAGER_CAMERA_CURRENT_DECREASE_SPEED}, Centred, 0, KaCVec3D(),
         false},
        {"decrease speed", {MANAGER_CAMERA_CURRENT_DECREASE_SPEED}, Centred, -0.1f, KaCVec3D(), false},
        {"slider forward", {MANAGER_CAMERA_CURRENT_SET_SPEED}, Pushed, -0.5f, KaCVec3D(), false},
        {"slider back", {MANAGER_CAMERA_CURRENT_SET_SPEED}, Pulled, 0.5f, KaCVec3D(), false},
        {"reverse", {MANAGER_CAMERA_CURRENT_REVERSE_SPEED}, Centred, 0, KaCVec3D(), true},
        {"reverse twice", {MANAGER_CAMERA_CURRENT_REVERSE_SPEED, MANAGER_CAMERA_CURRENT_REVERSE_SPEED}, Centred,
         0, KaCVec3D(), false},
        {"heading up and down",
         {MANAGER_CAMERA_CURRENT_INCREASE_HEADING, MANAGER_CAMERA_CURRENT_DECREASE_HEADING}, Centred, 0,
         KaCVec3D(), false},
        {"heading up twice", {MANAGER_CAMERA_CURRENT_INCREASE_HEADING, MANAGER_CAMERA_CURRENT_INCREASE_HEADING},
         Centred, 0, KaCVec3D(2, 0, 0), false},
        {"heading down", {MANAGER_CAMERA_CURRENT_DECREASE_HEADING}, Centred, 0, KaCVec3D(-1, 0, 0), false},
        {"stick heading", {MANAGER_CAMERA_CURRENT_SET_HEADING}, Pushed, 0, KaCVec3D(0.5f, 0, 0), false},
        {"pitch up", {MANAGER_CAMERA_CURRENT_INCREASE_PITCH}, Centred, 0, KaCVec3D(0, 1, 0), false},
        {"pitch up and down", {MANAGER_CAMERA_CURRENT_INCREASE_PITCH, MANAGER_CAMERA_CURRENT_DECREASE_PITCH},
         Centred, 0, KaCVec3D(), false},
        {"stick pitch", {MANAGER_CAMERA_CURRENT_SET_PITCH}, Pushed, 0, KaCVec3D(0, -0.25f, 0), false},
        {"mouse and other mouse messages", {MOUSE_MOTION, MOUSE_BUTTON_0_DOWN}, Pushed, 0, KaCVec3D(), false},
        {"kernel reset and reload", {KERNEL_RESET, KERNEL_RELOAD}, Pushed, 0, KaCVec3D(), false},
    };
    for (const Case &c : Cases)
    {
        Joystick = c.Stick;
        KaCCamera *Camera = Current();
        // The same camera is used for every case, so its inputs are zeroed first to keep the cases
        // independent.
        Camera->Speed = 0;
        Camera->TurnInput = KaCVec3D();
        Camera->Reverse = false;
        for (int Id : c.Messages)
            Send(Id);
        EXPECT_EQ(Current(), Camera) << c.Label;
        EXPECT_NEAR(Camera->Speed, c.Speed, 1e-6f) << c.Label;
        ExpectVec(Camera->TurnInput, c.TurnInput, c.Label, 1e-6f);
        EXPECT_EQ(Camera->Reverse, c.Reverse) << c.Label;
        // Messages only set the inputs: heading, pitch and position change only in Draw.
        EXPECT_EQ(Camera->Heading, -27.0f) << c.Label;
        EXPECT_EQ(Camera->Pitch, 19.0f) << c.Label;
        EXPECT_EQ(Camera->GetPositionValue(), KaCVec3D(26, 23, 49)) << c.Label;
    }
}

TEST_F(KaCManagerCameraTest, TwoHeadingIncreasesTurnTheCameraTwoDegreesEachFrame)
{
    Send(MANAGER_CAMERA_CURRENT_INCREASE_HEADING);
    Send(MANAGER_CAMERA_CURRENT_INCREASE_HEADING);
    Send(MANAGER_CAMERA_CURRENT_INCREASE_PITCH);
    // TurnInput persists across frames. A heading input of 2 adds 2 degrees each Draw (-25, -23,
    // -21) and a pitch input of 1 takes 1 off (18, 17, 16).
    for (int Frame = 1; Frame <= 3; ++Frame)
    {
        Cameras->Draw();
        EXPECT_FLOAT_EQ(Current()->Heading, -27.0f + 2.0f * Frame);
        EXPECT_FLOAT_EQ(Current()->Pitch, 19.0f - Frame);
    }
    Send(MANAGER_CAMERA_CURRENT_INCREASE_SPEED);
    Cameras->Draw();
    // The speed is zero during the three frames above, so the position is still the start. A speed
    // of 0.1 then moves it 0.1 along minus the view vector.
    ExpectVec(*SharedData->CameraPosition - KaCVec3D(26, 23, 49), *SharedData->ViewVector * -0.1f,
              "one step along the view");
}

TEST_F(KaCManagerCameraTest, WithoutAJoystickTheSetMessagesChangeNothing)
{
    // With no joystick record the three SET messages are skipped, leaving the speed set by the
    // test and a zero TurnInput.
    SharedData->InputInfo.SetJoystickState(nullptr);
    Current()->Speed = 0.3f;
    for (int Id : {MANAGER_CAMERA_CURRENT_SET_SPEED, MANAGER_CAMERA_CURRENT_SET_HEADING,
                   MANAGER_CAMERA_CURRENT_SET_PITCH})
        Send(Id);
    EXPECT_FLOAT_EQ(Current()->Speed, 0.3f);
    EXPECT_EQ(Current()->TurnInput, KaCVec3D());
}

TEST_F(KaCManagerCameraTest, KernelResetKeepsTheCamerasAndQuitLogsTheShutDown)
{
    Send(MANAGER_CAMERA_NEXT_CAMERA);
    Current()->Speed = 2;
    // Reset and reload keep the current camera, FREECAM_2, and its speed.
    Send(KERNEL_RESET);
    Send(KERNEL_RELOAD);
    EXPECT_EQ(Cameras->GetNumberObject(), 4u);
    EXPECT_EQ(Current()->GetName(), "FREECAM_2");
    EXPECT_EQ(Current()->Speed, 2.0f);
    EXPECT_FALSE(LogHas("KaCManagerCamera::ShutDown"));
    Send(KERNEL_QUIT);
    EXPECT_TRUE(LogHas("KaCManagerCamera::ShutDown"));
    // Quit logs ShutDown but still leaves all four cameras registered.
    EXPECT_EQ(Cameras->GetNumberObject(), 4u);
}

TEST_F(KaCManagerCameraTest, AFollowingCameraWithNothingAttachedKeepsItsDegenerateView)
{
    for (const char *Name : {"GAME_CAM", "THIRD_CAM"})
    {
        ASSERT_TRUE(Cameras->SetCurrentObject(std::string(Name)));
        EXPECT_NO_THROW(Cameras->Draw()) << Name;
        // With no attached object, Target and Up stay zero and the position is untouched.
        EXPECT_EQ(Current()->Target, KaCVec3D()) << Name;
        EXPECT_EQ(Current()->Up, KaCVec3D()) << Name;
        EXPECT_EQ(Current()->GetPositionValue(), KaCVec3D(200, 100, 390)) << Name;
    }
    // The degenerate view may leave GL errors pending. They are drained because the context is
    // shared, and a later test checks for GL_NO_ERROR.
    while (glGetError() != GL_NO_ERROR)
    {
    }
}

TEST_F(KaCManagerCameraTest, TheGameAttachesItsShipToTheFollowingCameras)
{
    KaCObject3D Ship;
    Ship.SetPosition(KaCVec3D(0, 0, 0));
    Ship.Target = KaCVec3D(0, 0, -1);
    Ship.Up = KaCVec3D(0, 1, 0);
    // Only THIRD_CAM gets the ship, which sits at the origin facing -z with +y up.
    Cameras->GetObject(std::string("THIRD_CAM"))->AttachedObject = &Ship;
    ASSERT_TRUE(Cameras->SetCurrentObject(std::string("THIRD_CAM")));
    Cameras->Draw();
    EXPECT_EQ(Current()->GetPositionValue(), KaCVec3D(0, 20, 70));
    ExpectVec(*SharedData->ViewVector, KaCVec3D(0, 20, 71) / KaCVec3D(0, 20, 71).Length(), "view");
}

TEST_F(KaCManagerCameraTest, ASecondSingletonIsRefused)
{
    EXPECT_THROW(KaCManagerCamera::CreateSingleton(), KaCExpSingletonCreation);
    Cameras.reset();
    // Destroying the manager clears the shared view vector, and a new singleton can then be
    // created.
    EXPECT_EQ(SharedData->ViewVector, nullptr);
    Cameras.reset(KaCManagerCamera::CreateSingleton());
    EXPECT_NE(Cameras, nullptr);
}
