// Cubic Bezier curve gizmo: four control points, sampled with GetPoint by the path
// animations and drawn (only while shown) as a 100-step strip with a small wire sphere
// on each control point. The points are drawn as they are, never translated.
#ifndef KACGIZMOLINEBEZIER_H
#define KACGIZMOLINEBEZIER_H

#include <string>

#include "math/kacvec3d.h"
#include "object/object3d/gizmo/kacgizmo.h"
#include "object/object3d/gizmo/kacgizmosphere.h"

class KaCGizmoLineBezier : public KaCGizmo
{
public:
    KaCGizmoLineBezier();
    KaCGizmoLineBezier(KaCVec3D P0, KaCVec3D P1, KaCVec3D P2, KaCVec3D P3);

    void Draw() override;
    bool LoadFile(std::string FileName) override { return true; }

    // t is not clamped: outside 0..1 the curve extrapolates.
    KaCVec3D GetPoint(float t) const;
    // Samples t = 0, 0.01, ... accumulated in single precision while t <= 1.01: 102
    // vertices, the last a little past P3.
    void DrawCurve();
    void DrawControlPoints();

    KaCVec3D P0;
    KaCVec3D P1;
    KaCVec3D P2;
    KaCVec3D P3;

private:
    // White, radius 1, four slices and stacks; kept so that a draw builds nothing.
    KaCGizmoSphere Marker;
};

#endif
