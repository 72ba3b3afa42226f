// The particle renderer: the draw modes it accepts, its extension probe against what
// Mesa is told to offer, the half side, rotation and life of a quad at a given clock,
// the quads and points it sends for the live records only, no log line and no GL error
// per frame, and the depth mask it gives back.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/kaobjecttype.h"
#include "manager/managerobject/kacmanagertime.h"
#include "object/object3d/kacglcontext.h"
#include "object/object3d/mesh/kacmeshfixture.h"
#include "object/object3d/mesh/kacmeshparticleengine.h"
#include "support/enginetree.h"
#include "support/testchild.h"

namespace
{
KaCMeshParticle Particle(float Size, float SizeProgress, int Life, bool Decrease, float Rotation = 0,
                         float RotationProgress = 0)
{
    KaCMeshParticle Record;
    Record.Size = Size;
    Record.SizeProgress = SizeProgress;
    Record.Life = Life;
    Record.Birth = 1000;
    Record.DecreaseOnLife = Decrease;
    Record.Rotation = Rotation;
    Record.RotationProgress = RotationProgress;
    Record.Alive = true;
    return Record;
}

// Mesa reads MESA_EXTENSION_OVERRIDE once, when the process makes its first context; its
// llvmpipe offers GL_ARB_point_parameters and not GL_NV_point_sprite. Taking away an
// extension it always has takes the others of that kind (multitexturing among them) too.
struct ExtensionCase
{
    const char *Override;
    bool PointParameters;
    bool PointSprite;
};
const ExtensionCase ExtensionCases[] = {
    {"", true, false},
    {"+GL_NV_point_sprite", true, true},
    {"-GL_ARB_point_parameters +GL_NV_point_sprite", false, true},
    {"-GL_ARB_point_parameters -GL_NV_point_sprite", false, false},
};
const char *const ExtensionCaseVariable = "KALVADAN_EXTENSION_CASE";

bool Offers(const std::string &Extensions, const char *Name)
{
    return Extensions.find(Name) != std::string::npos;
}
}

class KaCMeshParticleEngineTest : public MeshFixture
{
protected:
    void SetUp() override
    {
        MeshFixture::SetUp();
        ResetGLState();
        Positions.resize(3);
        for (int i = 0; i < 3; ++i)
        {
            Positions[i] = KaCVec3D(-4.0f + 4.0f * i, 1.0f, 0.0f);
            KaCMeshParticle Record = Particle(1.0f, 0.0f, 100000, false);
            Record.Birth = KaCManagerTime::GetTime() - 10;
            Record.Color = KaCVec4D(1.0f, 0.5f, 0.25f, 1.0f);
            Record.AttachPosition(&Positions[i]);
            Pool.push_back(Record);
        }
        Pool[1].Alive = false;
    }

    std::vector<KaCVec3D> Positions;
    std::vector<KaCMeshParticle> Pool;
};

TEST_F(KaCMeshParticleEngineTest, TheDrawModesFallBackToQuads)
{
    KaCMeshParticleEngine Renderer;
    EXPECT_EQ(Renderer.GetName(), "KaCMeshParticleEngine");
    EXPECT_EQ(Renderer.GetType(), Kalvadan::KAOBJECT_3D_MESH_PARTICLE_ENGINE);
    EXPECT_EQ(Renderer.GetTextureName(), "particle/particle");
    const bool Points = Renderer.GetPointParametersARB();
    struct Case
    {
        int16_t Mode;
        bool Accepted;
        int16_t Result;
    };
    const Case Cases[] = {{1, Points, int16_t(Points ? 1 : 0)}, {2, Points, int16_t(Points ? 2 : 0)},
                          {0, true, 0}, {5, false, 0}, {-1, false, 0}};
    for (const Case &c : Cases)
    {
        EXPECT_EQ(Renderer.SetDrawMode(c.Mode), c.Accepted) << c.Mode;
        EXPECT_EQ(Renderer.GetDrawMode(), c.Result) << c.Mode;
    }
}

// No texture manager: the mesh tests' one wants multitexturing.
class KaCMeshParticleEngineProbeTest : public EngineTreeFixture
{
};

