// The sky manager: start-up and shut-down lines, the single instance, the kind each
// extension builds, a missing file, the current sky as the only one drawn and the reset
// that stops drawing; then a real frame under Xvfb with materials and textures in their
// slots, read back from the screen.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kaobjecttype.h"
#include "manager/managerobject/kacmanagermaterial.h"
#include "manager/managerobject/kacmanagersky.h"
#include "manager/managerobject/kacmanagertexture.h"
#include "object/object3d/kacskybox.h"
#include "object/object3d/kacskyfixture.h"
#include "object/resource/kacresourcefixture.h"
#include "support/loglines.h"

namespace
{
// A box of that size around the origin, its materials unnamed.
std::vector<std::pair<std::string, std::string>> BoxFile(const std::string &Name, const std::string &Size)
{
    return {{"Object name", Name}, {"Object type", "332"}, {"Size", Size}, {"Camera center", "0"}};
}

// The largest |x| any corner of the draw reaches.
float DrawnExtent(KaCManagerSky &Skies)
{
    float Extent = 0.0f;
    for (const SkyPolygon &Polygon : CaptureSkyPolygons(100.0f, [&] { Skies.Draw(); }))
        for (const SkyCorner &Corner : Polygon)
            Extent = std::max(Extent, std::fabs(Corner.World.x));
    return Extent;
}
}

class KaCManagerSkyTest : public SkyFixture
{
protected:
    void SetUp() override
    {
        SkyFixture::SetUp();
        Skies = KaCManagerSky::CreateSingleton();
        Skies->Init();
    }

    void TearDown() override
    {
        delete Skies;
        SkyFixture::TearDown();
    }

    void Send(int Id)
    {
        KaCMessage Message(Id);
        Skies->InputMessage(&Message);
    }

    KaCManagerSky *Skies = nullptr;
};

TEST_F(KaCManagerSkyTest, StartUpShutDownAndTheSingleInstance)
{
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerSky::INIT SUCESS"});
    EXPECT_EQ(Skies->GetPriority(), 2);
    EXPECT_TRUE(Skies->HasGroup(GROUP_KERNEL));
    EXPECT_TRUE(Skies->HasGroup(GROUP_MANAGER_SKY));
    EXPECT_EQ(Skies->GetNumberObject(), 0u);
    EXPECT_THROW(KaCManagerSky::CreateSingleton(), KaCExpSingletonCreation);
    Send(KERNEL_RELOAD);
    EXPECT_FALSE(LogHas("KaCManagerSky::ShutDown"));
    Send(KERNEL_QUIT);
    EXPECT_TRUE(LogHas("KaCManagerSky::ShutDown"));
    EXPECT_TRUE(ConsoleLines().empty());
}

// The extension after the first ".", case aside, picks the kind; a name with two dots
// has the extension "sky.skyp" and builds nothing, although its file exists.
TEST_F(KaCManagerSkyTest, TheExtensionChoosesTheKindOfSky)
{
    struct Case
    {
        const char *FileName;
        int Kind;
    };
    const Case Cases[] = {
        {"spaceGame.skyb", Kalvadan::KAOBJECT_3D_SKY_BOX},
        {"X.SKYD", Kalvadan::KAOBJECT_3D_SKY_DOME},
        {"clouds.Skyp", Kalvadan::KAOBJECT_3D_SKY_PLANE},
        {"night.sky.skyp", -1},
        {"readme.txt", -1},
        {"noextension", -1},
    };
    for (const Case &c : Cases)
        WriteSky(c.FileName, {{"Object name", "sky"}});
    size_t Registered = 0;
    for (const Case &c : Cases)
    {
        const Kalvadan::KaId Id = Skies->Load(c.FileName);
        if (c.Kind == -1)
        {
            EXPECT_EQ(Id, -1) << c.FileName;
            EXPECT_EQ(Skies->GetNumberObject(), Registered) << c.FileName;
            continue;
        }
        ASSERT_NE(Id, -1) << c.FileName;
        KaCSky *Sky = Skies->GetObject(Id);
        ASSERT_NE(Sky, nullptr) << c.FileName;
        // The file names no kind: the object keeps its class's.
        EXPECT_EQ(Sky->GetType(), c.Kind) << c.FileName;
        EXPECT_EQ(Skies->GetNumberObject(), ++Registered) << c.FileName;
    }
    EXPECT_NE(dynamic_cast<KaCSkyBox *>(Skies->GetObject(Skies->GetObjectId("sky"))), nullptr);
    // Load alone makes nothing current.
    EXPECT_EQ(Skies->GetCurrentObject(), nullptr);
}

