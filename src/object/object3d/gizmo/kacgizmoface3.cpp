/*
 * Triangle gizmo that starts on a default triangle in the y = 0 plane, draws it as a closed
 * outline, and keeps the plane in step with the vertices whenever they move.
 */
#include "object/object3d/gizmo/kacgizmoface3.h"

#include <GL/gl.h>

#include "common/kaccallstack.h"
#include "math/kacgeometry.h"

KaCGizmoFace3::KaCGizmoFace3()
    : V0(20.0f, 0.0f, 0.0f), V1(0.0f, 0.0f, 30.0f), V2(20.0f, 0.0f, 30.0f), PlaneDistance(0.0f)
{
    SetGizmoIdentity("KaCGizmoFace3", Kalvadan::KAOBJECT_3D_GIZMO_FACE3, 3);
    Color.SetValue(1.0f, 1.0f, 1.0f, 1.0f);
    ComputePlane();
}

void KaCGizmoFace3::Draw()
{
    KA_GUARD_BEGIN
    DrawInPlace(true, [this]() {
        KaCGizmo::Draw();
        glBegin(GL_LINE_STRIP);
        glVertex3f(V0.x, V0.y, V0.z);
        glVertex3f(V1.x, V1.y, V1.z);
        glVertex3f(V2.x, V2.y, V2.z);
        // Repeating V0 closes the strip; without it the V2 to V0 edge would not be drawn.
        glVertex3f(V0.x, V0.y, V0.z);
        glEnd();
    });
    KA_GUARD_END("void KaCGizmoFace3::Draw(void)")
}

void KaCGizmoFace3::Move(KaCVec3D Offset)
{
    V0 += Offset;
    V1 += Offset;
    V2 += Offset;
    // Otherwise Normal and PlaneDistance would still describe the triangle's old place.
    ComputePlane();
}

void KaCGizmoFace3::ComputePlane()
{
    Normal = TriangleNormal(V0, V1, V2);
    PlaneDistance = PlaneOffset(Normal, V0);
}
