/*
 * Builds four built-in cameras, keeps one current and applies messages to it; Draw sets the
 * projection and modelview from it and publishes a view vector. Init fills the registry, makes the
 * first row current and gives the shared data the vector's address and that camera's position, so
 * it must run before Draw or any camera message.
 */
#include "manager/managerobject/kacmanagercamera.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <string>

#include "common/kaccallstack.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagerinputcommand.h"
#include "object/object3d/kaccameraflight.h"
#include "object/object3d/kaccamerafree.h"
#include "object/object3d/kaccamerathird.h"

using namespace Kalvadan;

namespace
{
template <class Class>
KaCCamera *NewCamera()
{
    return new Class();
}

// One row of the start-up table: a factory for the camera's class, plus the name, position and
// angles that CreateBuiltInCameras copies into the new camera.
struct KaCBuiltInCamera
{
    const char *Name;
    KaCCamera *(*Create)();
    KaCVec3D Position;
    float Heading;
    float Pitch;
};

// In registry order; the first is made current.
const KaCBuiltInCamera BuiltInCameras[] = {
    {"FREECAM_1", NewCamera<KaCCameraFree>, KaCVec3D(26.0f, 23.0f, 49.0f), -27.0f, 19.0f},
    {"FREECAM_2", NewCamera<KaCCameraFree>, KaCVec3D(279.0f, 104.0f, -22.0f), -114.0f, 0.0f},
    {"GAME_CAM", NewCamera<KaCCameraFlight>, KaCVec3D(200.0f, 100.0f, 390.0f), 0.0f, 0.0f},
    {"THIRD_CAM", NewCamera<KaCCameraThird>, KaCVec3D(200.0f, 100.0f, 390.0f), 0.0f, 0.0f},
};

// The joystick's values are -100..100; the set messages halve them into hundredths.
const float JoystickScale = 200.0f;

// Null when no joystick state is available; each set row below checks this and then leaves the
// camera unchanged.
const KaCJoystickState *Joystick()
{
    return SharedData->InputInfo.GetJoystickState();
}

// One message's change to the current camera.
struct KaCCameraAction
{
    int MessageId;
    void (*Apply)(KaCCamera &Camera);
};

// Example: a slider at 100 gives a speed of -(100 / 200) = -0.5, and a stick X of -50 gives a
// heading input of -0.25; the increase and decrease rows add or remove 0.1 of speed or 1.0 of turn
// input per message.
const KaCCameraAction CameraActions[] = {
    {MANAGER_CAMERA_CURRENT_INCREASE_SPEED, [](KaCCamera &c) { c.Speed += 0.1f; }},
    {MANAGER_CAMERA_CURRENT_DECREASE_SPEED, [](KaCCamera &c) { c.Speed -= 0.1f; }},
    {MANAGER_CAMERA_CURRENT_SET_SPEED,
     [](KaCCamera &c) {
         if (Joystick() != nullptr)
             c.Speed = -(Joystick()->Sliders[0] / JoystickScale);
     }},
    {MANAGER_CAMERA_CURRENT_REVERSE_SPEED, [](KaCCamera &c) { c.Reverse = !c.Reverse; }},
    {MANAGER_CAMERA_CURRENT_INCREASE_HEADING, [](KaCCamera &c) { c.TurnInput.x += 1.0f; }},
    {MANAGER_CAMERA_CURRENT_DECREASE_HEADING, [](KaCCamera &c) { c.TurnInput.x -= 1.0f; }},
    {MANAGER_CAMERA_CURRENT_SET_HEADING,
     [](KaCCamera &c) {
         if (Joystick() != nullptr)
             c.TurnInput.x = Joystick()->X / JoystickScale;
     }},
    {MANAGER_CAMERA_CURRENT_INCREASE_PITCH, [](KaCCamera &c) { c.TurnInput.y += 1.0f; }},
    {MANAGER_CAMERA_CURRENT_DECREASE_PITCH, [](KaCCamera &c) { c.TurnInput.y -= 1.0f; }},
    {MANAGER_CAMERA_CURRENT_SET_PITCH,
     [](KaCCamera &c) {
         if (Joystick() != nullptr)
             c.TurnInput.y = Joystick()->Y / JoystickScale;
     }},
    {MOUSE_MOTION, [](KaCCamera &c) { c.MouseMotion(); }},
};
}