TEST_F(KaCManagerSkyTest, AMissingFileRegistersNothingAndKeepsTheCurrentSky)
{
    WriteSky("first.skyb", BoxFile("first", "10"));
    const Kalvadan::KaId First = Skies->LoadAndSetCurrent("first.skyb");
    ASSERT_NE(First, -1);
    EXPECT_EQ(Skies->GetCurrentObject(), Skies->GetObject(First));
    KaCCallStack::Start();
    for (const char *Missing : {"missing.skyb", "missing.skyd", "missing.skyp"})
    {
        EXPECT_THROW(Skies->LoadAndSetCurrent(Missing), KaCExpFileNotFound) << Missing;
        EXPECT_THROW(Skies->Load(Missing), KaCExpFileNotFound) << Missing;
    }
    EXPECT_EQ(Skies->GetNumberObject(), 1u);
    EXPECT_EQ(Skies->GetCurrentObject(), Skies->GetObject(First));
    EXPECT_NEAR(DrawnExtent(*Skies), 10.0f, 0.01f);
    // The two loads run outside the call-stack guard: the sky's own records only.
    const std::string Records = Folder.Read("bin/callstack.log");
    EXPECT_NE(Records.find("KaCSkyBox::LoadFile"), std::string::npos);
    EXPECT_EQ(Records.find("KaCManagerSky"), std::string::npos);
}

TEST_F(KaCManagerSkyTest, OnlyTheCurrentSkyIsDrawnAndResetStopsDrawing)
{
    WriteSky("small.skyb", BoxFile("small", "10"));
    WriteSky("large.skyb", BoxFile("large", "20"));
    EXPECT_EQ(DrawnExtent(*Skies), 0.0f);
    const Kalvadan::KaId Small = Skies->LoadAndSetCurrent("small.skyb");
    EXPECT_NEAR(DrawnExtent(*Skies), 10.0f, 0.01f);
    Skies->Load("large.skyb");
    EXPECT_NEAR(DrawnExtent(*Skies), 10.0f, 0.01f);
    const Kalvadan::KaId Large = Skies->LoadAndSetCurrent("large.skyb");
    EXPECT_NEAR(DrawnExtent(*Skies), 20.0f, 0.01f);
    EXPECT_EQ(Skies->GetNumberObject(), 3u);

    KaCSky *Kept = Skies->GetObject(Small);
    Send(KERNEL_RESET);
    EXPECT_EQ(Skies->GetNumberObject(), 0u);
    EXPECT_EQ(Skies->GetCurrentObject(), nullptr);
    EXPECT_EQ(Skies->GetObject(Large), nullptr);
    EXPECT_EQ(DrawnExtent(*Skies), 0.0f);
    // The skies themselves live on.
    EXPECT_EQ(Kept->GetSize(), 10.0f);

    Skies->LoadAndSetCurrent("small.skyb");
    EXPECT_NEAR(DrawnExtent(*Skies), 10.0f, 0.01f);
}

