// The flag: its fixed Bezier sheet (first vertex, strips, texture coordinates), the curve
// evaluation, and the turn and scale its draw leaves in the modelview matrix.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "common/kaobjecttype.h"
#include "object/object3d/kacglcontext.h"
#include "object/object3d/mesh/kacmeshfixture.h"
#include "object/object3d/mesh/kacmeshmodelflag.h"

class KaCMeshModelFlagTest : public MeshFixture
{
protected:
    void SetUp() override
    {
        MeshFixture::SetUp();
        ResetGLState();
    }
};

TEST_F(KaCMeshModelFlagTest, TheCurveRunsFromTheLastControlPointToTheFirst)
{
    const KaCVec3D P0(1, 0, 0), P1(0, 1, 0), P2(0, 0, 1), P3(2, 2, 2);
    EXPECT_EQ(EvaluateBezierCurve(0.0f, P0, P1, P2, P3), P3);
    EXPECT_EQ(EvaluateBezierCurve(1.0f, P0, P1, P2, P3), P0);
    const KaCVec3D Half = EvaluateBezierCurve(0.5f, P0, P1, P2, P3);
    EXPECT_FLOAT_EQ(Half.x, 0.125f + 0.25f);
    EXPECT_FLOAT_EQ(Half.y, 0.375f + 0.25f);
}

// Ten strips of 22 vertices: 200 triangles, the first vertex at control point [3][3],
// coordinates from (0, 0) to (1, 1); Draw(3) draws the same sheet.
TEST_F(KaCMeshModelFlagTest, TheSheetIsTenStripsStartingAtTheLastControlPoint)
{
    KaCMeshModelFlag Flag;
    EXPECT_EQ(Flag.GetName(), "KaCMeshModelFlag");
    EXPECT_EQ(Flag.GetType(), Kalvadan::KAOBJECT_3D_MESH_MODELFLAG);
    EXPECT_EQ(FlagPatch.ControlPoints[3][3], KaCVec3D(0.75f, 0.75f, -0.5f));
    const std::vector<SkyPolygon> Sheet = CaptureSkyPolygons(2.0f, [&]() { Flag.Draw(0); });
    const std::vector<SkyPolygon> Again = CaptureSkyPolygons(2.0f, [&]() { Flag.Draw(3); });
    ASSERT_EQ(Sheet.size(), 200u);
    EXPECT_EQ(Again.size(), Sheet.size());
    const KaCVec3D First = Sheet[0][0].World;
    EXPECT_NEAR(First.x, 0.75f, 1e-3f);
    EXPECT_NEAR(First.y, 0.75f, 1e-3f);
    EXPECT_NEAR(First.z, -0.5f, 1e-2f);
    float MaxS = 0, MaxT = 0, MinS = 1, MinT = 1;
    for (const SkyPolygon &Triangle : Sheet)
        for (const SkyCorner &Corner : Triangle)
        {
            MaxS = std::max(MaxS, Corner.S), MinS = std::min(MinS, Corner.S);
            MaxT = std::max(MaxT, Corner.T), MinT = std::min(MinT, Corner.T);
        }
    EXPECT_FLOAT_EQ(MinS, 0.0f);
    EXPECT_FLOAT_EQ(MinT, 0.0f);
    EXPECT_FLOAT_EQ(MaxS, 1.0f);
    EXPECT_FLOAT_EQ(MaxT, 1.0f);
    EXPECT_EQ(Materials->GetCurrentObject()->GetName(), "MATERIAL_TEST");
}

TEST_F(KaCMeshModelFlagTest, DrawLeavesTheTurnAndTheScaleInForce)
{
    KaCMeshModelFlag Flag;
    GLint Depth = 0, After = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &Depth);
    Flag.Draw();
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &After);
    EXPECT_EQ(After, Depth);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_NEAR(m[0], -4.0f, 1e-4f);
    EXPECT_NEAR(m[5], -4.0f, 1e-4f);
    EXPECT_NEAR(m[10], 4.0f, 1e-4f);
    // A division count outside what the work row holds draws nothing.
    EXPECT_TRUE(CaptureSkyPolygons(2.0f, [&]() { Flag.TessellatePatch(FlagPatch, 11); }).empty());
    EXPECT_TRUE(CaptureSkyPolygons(2.0f, [&]() { Flag.TessellatePatch(FlagPatch, 0); }).empty());
}
