/*
 * Segment gizmo drawn as one two-vertex line strip from End[0] to End[1], after the base gizmo's
 * own Draw.
 */
#include "object/object3d/gizmo/kacgizmoline.h"

#include <GL/gl.h>

#include "common/kaccallstack.h"

KaCGizmoLine::KaCGizmoLine()
{
    SetGizmoIdentity("KaCGizmoLine", Kalvadan::KAOBJECT_3D_GIZMO_LINE, 5);
}

void KaCGizmoLine::Draw()
{
    KA_GUARD_BEGIN
    DrawInPlace(true, [this]() {
        KaCGizmo::Draw();
        glBegin(GL_LINE_STRIP);
        glVertex3f(End[0].x, End[0].y, End[0].z);
        glVertex3f(End[1].x, End[1].y, End[1].z);
        glEnd();
    });
    KA_GUARD_END("void KaCGizmoLine::Draw(void)")
}
