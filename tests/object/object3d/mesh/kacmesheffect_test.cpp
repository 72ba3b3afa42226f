// The two effect meshes: their defaults and readers, the face angles of a ring, the
// texture scroll at a given clock as the draw sends it, a face count of 0 or less, a face
// count above 360 or a ring or disc count above 255 rejected at load with a line naming
// the file, and the attributes, texture matrix and matrix mode every draw gives back,
// also when it fails.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kaobjecttype.h"
#include "object/object3d/kacglcontext.h"
#include "object/object3d/mesh/kacmesheffectdraw.h"
#include "object/object3d/mesh/kacmeshfixture.h"
#include "object/object3d/mesh/kacmeshsummoncylendereffect.h"
#include "object/object3d/mesh/kacmeshwaterdisqueeffect.h"

class KaCMeshEffectTest : public MeshFixture
{
protected:
    void SetUp() override
    {
        MeshFixture::SetUp();
        ResetGLState();
    }

    static bool TextureMatrixIsIdentity()
    {
        GLfloat m[16];
        glGetFloatv(GL_TEXTURE_MATRIX, m);
        for (int i = 0; i < 16; ++i)
            if (std::abs(m[i] - (i % 5 == 0 ? 1.0f : 0.0f)) > 1e-6f)
                return false;
        return true;
    }

    // Whether a corner of the draw has texture coordinates (S, T).
    static bool HasCoord(const std::vector<SkyPolygon> &Polygons, float S, float T)
    {
        for (const SkyPolygon &Polygon : Polygons)
            for (const SkyCorner &Corner : Polygon)
                if (std::abs(Corner.S - S) < 1e-3f && std::abs(Corner.T - T) < 1e-3f)
                    return true;
        return false;
    }
};

TEST_F(KaCMeshEffectTest, TheFacesOfARingCloseAtZeroDegrees)
{
    struct Case
    {
        int Faces, Face, Start, End;
    };
    const Case Cases[] = {{4, 0, 0, 90},    {4, 1, 90, 180},  {4, 3, 270, 0}, {7, 0, 0, 51},
                          {7, 5, 255, 306}, {7, 6, 306, 0},  {360, 359, 359, 0}, {1, 0, 0, 0}};
    for (const Case &c : Cases)
    {
        int32_t Start = -1, End = -1;
        EffectFaceAngles(c.Faces, c.Face, &Start, &End);
        EXPECT_EQ(Start, c.Start) << c.Faces << " faces, face " << c.Face;
        EXPECT_EQ(End, c.End) << c.Faces << " faces, face " << c.Face;
    }
}

// Ring 0 of the default cylinder at T = 1000 is shifted by (0, -0.1); ring 1 adds its own
// (0, -0.15) to it. Radii 10 to 18, alphas 0.1, 0.6 then clamped to 1.
TEST_F(KaCMeshEffectTest, TheCylinderRingsScrollTheirTextureByTheClock)
{
    KaCMeshSummonCylenderEffect Cylinder;
    EXPECT_EQ(Cylinder.GetName(), "KaCMeshSummonCylenderEffect");
    EXPECT_EQ(Cylinder.GetType(), Kalvadan::KAOBJECT_3D_MESH_SUMMON_CYLENDER_EFFECT);
    EXPECT_NEAR(Cylinder.RingShift(0, 1000).y, -0.1f, 1e-5f);
    EXPECT_NEAR(Cylinder.RingShift(1, 1000).y, -0.15f, 1e-5f);
    // The texture matrix applies to a unit with a texture to sample.
    Cylinder.Texture = "stone";
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    const std::vector<SkyPolygon> Rings = CaptureSkyPolygons(200.0f, [&]() { Cylinder.DrawAt(1000); });
    EXPECT_EQ(Rings.size() % 5, 0u);
    // Corner (1, 0) of ring 0 and of ring 1 after their shifts.
    EXPECT_TRUE(HasCoord(Rings, 1.0f, -0.1f));
    EXPECT_TRUE(HasCoord(Rings, 1.0f, -0.25f));
    // Ring 4: -0.1 - 0.15 - 0.2 - 0.25 - 0.3.
    EXPECT_TRUE(HasCoord(Rings, 1.0f, -1.0f));
    EXPECT_FALSE(HasCoord(Rings, 1.0f, -0.15f));
    float Widest = 0.0f, MaxAlpha = 0.0f, MinAlpha = 1.0f;
    for (const SkyPolygon &Polygon : Rings)
        for (const SkyCorner &Corner : Polygon)
        {
            Widest = std::max(Widest, std::abs(Corner.World.x));
            MaxAlpha = std::max(MaxAlpha, Corner.Color[3]);
            MinAlpha = std::min(MinAlpha, Corner.Color[3]);
        }
    EXPECT_NEAR(Widest, 18.0f, 0.5f);
    EXPECT_NEAR(MinAlpha, 0.1f, 0.01f);
    EXPECT_NEAR(MaxAlpha, 1.0f, 0.01f);
    EXPECT_TRUE(TextureMatrixIsIdentity());
}

