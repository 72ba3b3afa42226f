/*
 * Implements the base camera: zoom and clip setters that keep their limits apart, heading and
 * pitch changes bounded by a largest step and wrapped, and two ways of building a frame's view.
 * LookAlongHeading derives target and up from heading and pitch, hands them to gluLookAt and then
 * advances the position. SetPrespective instead multiplies quaternion rotations into the modelview
 * and translates by the position. Both begin with Turn, so the turn input reaches heading and
 * pitch before the view is built. The position lives behind the object base's pointer and is moved
 * in place.
 */
#include "object/object3d/kaccamera.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "common/kaccallstack.h"
#include "math/kacdegrees.h"
#include "math/kacmatrix4x4.h"

namespace
{
// Both angles wrap the same way: past a full turn, one turn back; exactly ±360 stays.
float WrapAngle(float Angle)
{
    // Only one turn is removed, so 370 becomes 10 but 725 becomes 365; a bounded change per frame
    // keeps the angle from going that far.
    if (Angle > 360.0f)
        return Angle - 360.0f;
    if (Angle < -360.0f)
        return Angle + 360.0f;
    return Angle;
}

// The change itself when it is strictly smaller than the largest step, else the step
// with the change's sign (a zero change counts as positive).
float BoundedChange(float Change, float MaxStep)
{
    // With a step of 5: a change of 3 gives 3, 8 gives 5, -8 gives -5, and exactly 5 gives the
    // step 5.
    if (std::fabs(MaxStep) > std::fabs(Change))
        return Change;
    return Change < 0.0f ? -MaxStep : MaxStep;
}
}

KaCCamera::KaCCamera()
    : AttachedObject(nullptr), Reverse(false), MaxPitchStep(5.0f), MaxHeadingStep(5.0f), Heading(0.0f),
      Pitch(0.0f), MaxSpeedStep(0.0f), Speed(0.0f), Zoom(45.0f), ClipFar(20000.0f), ClipNear(1.0f),
      ZoomDefault(45.0f), ZoomMax(100.0f), ZoomMin(1.0f)
{
    SetName("KaCCamera");
    SetType(Kalvadan::KAOBJECT_3D_CAMERA);
}

void KaCCamera::Draw()
{
    KA_GUARD_BEGIN
    glPushMatrix();
    glTranslatef(Position->x, Position->y, Position->z);
    DrawAxis();
    glPopMatrix();
    KA_GUARD_END("void KaCCamera::Draw(void)")
}

void KaCCamera::ResetZoom()
{
    KA_GUARD_BEGIN
    Zoom = ZoomDefault;
    KA_GUARD_END("void KaCCamera::ResetZoom(void)")
}

void KaCCamera::SetZoomDefault(float zoom)
{
    KA_GUARD_BEGIN
    if (zoom > ZoomMin && zoom < ZoomMax)
        ZoomDefault = zoom;
    KA_GUARD_END("void KaCCamera::SetZoomDefault(float zoom)")
}

void KaCCamera::ZoomIn()
{
    KA_GUARD_BEGIN
    ZoomIn(1.0f);
    KA_GUARD_END("void KaCCamera::ZoomIn(void)")
}

void KaCCamera::ZoomOut()
{
    KA_GUARD_BEGIN
    ZoomOut(1.0f);
    KA_GUARD_END("void KaCCamera::ZoomOut(void)")
}

void KaCCamera::ZoomIn(float zoom)
{
    KA_GUARD_BEGIN
    Zoom -= zoom;
    // Landing on or below the minimum sets one above it: zoom 3 with a minimum of 1 and a step of
    // 3 ends at 2, not 0.
    if (Zoom <= ZoomMin)
        Zoom = ZoomMin + 1.0f;
    KA_GUARD_END("void KaCCamera::ZoomIn(float zoom)")
}

void KaCCamera::ZoomOut(float zoom)
{
    KA_GUARD_BEGIN
    Zoom += zoom;
    if (Zoom >= ZoomMax)
        Zoom = ZoomMax - 1.0f;
    KA_GUARD_END("void KaCCamera::ZoomOut(float zoom)")
}

void KaCCamera::SetZoom(float)
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCCamera::SetZoom(float zoom)")
}

void KaCCamera::SetZoomMax(float zoom)
{
    KA_GUARD_BEGIN
    ZoomMax = zoom;
    KA_GUARD_END("void KaCCamera::SetZoomMax(float zoom)")
}

void KaCCamera::SetZoomMin(float zoom)
{
    KA_GUARD_BEGIN
    ZoomMin = zoom;
    KA_GUARD_END("void KaCCamera::SetZoomMin(float zoom)")
}

