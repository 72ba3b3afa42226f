#include "object/object3d/kacobject3d.h"

#include <GL/gl.h>

#include <deque>

#include "common/kaccallstack.h"

namespace
{
// The vectors objects allocate for themselves. Copies and followers may still designate
// one after its object is gone, so they live until the process ends; a deque keeps
// their addresses fixed as it grows.
KaCVec3D *NewOwnedPosition(const KaCVec3D &Value)
{
    static std::deque<KaCVec3D> Pool;
    Pool.push_back(Value);
    return &Pool.back();
}
}

KaCObject3D::KaCObject3D()
    : AxisLength(20.0f), Position(nullptr), Moved(false)
{
    SetName("KaCObject3D");
    SetType(Kalvadan::KAOBJECT_3D);
    SetId(-1);
}

void KaCObject3D::Draw()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCObject3D::Draw(void)")
}

void KaCObject3D::SetPosition(KaCVec3D NewPosition)
{
    if (Position == nullptr)
    {
        Position = NewOwnedPosition(NewPosition);
        PreviousPosition = NewPosition;
    }
    else
    {
        PreviousPosition = *Position;
        *Position = NewPosition;
    }
    Moved = true;
}

void KaCObject3D::AttachPosition(KaCVec3D *NewPosition)
{
    if (Position != nullptr)
        PreviousPosition = *Position;
    Position = NewPosition;
    Moved = true;
}

void KaCObject3D::DrawAxis()
{
    KA_GUARD_BEGIN
    struct Axis
    {
        float Red, Green, Blue;
        const KaCVec3D *Vector;
    };
    const Axis Axes[] = {
        {1.0f, 0.0f, 0.0f, &Forward},
        {0.0f, 1.0f, 0.0f, &Up},
        {0.0f, 0.0f, 1.0f, &Strafe},
    };
    glPushMatrix();
    glScalef(AxisLength, AxisLength, AxisLength);
    glBegin(GL_LINES);
    for (const Axis &axis : Axes)
    {
        glColor3f(axis.Red, axis.Green, axis.Blue);
        glVertex3f(0.0f, 0.0f, 0.0f);
        glVertex3f(axis.Vector->x, axis.Vector->y, axis.Vector->z);
    }
    glEnd();
    glPopMatrix();
    KA_GUARD_END("void KaCObject3D::DrawAxis(void)")
}
