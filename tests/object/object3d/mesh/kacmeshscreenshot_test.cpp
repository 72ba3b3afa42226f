// What the meshes put on screen, read back from the real SDL window under Xvfb: the
// shipped 3DS, MD2 and ASE models drawn through the mesh manager in their coloured
// materials, the shipped billboard showing successive cells of its sheet, particles as
// quads and as point sprites, and an effect mesh adding its colour to the frame.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "manager/managerobject/kacmanagermesh.h"
#include "manager/managerobject/kacmanagertime.h"
#include "object/object3d/mesh/kacmeshfixture.h"
#include "object/object3d/mesh/kacmeshparticleengine.h"
#include "object/object3d/mesh/kacmeshwaterdisqueeffect.h"

class KaCMeshScreenshotTest : public MeshFixture
{
protected:
    void SetUp() override
    {
        MeshFixture::SetUp();
        // The shipped pack after the test's own folders.
        const std::string Shipped = std::string(KALVADAN_SOURCE_DIR) + "/Data/Base/";
        AddTexturePath(Shipped + "Texture/");
        Paths->AddObjectPath(Kalvadan::KAOBJECT_RESSOURCE_MATERIAL, Shipped + "Material/", "KaMa");
        Paths->AddObjectPath(Kalvadan::KAOBJECT_3D_MESH, Shipped + "Mesh/", "3ds");
        Paths->AddObjectPath(KaCMeshBillboardFace::BillboardKind, Shipped + "Mesh/", "bbf");
        Meshes.reset(new KaCManagerMesh());
        ManagerTable[MANAGER_MESH] = Meshes.get();
        Meshes->Init();
        ConsoleLines();
    }

    void TearDown() override
    {
        ResetMaterialState();
        glDisable(GL_DEPTH_TEST);
        ManagerTable[MANAGER_MESH] = nullptr;
        Meshes.reset();
        MeshFixture::TearDown();
    }

    // A cleared frame under an orthographic view of -20..20 on every axis.
    void Frame(float Grey = 0.0f, bool Depth = true)
    {
        glViewport(0, 0, Width, Height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-20.0 * Width / Height, 20.0 * Width / Height, -20.0, 20.0, -50.0, 50.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(Grey, Grey, Grey, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (Depth)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
    }

    // Pixels of the central 20 x 20 box within Tolerance of Colour.
    int CentrePixels(const RGB &Colour, int Tolerance = 40) const
    {
        int Count = 0;
        for (int y = Height / 2 - 10; y < Height / 2 + 10; ++y)
            for (int x = Width / 2 - 10; x < Width / 2 + 10; ++x)
                if (Near(ScreenPixel(x, y), Colour, Tolerance))
                    ++Count;
        return Count;
    }

    std::unique_ptr<KaCManagerMesh> Meshes;
};

TEST_F(KaCMeshScreenshotTest, TheShippedModelsCoverTheCentreInTheirMaterialsColour)
{
    struct Case
    {
        const char *File;
        RGB Colour;
    };
    const Case Cases[] = {{"crate.3ds", {200, 140, 60}}, {"pyramid.md2", {60, 200, 90}}, {"prism.ase", {70, 110, 230}}};
    for (const Case &c : Cases)
    {
        const Kalvadan::KaId Id = Meshes->Load(c.File);
        ASSERT_NE(Id, -1) << c.File << Log();
        Frame();
        EXPECT_EQ(CentrePixels(c.Colour), 0) << c.File << " before the draw";
        Meshes->DrawObject(Id);
        EXPECT_GT(CentrePixels(c.Colour), 200) << c.File << ": " << ScreenPixel(Width / 2, Height / 2);
    }
    EXPECT_FALSE(Contains(LogLines(), "KaCManagerMaterial KaCeption loading MAterial"));
}

// The first draw shows cell (0, 0), red, and steps at once; the next one shows (1, 0).
TEST_F(KaCMeshScreenshotTest, TheBillboardShowsSuccessiveCells)
{
    const Kalvadan::KaId Fire = Meshes->Load("fire.bbf");
    ASSERT_NE(Fire, -1) << Log();
    const RGB Cells[] = {{255, 40, 40}, {255, 140, 0}};
    for (const RGB &Cell : Cells)
    {
        Frame(0.0f, false);
        Meshes->DrawObject(Fire);
        EXPECT_GT(CentrePixels(Cell), 300) << ScreenPixel(Width / 2, Height / 2);
    }
}

TEST_F(KaCMeshScreenshotTest, ParticlesDrawAsQuadsAndAsPointSprites)
{
    std::vector<KaCVec3D> Positions = {KaCVec3D(0, 0, 0)};
    std::vector<KaCMeshParticle> Pool(1);
    Pool[0].Alive = true;
    Pool[0].Life = 100000;
    Pool[0].Birth = KaCManagerTime::GetTime() - 10;
    Pool[0].Size = 5.0f;
    Pool[0].Color = KaCVec4D(1, 1, 1, 1);
    Pool[0].AttachPosition(&Positions[0]);
    KaCVec3D Emitter;
    KaCMeshParticleEngine Renderer;
    Renderer.SetTexture("crate");
    ASSERT_NE(Renderer.GetTextureId(), 0u);
    Renderer.ParticleList = &Pool;
    Renderer.EmitterPosition = &Emitter;
    for (int16_t Mode : {0, 1, 2})
    {
        if (!Renderer.SetDrawMode(Mode))
            continue;
        Frame(0.0f, false);
        Renderer.Draw();
        EXPECT_GT(LitPixels(Width / 2 - 10, Height / 2 - 10, 20, 20), 100) << "mode " << Mode;
    }
}

// Over a grey frame every drawn pixel grows brighter, and brighter again at a second draw.
TEST_F(KaCMeshScreenshotTest, TheEffectMeshAddsItsColourToTheFrame)
{
    KaCMeshWaterDisqueEffect Disc;
    Disc.Texture = "wave";
    Disc.NumberLayer = 1;
    const float Grey = 0.25f;
    Frame(Grey, false);
    // Back by the lift the disc gives itself, so its centre is the frame's.
    glTranslatef(0.0f, -25.0f, 0.0f);
    const RGB Background = ScreenPixel(Width / 2, Height / 2);
    Disc.DrawAt(0);
    const RGB Once = ScreenPixel(Width / 2, Height / 2);
    Disc.DrawAt(0);
    const RGB Twice = ScreenPixel(Width / 2, Height / 2);
    // The wave texture is mostly blue: green shows the sum before it saturates.
    EXPECT_GT(Once.G, Background.G);
    EXPECT_GE(Once.R, Background.R);
    EXPECT_GE(Once.B, Background.B);
    EXPECT_GT(Twice.G, Once.G);
}
