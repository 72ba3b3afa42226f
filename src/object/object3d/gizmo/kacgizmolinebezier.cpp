/*
 * Cubic Bezier gizmo that evaluates its four control points in Bernstein form. While Show is set,
 * it draws the sampled curve and then a small wire-sphere marker on each control point. The
 * default constructor delegates with a fixed curve from the origin to (200, 300, 500).
 */
#include "object/object3d/gizmo/kacgizmolinebezier.h"

#include <GL/gl.h>

#include "common/kaccallstack.h"

namespace
{
const int CurveResolution = 100;
}

KaCGizmoLineBezier::KaCGizmoLineBezier()
    : KaCGizmoLineBezier(KaCVec3D(0.0f, 0.0f, 0.0f), KaCVec3D(0.0f, 100.0f, 100.0f),
                         KaCVec3D(0.0f, 200.0f, 500.0f), KaCVec3D(200.0f, 300.0f, 500.0f))
{
}

KaCGizmoLineBezier::KaCGizmoLineBezier(KaCVec3D Point0, KaCVec3D Point1, KaCVec3D Point2, KaCVec3D Point3)
    : P0(Point0), P1(Point1), P2(Point2), P3(Point3)
{
    SetGizmoIdentity("KaCGizmoLineBezier", Kalvadan::KAOBJECT_3D_GIZMO_LINEBEZIER, 6);
    Color.SetValue(0.5f, 1.0f, 0.5f, 1.0f);
    Show = true;
    Marker.SetRadius(1.0f);
    Marker.SetTheta(4.0f);
    Marker.SetPhi(4.0f);
}

void KaCGizmoLineBezier::Draw()
{
    KA_GUARD_BEGIN
    if (!Show)
        return;
    DrawCurve();
    DrawControlPoints();
    KA_GUARD_END("void KaCGizmoLineBezier::Draw(void)")
}

KaCVec3D KaCGizmoLineBezier::GetPoint(float t) const
{
    // At t = 0.5, u = 0.5 and the weights are 0.125, 0.375, 0.375 and 0.125; for any t they sum to
    // one, so t = 0 gives P0 and t = 1 gives P3.
    const float u = 1.0f - t;
    const float b0 = u * u * u;
    const float b1 = 3.0f * t * u * u;
    const float b2 = 3.0f * t * t * u;
    const float b3 = t * t * t;
    return KaCVec3D(P0.x * b0 + P1.x * b1 + P2.x * b2 + P3.x * b3,
                    P0.y * b0 + P1.y * b1 + P2.y * b2 + P3.y * b3,
                    P0.z * b0 + P1.z * b1 + P2.z * b2 + P3.z * b3);
}

void KaCGizmoLineBezier::DrawCurve()
{
    const float Step = 1.0f / CurveResolution;
    // glColor3fv reads three floats starting at Color.x, so the alpha component plays no part in
    // the curve's colour.
    glColor3fv(&Color.x);
    glBegin(GL_LINE_STRIP);
    for (float t = 0.0f; t <= 1.0f + Step; t += Step)
    {
        const KaCVec3D Point = GetPoint(t);
        glVertex3f(Point.x, Point.y, Point.z);
    }
    glEnd();
}

void KaCGizmoLineBezier::DrawControlPoints()
{
    const KaCVec3D *const Points[] = {&P0, &P1, &P2, &P3};
    for (const KaCVec3D *Point : Points)
    {
        // Each PushTranslated is paired with PopMatrix; the catch pops before rethrowing, so a
        // throwing marker draw still leaves the matrix stack balanced.
        PushTranslated(Point);
        try
        {
            Marker.Draw();
        }
        catch (...)
        {
            PopMatrix();
            throw;
        }
        PopMatrix();
    }
}
