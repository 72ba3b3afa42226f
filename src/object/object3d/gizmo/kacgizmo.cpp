/*
 * Implements the gizmo base. The constructor sets zero line width, hidden, GL_LINE mode and kind
 * 0, then names itself. Draw sets the GL colour and, only for a positive width, the line width.
 * The static helpers push an optionally translated matrix and pop it, for DrawInPlace to bracket a
 * shape's drawing.
 */
#include "object/object3d/gizmo/kacgizmo.h"

#include <GL/gl.h>

#include "common/kaccallstack.h"

KaCGizmo::KaCGizmo() : LineWidth(0.0f), Show(false), PolygonMode(GL_LINE), Kind(0)
{
    SetGizmoIdentity("KaCGizmo", Kalvadan::KAOBJECT_3D_GIZMO, 0);
}

void KaCGizmo::SetGizmoIdentity(const char *ClassName, Kalvadan::KaObject ObjectKind, int16_t GizmoKind)
{
    SetName(ClassName);
    SetType(ObjectKind);
    SetId(-1);
    Kind = GizmoKind;
}

void KaCGizmo::Draw()
{
    KA_GUARD_BEGIN
    glColor4f(Color.x, Color.y, Color.z, Color.w);
    // OpenGL rejects a width of 0 or less; the width in force is kept instead.
    if (LineWidth > 0.0f)
        glLineWidth(LineWidth);
    KA_GUARD_END("void KaCGizmo::Draw(void)")
}

void KaCGizmo::SetColor(KaCVec4D NewColor)
{
    Color = NewColor;
}

void KaCGizmo::PushTranslated(const KaCVec3D *Position)
{
    // The push happens even without a position, so the PopMatrix in DrawInPlace always has a
    // matching entry.
    glPushMatrix();
    if (Position != nullptr)
        glTranslatef(Position->x, Position->y, Position->z);
}

void KaCGizmo::PopMatrix()
{
    glPopMatrix();
}