// Each case in a process of its own, which alone opens a window: a new size here would
// give the other tests of this program a new context. The point-sprite line follows the
// point-sprite probe only; no entry point is missing from Mesa, so no line says one is.
TEST_F(KaCMeshParticleEngineProbeTest, TheProbeFollowsTheExtensionString)
{
    if (!InChild())
    {
        for (size_t i = 0; i < std::size(ExtensionCases); ++i)
            EXPECT_EQ(RunTestInChild("KaCMeshParticleEngineProbeTest.TheProbeFollowsTheExtensionString",
                                     {std::string("MESA_EXTENSION_OVERRIDE=") + ExtensionCases[i].Override,
                                      std::string(ExtensionCaseVariable) + "=" + std::to_string(i)}),
                      0)
                << "MESA_EXTENSION_OVERRIDE=" << ExtensionCases[i].Override;
        return;
    }
    ASSERT_TRUE(SharedGLContext());
    const char *Index = std::getenv(ExtensionCaseVariable);
    ASSERT_NE(Index, nullptr);
    const ExtensionCase &c = ExtensionCases[std::stoul(Index)];
    const std::string Extensions = reinterpret_cast<const char *>(glGetString(GL_EXTENSIONS));
    ASSERT_EQ(Offers(Extensions, "GL_ARB_point_parameters"), c.PointParameters) << "Mesa took the override";
    ASSERT_EQ(Offers(Extensions, "GL_NV_point_sprite"), c.PointSprite) << "Mesa took the override";

    std::vector<std::string> Expected;
    if (c.PointSprite)
        Expected.push_back("-------------------------------------- GL_NV_point_sprite functions-------------------");
    const auto LinesSince = [this](size_t Mark) {
        const std::vector<std::string> Lines = LogLines();
        return std::vector<std::string>(Lines.begin() + static_cast<long>(Mark), Lines.end());
    };
    size_t Mark = LogLines().size();
    KaCMeshParticleEngine Renderer;
    EXPECT_EQ(LinesSince(Mark), Expected) << "constructor";
    EXPECT_EQ(Renderer.GetPointParametersARB(), c.PointParameters);
    EXPECT_EQ(Renderer.GetPointSpriteNV(), c.PointSprite);
    // The particle system probes once more after making the renderer.
    Mark = LogLines().size();
    Renderer.CheckExtensions();
    EXPECT_EQ(LinesSince(Mark), Expected) << "again";
    EXPECT_EQ(Renderer.GetPointParametersARB(), c.PointParameters);

    // Both point modes need the ARB entry points; without them the renderer draws quads.
    for (int16_t Mode : {1, 2})
    {
        EXPECT_EQ(Renderer.SetDrawMode(Mode), c.PointParameters) << Mode;
        EXPECT_EQ(Renderer.GetDrawMode(), c.PointParameters ? Mode : 0) << Mode;
    }
}

// Half sides and angles at a clock: a growing size stops at its end, a shrinking one does
// not, a size that decreases on life shrinks with what is left; no life, no quad.
TEST_F(KaCMeshParticleEngineTest, HalfSideAndAngleFollowTheLife)
{
    struct Case
    {
        const char *Label;
        KaCMeshParticle Record;
        uint32_t Age;
        bool Drawn;
        float Side;
    };
    const Case Cases[] = {
        {"growing, half life", Particle(2, 6, 100, false), 50, true, 4},
        {"growing, end", Particle(2, 6, 100, false), 100, true, 6},
        {"growing, past the end", Particle(2, 6, 100, false), 150, true, 6},
        {"shrinking, half life", Particle(6, 2, 100, false), 50, true, 4},
        {"shrinking, end", Particle(6, 2, 100, false), 100, true, 2},
        {"shrinking, not limited", Particle(6, 2, 100, false), 120, true, 1.2f},
        {"shrinking to nothing", Particle(6, 2, 100, false), 150, false, 0},
        {"decreasing, quarter life", Particle(4, 0, 100, true), 25, true, 3},
        {"decreasing, birth tick", Particle(4, 0, 100, true), 0, false, 0},
        {"decreasing, run out", Particle(4, 0, 100, true), 100, false, 0},
        {"decreasing, past the end", Particle(4, 0, 100, true), 130, false, 0},
        {"constant", Particle(2.5f, 0, 100, false), 70, true, 2.5f},
        {"no life", Particle(2, 6, 0, false), 50, false, 0},
        {"no life, decreasing", Particle(2, 0, 0, true), 0, false, 0},
    };
    for (const Case &c : Cases)
    {
        float Side = -1.0f;
        EXPECT_EQ(KaCMeshParticleEngine::QuadHalfSide(c.Record, 1000 + c.Age, &Side), c.Drawn) << c.Label;
        if (c.Drawn)
        {
            EXPECT_NEAR(Side, c.Side, 1e-4f) << c.Label;
        }
    }
    EXPECT_NEAR(KaCMeshParticleEngine::QuadAngle(Particle(1, 0, 100, false, 0, 90), 1050), 45.0f, 1e-4f);
    EXPECT_NEAR(KaCMeshParticleEngine::QuadAngle(Particle(1, 0, 100, false, 0, 90), 1200), 180.0f, 1e-4f);
}

