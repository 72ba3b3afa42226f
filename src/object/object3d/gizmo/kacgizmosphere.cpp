/*
 * Sphere gizmo that owns one GLU quadric, created in each constructor and deleted in the
 * destructor. It draws that quadric as a wire sphere of Radius, with Theta slices and Phi stacks.
 */
#include "object/object3d/gizmo/kacgizmosphere.h"

#include <GL/gl.h>

#include "common/kaccallstack.h"

KaCGizmoSphere::KaCGizmoSphere() : Radius(10.0f), Theta(15.0f), Phi(15.0f), Quadric(gluNewQuadric())
{
    SetGizmoIdentity("KaCGizmoSphere", Kalvadan::KAOBJECT_3D_GIZMO_SPHERE, 10);
    Color.SetValue(1.0f, 1.0f, 1.0f, 1.0f);
}

KaCGizmoSphere::KaCGizmoSphere(const KaCGizmoSphere &other)
    : KaCGizmo(other), Radius(other.Radius), Theta(other.Theta), Phi(other.Phi), Quadric(gluNewQuadric())
{
}

KaCGizmoSphere &KaCGizmoSphere::operator=(const KaCGizmoSphere &other)
{
    // The quadric is not copied: each sphere keeps the one it made, and the destructor frees only
    // that.
    KaCGizmo::operator=(other);
    Radius = other.Radius;
    Theta = other.Theta;
    Phi = other.Phi;
    return *this;
}

KaCGizmoSphere::~KaCGizmoSphere()
{
    gluDeleteQuadric(Quadric);
}

void KaCGizmoSphere::Draw()
{
    KA_GUARD_BEGIN
    DrawInPlace(false, [this]() {
        KaCGizmo::Draw();
        // The style is set on every draw, so a quadric needs no setup when it is created.
        gluQuadricDrawStyle(Quadric, GLU_LINE);
        // The casts truncate: Theta 15.9 gives 15 slices, and any value below one gives zero.
        gluSphere(Quadric, Radius, static_cast<GLint>(Theta), static_cast<GLint>(Phi));
    });
    KA_GUARD_END("void KaCGizmoSphere::Draw(void)")
}

void KaCGizmoSphere::SetRadius(float NewRadius)
{
    KA_GUARD_BEGIN
    Radius = NewRadius;
    KA_GUARD_END("void KaCGizmoSphere::SetRadius(float Radius)")
}

void KaCGizmoSphere::SetTheta(float NewTheta)
{
    KA_GUARD_BEGIN
    Theta = NewTheta;
    KA_GUARD_END("void KaCGizmoSphere::SetTheta(float Theta)")
}

void KaCGizmoSphere::SetPhi(float NewPhi)
{
    KA_GUARD_BEGIN
    Phi = NewPhi;
    KA_GUARD_END("void KaCGizmoSphere::SetPhi(float Phi)")
}
