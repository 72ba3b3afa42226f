#include "object/object3d/kacobject3d.h"

#include <GL/gl.h>

#include <deque>
#include <vector>

#include "common/kaccallstack.h"

namespace
{
// The vectors objects allocate for themselves. Copies and followers may still designate
// one after its object is gone, so a vector stays until the process ends unless its
// object hands it back (Release); a deque keeps the addresses fixed as it grows, and a
// vector handed back is the next one given out.
class KaCPositionStore
{
public:
    KaCVec3D *New(const KaCVec3D &Value)
    {
        if (Released.empty())
        {
            Vectors.push_back(Value);
            return &Vectors.back();
        }
        KaCVec3D *Vector = Released.back();
        Released.pop_back();
        *Vector = Value;
        return Vector;
    }

    void Release(KaCVec3D *Vector) { Released.push_back(Vector); }

private:
    std::deque<KaCVec3D> Vectors;
    std::vector<KaCVec3D *> Released;
};

KaCPositionStore &Positions()
{
    static KaCPositionStore Store;
    return Store;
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
        Position = Positions().New(NewPosition);
        OwnedPosition.Vector = Position;
        PreviousPosition = NewPosition;
    }
    else
    {
        PreviousPosition = *Position;
        *Position = NewPosition;
    }
    Moved = true;
}

void KaCObject3D::ReleasePosition()
{
    if (OwnedPosition.Vector == nullptr)
        return;
    Positions().Release(OwnedPosition.Vector);
    if (Position == OwnedPosition.Vector)
        Position = nullptr;
    OwnedPosition.Vector = nullptr;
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