void KaCCamera::SetClipFar(float clip)
{
    KA_GUARD_BEGIN
    ClipFar = clip;
    // Far must not drop under near: with near 1, asking for 0.5 gives 2.
    if (ClipFar < ClipNear)
        ClipFar = ClipNear + 1.0f;
    KA_GUARD_END("void KaCCamera::SetClipFar(float clip)")
}

void KaCCamera::SetClipNear(float clip)
{
    KA_GUARD_BEGIN
    ClipNear = clip;
    // Mirror of the far rule: with far 100, asking for 150 gives 99.
    if (ClipNear > ClipFar)
        ClipNear = ClipFar - 1.0f;
    KA_GUARD_END("void KaCCamera::SetClipNear(float clip)")
}

void KaCCamera::ChangePitch(float degrees)
{
    Pitch = WrapAngle(Pitch + BoundedChange(degrees, MaxPitchStep));
}

// Upside down, a turn to one side is a turn to the other on screen: the heading goes
// the opposite way.
void KaCCamera::ChangeHeading(float degrees)
{
    // Both bounds are exclusive, so pitch 90 or 270 still counts as upright.
    const bool UpsideDown = (Pitch > 90.0f && Pitch < 270.0f) || (Pitch < -90.0f && Pitch > -270.0f);
    const float Change = BoundedChange(degrees, MaxHeadingStep);
    Heading = WrapAngle(UpsideDown ? Heading - Change : Heading + Change);
}

void KaCCamera::ChangeVelocity(float change)
{
    // MaxSpeedStep starts at 0, and a step of 0 is never strictly larger than a change, so the
    // speed stays unchanged until a larger step is set.
    Speed += BoundedChange(change, MaxSpeedStep);
}

void KaCCamera::SetView(KaCVec3D NewPosition, KaCVec3D NewTarget, KaCVec3D NewUp)
{
    // The position goes through the base setter, while target and up are plain copies.
    KaCObject3D::SetPosition(NewPosition);
    Target = NewTarget;
    Up = NewUp;
}

void KaCCamera::Turn()
{
    ChangeHeading(TurnInput.x);
    ChangePitch(-TurnInput.y);
}

void KaCCamera::LookAt() const
{
    gluLookAt(Position->x, Position->y, Position->z, Target.x, Target.y, Target.z, Up.x, Up.y, Up.z);
}

// Heading 0 and pitch 0 look along -z; a positive heading turns toward +x, a positive
// pitch looks down. There is no roll.
void KaCCamera::LookAlongHeading()
{
    const float h = DegreesToRadians(Heading);
    const float p = -DegreesToRadians(Pitch);
    // Heading 90 with pitch 0 gives d = (1, 0, 0); pitch 90 gives p = -pi/2 and d = (0, -1, 0),
    // looking straight down. d always has unit length.
    const KaCVec3D d(std::sin(h) * std::cos(p), std::sin(p), -std::cos(h) * std::cos(p));
    Target = *Position + d;
    // Up stays perpendicular to d; at pitch 0 it is (0, 1, 0) for every heading.
    Up = KaCVec3D(-std::sin(h) * std::sin(p), std::cos(p), std::cos(h) * std::sin(p));
    // The view uses the position from before the advance, so the move by Speed times the unit
    // direction shows up in the next frame's view.
    LookAt();
    *Position = *Position + (Target - *Position) * Speed;
}

void KaCCamera::SetPrespective()
{
    Turn();
    KaCVec3D XAxis(1.0f, 0.0f, 0.0f);
    KaCVec3D YAxis(0.0f, 1.0f, 0.0f);
    // Pitch turns about the x axis and heading about the y axis, both in radians here.
    PitchQuaternion.FromAxisAngle(XAxis, DegreesToRadians(Pitch));
    HeadingQuaternion.FromAxisAngle(YAxis, DegreesToRadians(Heading));
    // The view multiplies pitch by heading, while the motion direction below uses the opposite
    // order.
    const KaCMatrix4x4 View = (PitchQuaternion * HeadingQuaternion).ToMatrix4x4();
    glMultMatrixf(View.GetData());
    const KaCMatrix4x4 PitchMatrix = PitchQuaternion.ToMatrix4x4();
    const KaCMatrix4x4 Turned = (HeadingQuaternion * PitchQuaternion).ToMatrix4x4();
    Direction = KaCVec3D(Turned[8], PitchMatrix[9], Turned[10]);
    // Reverse only decides whether the position moves along Direction or against it.
    if (Reverse)
        *Position = *Position + Direction * Speed;
    else
        *Position = *Position - Direction * Speed;
    // Because it follows the rotation on the matrix stack, the translation is applied to vertices
    // before they are rotated.
    glTranslatef(Position->x, Position->y, Position->z);
}