// Each disc's coordinates are turned by 45 degrees, then shifted by (0, -0.4) for disc 0
// and (0, -0.5) for disc 1: corner (1, 1) lands at (0, 1.414 - shift).
TEST_F(KaCMeshEffectTest, TheDiscsTurnAndScrollTheirTextureByTheClock)
{
    KaCMeshWaterDisqueEffect Disc;
    Disc.NumberLayer = 2;
    Disc.Texture = "stone";
    EXPECT_EQ(Disc.GetType(), Kalvadan::KAOBJECT_3D_MESH_WATER_DISQUE_EFFECT);
    const std::vector<SkyPolygon> Discs = CaptureSkyPolygons(100.0f, [&]() { Disc.DrawAt(1000); });
    EXPECT_FALSE(Discs.empty());
    const float Root2 = std::sqrt(2.0f);
    EXPECT_TRUE(HasCoord(Discs, 0.0f, Root2 - 0.4f));
    EXPECT_TRUE(HasCoord(Discs, 0.0f, Root2 - 0.5f));
    EXPECT_FALSE(HasCoord(Discs, 0.0f, Root2));
    EXPECT_TRUE(TextureMatrixIsIdentity());
}

TEST_F(KaCMeshEffectTest, NoFacesOrRingsDrawNothing)
{
    for (int Faces : {0, -3})
    {
        KaCMeshSummonCylenderEffect Cylinder;
        KaCMeshWaterDisqueEffect Disc;
        Cylinder.NumberFace = Faces;
        Disc.NumberFace = Faces;
        EXPECT_TRUE(CaptureSkyPolygons(200.0f, [&]() { Cylinder.DrawAt(10); }).empty()) << Faces;
        EXPECT_TRUE(CaptureSkyPolygons(200.0f, [&]() { Disc.DrawAt(10); }).empty()) << Faces;
        Cylinder.NumberFace = 4;
        Cylinder.NumberCircle = Faces;
        EXPECT_TRUE(CaptureSkyPolygons(200.0f, [&]() { Cylinder.DrawAt(10); }).empty()) << Faces;
    }
}

TEST_F(KaCMeshEffectTest, TheReadersFillEveryKeyAndRejectMoreThan360Faces)
{
    WriteTagged("Effect/pool.wadi", {{"Object name", "pool"},
                                     {"Object type", "337"},
                                     {"Number Face", "8"},
                                     {"Number Layer", "3"},
                                     {"Rayon", "12.5"},
                                     {"Size Betwen Layer", "0.5"},
                                     {"Texture", "wall"},
                                     {"TextureMouving", VectorValue({0.1f, 0.2f})},
                                     {"TextureNextMouving", VectorValue({0.3f, 0.4f})},
                                     {"Color", VectorValue({0.5f, 0.6f, 0.7f})}});
    KaCMeshWaterDisqueEffect Disc;
    ASSERT_TRUE(Disc.LoadFile(MeshPath("Effect/pool.wadi")));
    EXPECT_EQ(Disc.GetName(), "pool");
    EXPECT_EQ(Disc.NumberFace, 8);
    EXPECT_EQ(Disc.NumberLayer, 3);
    EXPECT_EQ(Disc.Rayon, 12.5f);
    EXPECT_EQ(Disc.SizeBetwenLayer, 0.5f);
    EXPECT_EQ(Disc.Texture, "wall");
    EXPECT_EQ(Disc.TextureNextMouving.y, 0.4f);
    EXPECT_EQ(Disc.Color.z, 0.7f);

    // A file that ends early keeps the defaults after it.
    WriteTagged("Effect/ring.sucy", {{"Object name", "ring"}, {"Object type", "336"}, {"NumberFace", "7"}});
    KaCMeshSummonCylenderEffect Cylinder;
    ASSERT_TRUE(Cylinder.LoadFile(MeshPath("Effect/ring.sucy")));
    EXPECT_EQ(Cylinder.NumberFace, 7);
    EXPECT_EQ(Cylinder.Rayon, 10.0f);
    EXPECT_EQ(Cylinder.Texture, "wave");

    // Too many faces: rejected with a log line, and a reload keeps what was read before.
    WriteTagged("Effect/ring.sucy", {{"Object name", "other"}, {"Object type", "336"}, {"NumberFace", "361"}});
    EXPECT_THROW(Cylinder.Reload(), KaCExpFileReadError);
    EXPECT_EQ(Cylinder.NumberFace, 7);
    EXPECT_EQ(Cylinder.GetName(), "ring");
    EXPECT_TRUE(LogHas("KaCMeshSummonCylenderEffect::LoadFile more than 360 faces: " + MeshPath("Effect/ring.sucy")));
    WriteTagged("Effect/ring.sucy", {{"Object name", "ring"}, {"Object type", "336"}, {"NumberFace", "360"}});
    ASSERT_TRUE(Cylinder.Reload());
    EXPECT_EQ(Cylinder.NumberFace, 360);
    EXPECT_THROW(Cylinder.LoadFile(MeshPath("Effect/none.sucy")), KaCExpFileNotFound);
}