// Without a pool or an emitter (a renderer made from a bare name) nothing is drawn.
TEST_F(KaCMeshParticleEngineTest, DrawsTheLiveRecordsOnlyWhereTheyAre)
{
    KaCMeshParticleEngine Bare("spark.mpre");
    EXPECT_TRUE(CaptureSkyPolygons(10.0f, [&]() { Bare.Draw(); }).empty());

    KaCVec3D Emitter(5.0f, 0.0f, 0.0f);
    KaCMeshParticleEngine Renderer;
    Renderer.ParticleList = &Pool;
    Renderer.EmitterPosition = &Emitter;
    // The entity's transform: a translation to the emitter, pushed and popped around it.
    glPushMatrix();
    glTranslatef(Emitter.x, Emitter.y, Emitter.z);
    const std::vector<SkyPolygon> Quads = CaptureSkyPolygons(10.0f, [&]() { Renderer.Draw(); });
    glPopMatrix();
    KaCVec3D Centre[2];
    int Found = 0;
    for (const SkyPolygon &Polygon : Quads)
    {
        KaCVec3D Sum;
        for (const SkyCorner &Corner : Polygon)
            Sum += Corner.World;
        Sum /= static_cast<float>(Polygon.size());
        if (Found < 2 && (Found == 0 || std::abs(Sum.x - Centre[0].x) > 1.0f))
            Centre[Found++] = Sum;
    }
    ASSERT_EQ(Found, 2);
    EXPECT_NEAR(std::min(Centre[0].x, Centre[1].x), -4.0f, 0.5f);
    EXPECT_NEAR(std::max(Centre[0].x, Centre[1].x), 4.0f, 0.5f);
    GLboolean Mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &Mask);
    EXPECT_EQ(Mask, GL_TRUE);
}

// The point modes open one batch of points: no call OpenGL rejects inside it, no log
// line per particle, and the matrix stack as it was.
TEST_F(KaCMeshParticleEngineTest, PointSpritesDrawWithoutErrorsOrLogLines)
{
    KaCVec3D Emitter;
    KaCMeshParticleEngine Renderer;
    Renderer.ParticleList = &Pool;
    Renderer.EmitterPosition = &Emitter;
    if (!Renderer.GetPointParametersARB())
        GTEST_SKIP() << "no GL_ARB_point_parameters";
    const MeshGLState Before = ReadMeshGLState();
    for (int16_t Mode : {1, 2})
    {
        ASSERT_TRUE(Renderer.SetDrawMode(Mode));
        const size_t Lines = LogLines().size();
        for (int Frame = 0; Frame < 3; ++Frame)
        {
            glPushMatrix();
            Renderer.Draw();
            glPopMatrix();
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << Mode;
        EXPECT_EQ(LogLines().size(), Lines) << Mode;
        EXPECT_EQ(ReadMeshGLState(), Before) << Mode;
        EXPECT_FALSE(glIsEnabled(GL_POINT_SPRITE_ARB));
    }
}
