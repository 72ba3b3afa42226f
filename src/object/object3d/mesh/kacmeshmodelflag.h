// A curved flag-like sheet: a bicubic Bezier patch of 4 x 4 fixed control points (it does
// not wave), tessellated into triangle strips at every draw and textured through
// "MATERIAL_TEST" on texture units 0 and 1. The control points live in one patch shared
// by every flag mesh.
#ifndef KACMESHMODELFLAG_H
#define KACMESHMODELFLAG_H

#include <cstdint>

#include "math/kacvec3d.h"
#include "object/object3d/mesh/kacmesh.h"

class KaCBezierPatch
{
public:
    KaCVec3D ControlPoints[4][4];
    uint32_t DisplayList = 0;
    uint32_t TextureId = 0;
};

// The flag's patch, zero until the first flag mesh is built.
extern KaCBezierPatch FlagPatch;
// Strips of the flag's sheet; the most a sheet is cut into.
const int32_t FlagPatchDivisions = 10;

// u^3 P0 + 3u^2(1-u) P1 + 3u(1-u)^2 P2 + (1-u)^3 P3: u = 0 gives P3, u = 1 gives P0.
KaCVec3D EvaluateBezierCurve(float u, const KaCVec3D &P0, const KaCVec3D &P1, const KaCVec3D &P2,
                             const KaCVec3D &P3);
void InitFlagPatch(void);

class KaCMeshModelFlag : public KaCMesh
{
public:
    KaCMeshModelFlag();
    ~KaCMeshModelFlag() override {}

    // Turns the modelview matrix by 180 degrees about z and scales it by 4, then draws
    // the sheet; the turn and the scale stay in force for the caller.
    void Draw() override;
    // The sheet; the key frame is ignored.
    void Draw(int KeyFrame) override;
    // d strips of 2(d + 1) vertices; a d outside 1..FlagPatchDivisions draws nothing.
    void TessellatePatch(KaCBezierPatch Patch, int32_t Divisions);
};

#endif