// Attribute and matrix stacks, the texture matrix and the matrix mode come back, after a
// draw and after a draw that fails half-way.
TEST_F(KaCMeshEffectTest, NoDrawLeavesAttributesOrMatricesBehind)
{
    glMatrixMode(GL_PROJECTION);
    const MeshGLState Before = ReadMeshGLState();
    KaCMeshSummonCylenderEffect Cylinder;
    KaCMeshWaterDisqueEffect Disc;
    Cylinder.DrawAt(500);
    EXPECT_EQ(ReadMeshGLState(), Before);
    Disc.DrawAt(500);
    EXPECT_EQ(ReadMeshGLState(), Before);
    EXPECT_TRUE(TextureMatrixIsIdentity());
    for (bool PushModelview : {false, true})
    {
        EXPECT_THROW(EffectDrawSaved(PushModelview,
                                     []() {
                                         glMatrixMode(GL_TEXTURE);
                                         glTranslatef(0.5f, 0.5f, 0.0f);
                                         throw std::runtime_error("texture failed");
                                     }),
                     std::runtime_error);
        EXPECT_EQ(ReadMeshGLState(), Before) << PushModelview;
        EXPECT_TRUE(TextureMatrixIsIdentity());
    }
    glMatrixMode(GL_MODELVIEW);
}

// Rings or discs past 255 (each draw would send them all, 2^31 of them for the largest
// count) are refused like faces past 360: a log line names the file and the effect keeps
// what it had. Counts up to the limits, and those that draw nothing, load.
TEST_F(KaCMeshEffectTest, CountsNoEffectCanDrawAreRefusedWithALineNamingTheFile)
{
    struct Case
    {
        bool Cylinder;
        const char *Faces, *Stacked;
        // The start of the log line, or null when the file loads.
        const char *Refusal;
    };
    const Case Cases[] = {
        {true, "4", "2147483647", "KaCMeshSummonCylenderEffect::LoadFile more than 255 circles: "},
        {true, "4", "256", "KaCMeshSummonCylenderEffect::LoadFile more than 255 circles: "},
        {true, "361", "5", "KaCMeshSummonCylenderEffect::LoadFile more than 360 faces: "},
        {true, "360", "255", nullptr},
        {true, "4", "-2147483648", nullptr},
        {false, "16", "2147483647", "KaCMeshWaterDisqueEffect::LoadFile more than 255 layers: "},
        {false, "16", "256", "KaCMeshWaterDisqueEffect::LoadFile more than 255 layers: "},
        {false, "2147483647", "5", "KaCMeshWaterDisqueEffect::LoadFile more than 360 faces: "},
        {false, "360", "255", nullptr},
        {false, "16", "0", nullptr},
    };
    int Number = 0;
    for (const Case &c : Cases)
    {
        // One file a case, so that each log line names its own.
        const std::string File = "Effect/case" + std::to_string(++Number) + (c.Cylinder ? ".sucy" : ".wadi");
        if (c.Cylinder)
            WriteTagged(File, {{"Object name", "ring"}, {"Object type", "336"}, {"NumberFace", c.Faces},
                               {"Rayon", "10"}, {"Height", "150"}, {"NumberCircle", c.Stacked}});
        else
            WriteTagged(File, {{"Object name", "pool"}, {"Object type", "337"}, {"Number Face", c.Faces},
                               {"Number Layer", c.Stacked}});
        const std::string Path = MeshPath(File);
        KaCMeshSummonCylenderEffect Ring;
        KaCMeshWaterDisqueEffect Pool;
        KaCMesh &Effect = c.Cylinder ? static_cast<KaCMesh &>(Ring) : static_cast<KaCMesh &>(Pool);
        const int32_t &Faces = c.Cylinder ? Ring.NumberFace : Pool.NumberFace;
        const int32_t &Stacked = c.Cylinder ? Ring.NumberCircle : Pool.NumberLayer;
        const std::string Before = Effect.GetName();
        if (c.Refusal == nullptr)
        {
            EXPECT_TRUE(Effect.LoadFile(Path)) << File;
            EXPECT_EQ(Faces, std::stoi(c.Faces)) << File;
            EXPECT_EQ(Stacked, std::stoi(c.Stacked)) << File;
            EXPECT_EQ(Log().find(Path), std::string::npos) << File;
            continue;
        }
        EXPECT_THROW(Effect.LoadFile(Path), KaCExpFileReadError) << File;
        EXPECT_TRUE(LogHas(c.Refusal + Path)) << File << "\n" << Log();
        EXPECT_EQ(Stacked, 5) << File;
        EXPECT_EQ(Effect.GetName(), Before) << File;
    }
}