namespace
{
std::string Inner(const std::string &Key, const std::string &Value)
{
    return "<" + Key + ">" + Value + "<#" + Key + ">";
}

std::string Tagged(const std::string &Key, const std::string &Value)
{
    return Inner(Key, Value) + "\n";
}

// A vector value of Count components, each Value.
std::string Components(int Count, const std::string &Value)
{
    const char *const Names[] = {"X", "Y", "Z", "W"};
    std::string Text;
    for (int i = 0; i < Count; ++i)
        Text += Inner(Names[i], Value);
    return Text;
}

// Every key of a material file in order: white, both sides drawn filled, no blending,
// unit 1 the given texture.
std::string MaterialFile(const std::string &Name, const std::string &Texture)
{
    std::string Text = Tagged("Object name", Name) + Tagged("Object type", "105") +
                       Tagged("Polygon Draw Front", "1") + Tagged("Polygon Front Mode", "6914") +
                       Tagged("Polygon Draw Back", "1") + Tagged("Polygon Back Mode", "6914") +
                       Tagged("Shininess", "0") + Tagged("Color", Components(4, "1"));
    for (const char *Colour : {"Ambiant", "Diffuse", "Specular", "Emissive"})
        Text += Tagged(std::string(Colour) + " State", "0") + Tagged(Colour, Components(4, "0"));
    Text += Tagged("Blending", "0") + Tagged("Blending Equation State", "0") + Tagged("Blending Source", "GL_ONE") +
            Tagged("Blending Destination", "GL_ZERO") + Tagged("Blending Equation", "GL_FUNC_ADD") +
            Tagged("Alpha", "0") + Tagged("Alpha Function State", "0") + Tagged("Alpha Function", "GL_ALWAYS") +
            Tagged("Alpha Param", "0") + Tagged("Video", "NONE");
    for (int Unit = 1; Unit <= 4; ++Unit)
    {
        const std::string Key = "Texture Unit" + std::to_string(Unit);
        Text += Tagged(Key, Unit == 1 ? Texture : "NONE") + Tagged(Key + " Cube Map", "0");
        for (const char *Part : {" Position", " Position Speed", " Rotation", " Rotation Speed"})
            Text += Tagged(Key + Part, Components(2, "0"));
    }
    return Text + Tagged("GlShader", "NONE");
}

struct FaceColour
{
    const char *Face;
    RGB Colour;
};

// Pure colours, which texture compression keeps.
const FaceColour FaceColours[] = {
    {"Front", {255, 0, 0}},   {"Back", {0, 255, 0}},     {"Top", {0, 0, 255}},
    {"Bottom", {255, 255, 0}}, {"Right", {255, 0, 255}}, {"Left", {0, 255, 255}},
};

const RGB Black = {0, 0, 0};
}

