// Base of every object in the 3D scene: a position it owns or shares with the object
// it follows, the previous position with a moved flag, rotation angles and velocity,
// four local axes, a matrix and a quaternion, and a debug drawing of the axes.
#ifndef KACOBJECT3D_H
#define KACOBJECT3D_H

#include <string>

#include "math/kacmatrix4x4.h"
#include "math/kacquaternion.h"
#include "math/kacvec3d.h"
#include "object/kacfileobject.h"

class KaCObject3D : public KaCFileObject
{
public:
    KaCObject3D();
    // Member-wise: a copy shares the position vector of its source and moves with it.
    KaCObject3D(const KaCObject3D &other) = default;
    KaCObject3D &operator=(const KaCObject3D &other) = default;
    // The position vector may be shared, so it is never released from here.
    ~KaCObject3D() override {}

    void Draw() override;

    // Allocates a vector on the first call; later calls write through the pointer.
    void SetPosition(KaCVec3D Position);
    // Follows a vector owned by someone else; the previous one is not released.
    void AttachPosition(KaCVec3D *Position);
    // Hands the vector this object allocated back for reuse, for an object that goes
    // before anything else could designate its position (a failed load). The object has
    // no position of its own afterwards; a copy allocated none and releases nothing.
    void ReleasePosition();
    KaCVec3D *GetPosition() const { return Position; }
    // The object must have a position.
    KaCVec3D GetPositionValue() const { return *Position; }
    KaCVec3D GetPreviousPosition() const { return PreviousPosition; }

    KaCVec3D GetRotation() const { return Rotation; }
    void SetRotation(const KaCVec3D &rotation) { Rotation = rotation; }
    KaCVec3D GetRotationVelocity() const { return RotationVelocity; }
    void SetRotationVelocity(const KaCVec3D &velocity) { RotationVelocity = velocity; }

    KaCVec3D GetUp() const { return Up; }
    KaCVec3D GetTarget() const { return Target; }
    KaCVec3D GetStrafe() const { return Strafe; }
    KaCVec3D GetForward() const { return Forward; }

    bool IsMoved() const { return Moved; }
    void SetMoved(bool moved) { Moved = moved; }

    // Red to the forward axis, green to up, blue to strafe, scaled by the axis length,
    // from the origin of the caller's modelview space.
    void DrawAxis();

    // Written directly by derived classes and other subsystems.
    KaCVec3D Rotation;          // degrees about x, y and z still to be applied
    KaCVec3D RotationVelocity;  // degrees added to Rotation at each physics step
    KaCMatrix4x4 Matrix;
    KaCVec3D Up;
    KaCVec3D Target;            // entities: forward direction; cameras: the point looked at
    KaCVec3D Strafe;
    KaCVec3D Forward;
    float AxisLength;
    KaCQuaternion Orientation;

protected:
    // The vector SetPosition allocated, which only this object may hand back: a copy
    // starts without one.
    struct KaOwnedPosition
    {
        KaOwnedPosition() = default;
        KaOwnedPosition(const KaOwnedPosition &) {}
        KaOwnedPosition &operator=(const KaOwnedPosition &) { return *this; }
        KaCVec3D *Vector = nullptr;
    };

    KaCVec3D *Position;
    KaCVec3D PreviousPosition;
    bool Moved;
    KaOwnedPosition OwnedPosition;
};

#endif