KaCManagerCamera *KaCManagerCamera::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerCamera>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerCamera* KaCManagerCamera::CreateSingleton(void)")
}

KaCManagerCamera::KaCManagerCamera()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerCamera"))
KA_GUARD_END("KaCManagerCamera::KaCManagerCamera(void)")

KaCManagerCamera::~KaCManagerCamera()
{
    KA_DESTRUCTOR_GUARD_BEGIN
    // The blackboard must not keep the address of a vector that goes with the manager.
    if (SharedData != nullptr && ViewVector && SharedData->ViewVector == ViewVector.get())
        SharedData->ViewVector = nullptr;
    KA_DESTRUCTOR_GUARD_END("KaCManagerCamera::~KaCManagerCamera(void)")
}

void KaCManagerCamera::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCCamera *>::Init();
    SetPriority(2);
    AddGroup(GROUP_KERNEL);
    AddGroup(GROUP_MANAGER_CAMERA);
    AddGroup(GROUP_MOUSE);
    CreateBuiltInCameras();
    // The manager owns the vector and only lends its address to the shared data; the destructor
    // clears the shared pointer while it still points here.
    ViewVector.reset(new KaCVec3D(0.0f, 0.0f, 0.0f));
    SharedData->ViewVector = ViewVector.get();
    // Set once: action areas and the grid map follow FREECAM_1 whichever camera is
    // current later. Skies stand around the current camera instead.
    KaCCamera *Current = GetCurrentObject();
    SharedData->CameraPosition = Current != nullptr ? Current->GetPosition() : nullptr;
    WriteInitLine(KaInitLine::ConsoleOnly);
    KA_GUARD_END("void KaCManagerCamera::Init(void)")
}

void KaCManagerCamera::CreateBuiltInCameras(void)
{
    bool First = true;
    for (const KaCBuiltInCamera &BuiltIn : BuiltInCameras)
    {
        std::unique_ptr<KaCCamera> Camera(BuiltIn.Create());
        Camera->SetName(BuiltIn.Name);
        Camera->SetPosition(BuiltIn.Position);
        Camera->Heading = BuiltIn.Heading;
        Camera->Pitch = BuiltIn.Pitch;
        const KaId id = AddOwned(std::move(Camera));
        // Only the first row becomes current; later rows are registered but not selected, so
        // FREECAM_1 is current after Init.
        if (First)
            SetCurrentObject(id);
        First = false;
    }
}

void KaCManagerCamera::InputMessage(KaCMessage *MessagePtr)
{
    const int id = MessagePtr->GetId();
    if (AnswerKernelMessage(id))
        return;
    switch (id)
    {
    case MANAGER_CAMERA_NEXT_CAMERA:
        NextObject();
        return;
    case MANAGER_CAMERA_PREVIOUS_CAMERA:
        PreviousObject();
        return;
    default:
        break;
    }
    KaCCamera *Current = GetCurrentObject();
    if (Current == nullptr)
        return;
    // Every row whose id matches is applied. An id that matches no row changes nothing, and so
    // does a message that arrives while no camera is current.
    for (const KaCCameraAction &Action : CameraActions)
        if (Action.MessageId == id)
            Action.Apply(*Current);
}

void KaCManagerCamera::Draw()
{
    KA_GUARD_BEGIN
    KaCCamera *Current = GetCurrentObject();
    // Without a current camera, or before Init has made the view vector, the matrices are left as
    // they were.
    if (Current == nullptr || !ViewVector)
        return;
    const int Width = SharedData->RenderInfo.GetScreenWidth();
    const int Height = SharedData->RenderInfo.GetScreenHeight();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glViewport(0, 0, Width, Height);
    // The aspect is width over height from the render record; for example, 800 by 600 gives 1.333.
    // The zoom is passed as the vertical field of view.
    gluPerspective(Current->GetZoom(), static_cast<float>(Width) / static_cast<float>(Height),
                   Current->GetClipNear(), Current->GetClipFar());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Current->SetPrespective();
    float Modelview[16] = {};
    // OpenGL returns the matrix column-major, so entries 2, 6 and 10 are the first three values of
    // its third row; an identity modelview would give (0, 0, 1).
    glGetFloatv(GL_MODELVIEW_MATRIX, Modelview);
    ViewVector->SetValue(Modelview[2], Modelview[6], Modelview[10]);
    KA_GUARD_END("void KaCManagerCamera::Draw(void)")
}