// A whole sky step with the texture and material managers in their slots: a box of six
// solid-colour faces, drawn into the back buffer and read back.
class KaCManagerSkyFrameTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        AddTexturePath("../Data/Base/Texture/");
        Paths->AddObjectPath(Kalvadan::KAOBJECT_RESSOURCE_MATERIAL, "../Data/Base/Material/", "KaMa");
        Paths->AddObjectPath(Kalvadan::KAOBJECT_3D_SKY_BOX, "../Data/Base/Sky/", "skyb");
        WriteTga("Data/Base/Texture/errortexturenotfound.tga", 2, 2, 3, StripedRows(2, 2, {{128, 128, 128}}));
        std::string Box = Tagged("Object name", "room") + Tagged("Object type", "332") + Tagged("Size", "10") +
                          Tagged("Camera center", "1");
        for (const FaceColour &Face : FaceColours)
        {
            const std::string Material = std::string("M_") + Face.Face;
            const std::string Texture = std::string("t_") + Face.Face;
            WriteTga("Data/Base/Texture/" + Texture + ".tga", 2, 2, 3, StripedRows(2, 2, {Face.Colour}));
            Write("Data/Base/Material/" + Material + ".KaMa", MaterialFile(Material, Texture + ".tga"));
            Box += Tagged(std::string("Material ") + Face.Face, Material);
        }
        Write("Data/Base/Sky/room.skyb", Box);
        Textures = KaCManagerTexture::CreateSingleton();
        ManagerTable[MANAGER_TEXTURE] = Textures;
        Textures->Init();
        Materials = KaCManagerMaterial::CreateSingleton();
        ManagerTable[MANAGER_MATERIAL] = Materials;
        Materials->Init();
        Skies = KaCManagerSky::CreateSingleton();
        ManagerTable[MANAGER_SKY] = Skies;
        Skies->Init();
        Cameras.reset(new SkyCameras());
        ConsoleLines();
    }

    void TearDown() override
    {
        Cameras.reset();
        delete Skies;
        delete Materials;
        delete Textures;
        ResourceFixture::TearDown();
    }

    // A frame seen from Camera, where the current camera is put, looking down -z, or down
    // +z when turned: a 90-degree view, the camera's own translation in the modelview, the
    // depth test on as the render pass has it.
    void DrawFrame(bool Turned)
    {
        ResetGL();
        glEnable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const double Aspect = static_cast<double>(Height) / Width;
        glFrustum(-1.0, 1.0, -Aspect, Aspect, 1.0, 1000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        if (Turned)
            glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
        glTranslatef(-Camera.x, -Camera.y, -Camera.z);
        Cameras->MoveCurrent(Camera);
        Skies->Draw();
    }

    RGB Centre() const { return ScreenPixel(Width / 2, Height / 2); }
    RGB Corner() const { return ScreenPixel(2, 2); }

    KaCVec3D Camera;
    std::unique_ptr<SkyCameras> Cameras;
    KaCManagerTexture *Textures = nullptr;
    KaCManagerMaterial *Materials = nullptr;
    KaCManagerSky *Skies = nullptr;
};

TEST_F(KaCManagerSkyFrameTest, TheBoxShowsItsBackFaceAheadAndItsFrontFaceBehind)
{
    const Kalvadan::KaId Id = Skies->LoadAndSetCurrent("room.skyb");
    ASSERT_NE(Id, -1);
    // The six materials were loaded with the sky.
    for (const FaceColour &Face : FaceColours)
        EXPECT_NE(Materials->GetObjectId(std::string("M_") + Face.Face), -1) << Face.Face;
    DrawFrame(false);
    EXPECT_PRED3(Near, Centre(), (RGB{0, 255, 0}), 8);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    DrawFrame(true);
    EXPECT_PRED3(Near, Centre(), (RGB{255, 0, 0}), 8);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// From 50 units out the box still surrounds the camera: the back face ahead, the
// whole window covered. Without camera centre the box stays at the origin, seen from
// outside: its front face ahead and black around it.
TEST_F(KaCManagerSkyFrameTest, WithCameraCentreTheBoxFollowsAMovedCamera)
{
    Skies->LoadAndSetCurrent("room.skyb");
    Camera = KaCVec3D(0.0f, 0.0f, 50.0f);
    DrawFrame(false);
    EXPECT_PRED3(Near, Centre(), (RGB{0, 255, 0}), 8);
    EXPECT_FALSE(Near(Corner(), Black, 8)) << Corner();

    static_cast<KaCSkyBox *>(Skies->GetCurrentObject())->SetCameraCenter(false);
    DrawFrame(false);
    EXPECT_PRED3(Near, Centre(), (RGB{255, 0, 0}), 8);
    EXPECT_PRED3(Near, Corner(), Black, 8);
}

TEST_F(KaCManagerSkyFrameTest, AfterAResetTheFrameStaysBlack)
{
    Skies->LoadAndSetCurrent("room.skyb");
    KaCMessage Reset(KERNEL_RESET);
    Skies->InputMessage(&Reset);
    DrawFrame(false);
    EXPECT_PRED3(Near, Centre(), Black, 8);
    EXPECT_EQ(LitPixels(0, 0, 16, 16), 0);
}
