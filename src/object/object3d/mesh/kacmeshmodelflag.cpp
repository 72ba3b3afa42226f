/*
 * Each flag constructor copies the fixed control points into the shared patch. Each draw evaluates
 * the patch afresh: one edge curve seeds a row of points, and every strip then evaluates four
 * curves across the rows and replaces that row point by point as it emits the strip.
 */
#include "object/object3d/mesh/kacmeshmodelflag.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "common/kaccallstack.h"
#include "common/kaobjecttype.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagermaterial.h"
#include "manager/managerobject/kacmanagertexture.h"

using namespace Kalvadan;

KaCBezierPatch FlagPatch;

namespace
{
// The control points are stored row by column as x, y, z, and the corner z values bend the sheet
// away from the plane.
const float FlagControlPoints[4][4][3] = {
    {{-0.75f, -0.75f, -0.5f}, {-0.25f, -0.75f, 0.0f}, {0.25f, -0.75f, 0.0f}, {0.75f, -0.75f, -0.5f}},
    {{-0.75f, -0.25f, -0.75f}, {-0.25f, -0.25f, 0.5f}, {0.25f, -0.25f, 0.5f}, {0.75f, -0.25f, -0.75f}},
    {{-0.75f, 0.25f, 0.0f}, {-0.25f, 0.25f, -0.5f}, {0.25f, 0.25f, -0.5f}, {0.75f, 0.25f, 0.0f}},
    {{-0.75f, 0.75f, -0.5f}, {-0.25f, 0.75f, -1.0f}, {0.25f, 0.75f, -1.0f}, {0.75f, 0.75f, -0.5f}},
};

// Without a texture manager the coordinate goes to the fixed-function texture unit; with one,
// units 0 and 1 receive the same coordinate, so both layers of the material line up.
void FlagCoord(KaCManagerTexture *Textures, float S, float T)
{
    if (Textures == nullptr)
    {
        glTexCoord2f(S, T);
        return;
    }
    Textures->SetTextureCoord(GL_TEXTURE0_ARB, S, T);
    Textures->SetTextureCoord(GL_TEXTURE1_ARB, S, T);
}
}

KaCVec3D EvaluateBezierCurve(float u, const KaCVec3D &P0, const KaCVec3D &P1, const KaCVec3D &P2,
                             const KaCVec3D &P3)
{
    // At u = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, which puts the point nearest the two inner
    // control points.
    const float v = 1.0f - u;
    return P0 * (u * u * u) + P1 * (3.0f * u * u * v) + P2 * (3.0f * u * v * v) + P3 * (v * v * v);
}

// Every constructor rewrites the same values, so building a second flag leaves the patch as it
// was, apart from resetting DisplayList to 0.
void InitFlagPatch(void)
{
    for (int Row = 0; Row < 4; ++Row)
        for (int Column = 0; Column < 4; ++Column)
        {
            const float *Point = FlagControlPoints[Row][Column];
            FlagPatch.ControlPoints[Row][Column] = KaCVec3D(Point[0], Point[1], Point[2]);
        }
    FlagPatch.DisplayList = 0;
}

KaCMeshModelFlag::KaCMeshModelFlag()
KA_GUARD_BEGIN
    SetName("KaCMeshModelFlag");
    SetType(KAOBJECT_3D_MESH_MODELFLAG);
    SetId(-1);
    InitFlagPatch();
KA_GUARD_END("KaCMeshModelFlag::KaCMeshModelFlag(void)")

void KaCMeshModelFlag::Draw()
{
    KA_GUARD_BEGIN
    glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
    glScalef(4.0f, 4.0f, 4.0f);
    Draw(0);
    KA_GUARD_END("void KaCMeshModelFlag::Draw(void)")
}

void KaCMeshModelFlag::Draw(int KeyFrame)
{
    KA_GUARD_BEGIN
    TessellatePatch(FlagPatch, FlagPatchDivisions);
    KA_GUARD_END("void KaCMeshModelFlag::Draw(int KeyFrame)")
}

// The work row is a fixed array: nothing is allocated per frame.
void KaCMeshModelFlag::TessellatePatch(KaCBezierPatch Patch, int32_t Divisions)
{
    KA_GUARD_BEGIN
    if (Divisions < 1 || Divisions > FlagPatchDivisions)
        return;
    const KaCVec3D(&P)[4][4] = Patch.ControlPoints;
    const float d = static_cast<float>(Divisions);
    KaCVec3D Row[FlagPatchDivisions + 1];
    // The seed row is the surface at py = 0, because each column curve evaluated at 0 returns its
    // P[k][3].
    for (int32_t v = 0; v <= Divisions; ++v)
        Row[v] = EvaluateBezierCurve(static_cast<float>(v) / d, P[0][3], P[1][3], P[2][3], P[3][3]);
    KaCManagerMaterial *const Materials = GET_MANAGER_MATERIAL;
    // The material is selected before any vertex is emitted, and only when a material manager
    // exists.
    if (Materials != nullptr)
        Materials->SetCurrentObject(std::string("MATERIAL_TEST"));
    KaCManagerTexture *const Textures = GET_MANAGER_TEXTURE;
    // With Divisions 10 this runs 10 strips of 22 vertices each, at a cost of 11 seed evaluations
    // plus 15 per strip, 161 in all.
    for (int32_t u = 1; u <= Divisions; ++u)
    {
        const float py = static_cast<float>(u) / d;
        const float pyold = static_cast<float>(u - 1) / d;
        KaCVec3D Q[4];
        for (int k = 0; k < 4; ++k)
            Q[k] = EvaluateBezierCurve(py, P[k][0], P[k][1], P[k][2], P[k][3]);
        glBegin(GL_TRIANGLE_STRIP);
        for (int32_t v = 0; v <= Divisions; ++v)
        {
            const float px = static_cast<float>(v) / d;
            // The old point is emitted before its slot is overwritten, then the new point. The
            // strip zigzags between rows py - 1/d and py, and the replaced row seeds the next
            // strip.
            FlagCoord(Textures, pyold, px);
            glVertex3d(Row[v].x, Row[v].y, Row[v].z);
            Row[v] = EvaluateBezierCurve(px, Q[0], Q[1], Q[2], Q[3]);
            FlagCoord(Textures, py, px);
            glVertex3d(Row[v].x, Row[v].y, Row[v].z);
        }
        glEnd();
    }
    KA_GUARD_END("void KaCMeshModelFlag::TessellatePatch(KaCBezierPatch Patch, int32_t Divisions)")
}
