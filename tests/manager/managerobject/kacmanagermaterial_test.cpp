// The material manager against Mesa under Xvfb: the two start-up materials (the test's
// own and the shipped ones), loading by name, applying by name and by id with the error
// material standing in, failed names remembered until a reload, the reset of the drawing
// state, the messages, and the real engine's start and shut-down.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "manager/managerobject/kacmanagerglshader.h"
#include "manager/managerobject/kacmanagermaterial.h"
#include "object/resource/kacmaterialfixture.h"
#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/xvfb.h"

namespace
{
// Only exact whole-line matches are counted.
size_t CountLines(const std::vector<std::string> &Lines, const std::string &Line)
{
    return static_cast<size_t>(std::count(Lines.begin(), Lines.end(), Line));
}

// This reads a file from the source tree; a missing file gives an empty string, which the caller
// asserts against.
std::string ReadSource(const std::string &Relative)
{
    std::ifstream In(std::string(KALVADAN_SOURCE_DIR) + "/" + Relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}
}

class KaCManagerMaterialTest : public MaterialFixture
{
protected:
    void SetUp() override
    {
        MaterialFixture::SetUp();
        // These are the fixture's start-up materials: the error one has texture unit 1 and colour
        // 1,0.5,1,1, which ExpectErrorMaterialApplied checks, and glass turns on alpha blending.
        WriteMaterial("MATERIAL_DEFAULT.KaMa", "MATERIAL_DEFAULT");
        WriteMaterial("MATERIAL_ERROR.KaMa", "MATERIAL_ERROR",
                      {{"Texture Unit1", "errortexturenotfound"}, {"Color", VectorValue({1, 0.5f, 1, 1})}});
        WriteMaterial("glass.KaMa", "glass",
                      {{"Blending", "1"},
                       {"Blending Source", "GL_SRC_ALPHA"},
                       {"Blending Destination", "GL_ONE_MINUS_SRC_ALPHA"},
                       {"Texture Unit1", "stone"},
                       {"Color", VectorValue({0.5f, 0.5f, 0.5f, 0.5f})}});
        // Init is left to each test, so a test can change the files first or read the start-up
        // console line itself.
        Materials = KaCManagerMaterial::CreateSingleton();
        ManagerTable[MANAGER_MATERIAL] = Materials;
    }

    void TearDown() override
    {
        ManagerTable[MANAGER_MATERIAL] = nullptr;
        delete Materials;
        MaterialFixture::TearDown();
    }

    void Init()
    {
        Materials->Init();
        // This discards the start-up console line.
        ConsoleLines();
    }

    void Send(int Id, const std::vector<std::string> &Parameters = {})
    {
        KaCMessage Message(Id);
        for (const std::string &Parameter : Parameters)
            Message.AddParameter(Parameter);
        Materials->InputMessage(&Message);
    }

    // One "Build Material:" line is logged each time a material file is read, so this counts
    // reads.
    size_t Builds(const std::string &Name) const { return CountLines(LogLines(), "Build Material:" + Name); }

    static std::vector<float> CurrentColour()
    {
        std::vector<float> Colour(4);
        glGetFloatv(GL_CURRENT_COLOR, Colour.data());
        return Colour;
    }

    // The error material is applied: its colour, and its texture on OpenGL unit 0.
    void ExpectErrorMaterialApplied(const std::string &Context)
    {
        EXPECT_EQ(CurrentColour(), (std::vector<float>{1, 0.5f, 1, 1})) << Context;
        // The texture of the material's unit 1 is the one expected to be bound on OpenGL unit 0.
        const KaCMaterial *Error = Materials->GetObject(Materials->GetErrorMaterialId());
        ASSERT_NE(Error, nullptr) << Context;
        EXPECT_EQ(ReadUnit(0).Bound2D, TextureName(Error->GetTextureUnit(1)->TextureId)) << Context;
        EXPECT_TRUE(ReadUnit(0).Texture2D) << Context;
    }

    KaCManagerMaterial *Materials = nullptr;
};

TEST_F(KaCManagerMaterialTest, InitLoadsBothStartUpMaterials)
{
    Materials->Init();
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerMaterial::INIT SUCESS"});
    EXPECT_EQ(Materials->GetPriority(), 2);
    EXPECT_TRUE(Materials->HasGroup(300000));
    EXPECT_TRUE(Materials->HasGroup(470000));
    const KaCMaterial *Default = Materials->GetObject(Materials->GetDefaultMaterialId());
    const KaCMaterial *Error = Materials->GetObject(Materials->GetErrorMaterialId());
    ASSERT_NE(Default, nullptr);
    ASSERT_NE(Error, nullptr);
    EXPECT_EQ(Default->GetName(), "MATERIAL_DEFAULT");
    EXPECT_EQ(Error->GetName(), "MATERIAL_ERROR");
    EXPECT_EQ(Materials->GetNumberObject(), 2u);
    EXPECT_EQ(Materials->GetCurrentObject(), nullptr);
}

TEST_F(KaCManagerMaterialTest, TheShippedStartUpMaterialsLoadAndListAsTwoLines)
{
    for (const char *Name : {"MATERIAL_DEFAULT", "MATERIAL_ERROR"})
    {
        const std::string Relative = std::string("Data/Base/Material/") + Name + ".KaMa";
        const std::string Text = ReadSource(Relative);
        ASSERT_FALSE(Text.empty()) << Relative;
        EXPECT_EQ(std::count(Text.begin(), Text.end(), '\n'), 51) << Relative;
        // The shipped text replaces the fixture's own start-up file under the same relative path.
        Write(Relative, Text);
    }
    Init();
    const Kalvadan::KaId Default = Materials->GetDefaultMaterialId(), Error = Materials->GetErrorMaterialId();
    ASSERT_NE(Default, -1);
    ASSERT_NE(Error, -1);
    Send(MANAGER_MATERIAL_LIST);
    // There is one line per material and no closing empty line.
    EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{
                                  "Material name:MATERIAL_DEFAULT Object ID:" + std::to_string(Default),
                                  "Material name:MATERIAL_ERROR Object ID:" + std::to_string(Error),
                              }));

    // The error material shows the error texture; the default one resets the state.
    Materials->SetCurrentObject(Error);
    EXPECT_TRUE(ReadUnit(0).Texture2D);
    // The error texture's name only has to start with errortexturenotfound; rfind at position 0
    // checks that prefix.
    const KaCTexture *Shown = Textures->GetObject(Materials->GetObject(Error)->GetTextureUnit(1)->TextureId);
    ASSERT_NE(Shown, nullptr);
    EXPECT_EQ(Shown->GetName().rfind("errortexturenotfound", 0), 0u);
    EXPECT_EQ(ReadUnit(0).Bound2D, static_cast<GLint>(Shown->GetTextureName()));
    // Blending is turned on first so the default material is seen switching it off; the default
    // also turns texturing off, culls back faces and sets the colour to white.
    glEnable(GL_BLEND);
    Materials->SetCurrentObject(Default);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(ReadUnit(0).Texture2D);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(Integer(GL_CULL_FACE_MODE), GL_BACK);
    EXPECT_EQ(CurrentColour(), (std::vector<float>{1, 1, 1, 1}));
}

TEST_F(KaCManagerMaterialTest, WithoutStartUpFilesInitGoesOnAndNothingIsApplied)
{
    std::filesystem::remove(Folder.GetPath() / "Data/Base/Material/MATERIAL_DEFAULT.KaMa");
    std::filesystem::remove(Folder.GetPath() / "Data/Base/Material/MATERIAL_ERROR.KaMa");
    // Init still succeeds and logs the missing error file, while both ids stay -1.
    Materials->Init();
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerMaterial::INIT SUCESS"});
    EXPECT_EQ(Materials->GetDefaultMaterialId(), -1);
    EXPECT_EQ(Materials->GetErrorMaterialId(), -1);
    EXPECT_TRUE(LogHas("KaCManagerMaterial::KaCExpFileNotFound->"
                       "KaCManagerObjectPath::GetObjectFilePath:: File not found :MATERIAL_ERROR.KaMa"));

    // With no default material, neither an unknown name, nor id -1, nor the restore touches the
    // blending turned on here.
    glEnable(GL_BLEND);
    EXPECT_EQ(Materials->SetCurrentObject("ghost"), -1);
    EXPECT_TRUE(Materials->SetCurrentObject(Kalvadan::KaId(-1)));
    Materials->RestoreDefautMaterialSettings();
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_F(KaCManagerMaterialTest, LoadReusesAMaterialOnlyUnderItsExactName)
{
    Init();
    const Kalvadan::KaId Default = Materials->GetDefaultMaterialId();
    // The exact name reuses the default material without reading its file again.
    EXPECT_EQ(Materials->Load("MATERIAL_DEFAULT"), Default);
    EXPECT_EQ(Builds("MATERIAL_DEFAULT"), 1u);

    // With the extension, the file is read a second time and registered under a new id, and the id
    // manager gives it a different name.
    const Kalvadan::KaId Again = Materials->Load("MATERIAL_DEFAULT.KaMa");
    EXPECT_NE(Again, -1);
    EXPECT_NE(Again, Default);
    EXPECT_EQ(Builds("MATERIAL_DEFAULT"), 2u);
    EXPECT_NE(Materials->GetObject(Again)->GetName(), "MATERIAL_DEFAULT") << "made unique by the id manager";

    // Names are matched to files by exact case, so this one fails; the count of 3 is the two
    // start-up materials plus Again.
    EXPECT_EQ(Materials->Load("material_default"), -1) << "no file of that case";
    EXPECT_EQ(Materials->GetNumberObject(), 3u);
}

TEST_F(KaCManagerMaterialTest, LoadFailuresAreLoggedAndRegisterNothing)
{
    Init();
    KaMaKeys Broken = MaterialKeys("broken");
    // The key at index 20 is renamed so the reader rejects the file.
    Broken[20].first = "Blending Equatio";
    Write("Data/Base/Material/broken.KaMa", MaterialText(Broken));
    EXPECT_EQ(Materials->Load("broken"), -1);
    EXPECT_TRUE(LogHas("KaCManagerMaterial KaCeption loading MAterial"));
    // The failure also leaves the failing LoadFile signature in bin/callstack.log.
    EXPECT_NE(Folder.Read("bin/callstack.log").find("bool KaCMaterial::LoadFile(std::string FileName)"),
              std::string::npos);

    EXPECT_EQ(Materials->Load("ghost"), -1);
    EXPECT_TRUE(LogHas("KaCManagerMaterial::KaCExpFileNotFound->"
                       "KaCManagerObjectPath::GetObjectFilePath:: File not found :ghost.KaMa"));
    // Neither failure registered anything.
    EXPECT_EQ(Materials->GetNumberObject(), 2u);
    EXPECT_EQ(Materials->GetObjectId("broken"), -1);
}

TEST_F(KaCManagerMaterialTest, AnEmptyNameAppliesNothing)
{
    Init();
    Materials->SetCurrentObject(Materials->GetDefaultMaterialId());
    glEnable(GL_BLEND);
    glColor4f(0.25f, 0.25f, 0.25f, 1);
    // An empty name returns -1 and changes neither the GL state nor the current material.
    EXPECT_EQ(Materials->SetCurrentObject(std::string()), -1);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(CurrentColour(), (std::vector<float>{0.25f, 0.25f, 0.25f, 1}));
    EXPECT_EQ(Materials->GetCurrentObject(), Materials->GetObject(Materials->GetDefaultMaterialId()));
}

TEST_F(KaCManagerMaterialTest, ByNameAFileIsLoadedOnFirstUseOnly)
{
    Init();
    // The first use by name reads glass.KaMa, registers it, and applies its blending and colour.
    const Kalvadan::KaId Glass = Materials->SetCurrentObject("glass");
    ASSERT_NE(Glass, -1);
    EXPECT_EQ(Materials->GetObject(Glass)->GetName(), "glass");
    EXPECT_EQ(Materials->GetCurrentObject(), Materials->GetObject(Glass));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(Integer(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(CurrentColour(), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}));

    Materials->SetCurrentObject(Materials->GetDefaultMaterialId());
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // The second use finds the registered material, so there is one build and three materials.
    EXPECT_EQ(Materials->SetCurrentObject("glass"), Glass);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(Builds("glass"), 1u);
    EXPECT_EQ(Materials->GetNumberObject(), 3u);
}

// A missing name is read once, then stands for the error material until a reload or a
// reset of the kernel, whichever comes; the same holds for a texture name that cannot
// be added.
TEST_F(KaCManagerMaterialTest, AFailedNameAppliesTheErrorMaterialUntilTheKernelReloads)
{
    Init();
    const std::string NotFound =
        "KaCManagerMaterial::KaCExpFileNotFound->KaCManagerObjectPath::GetObjectFilePath:: File not found :late.KaMa";
    // The loop runs once per kernel message, and each round starts with late.KaMa removed.
    for (const int Forget : {int(KERNEL_RELOAD), int(KERNEL_RESET)})
    {
        std::filesystem::remove(Folder.GetPath() / "Data/Base/Material/late.KaMa");
        const size_t Before = CountLines(LogLines(), NotFound);
        for (int Frame = 0; Frame < 3; ++Frame)
        {
            // The state is reset every frame, so the error material must be applied again each
            // time.
            ResetMaterialState();
            EXPECT_EQ(Materials->SetCurrentObject("late"), Materials->GetErrorMaterialId()) << Frame;
            ExpectErrorMaterialApplied("frame " + std::to_string(Frame));
        }
        // Three failing frames log the missing file once, because the failure is remembered.
        EXPECT_EQ(CountLines(LogLines(), NotFound), Before + 1) << Forget;

        WriteMaterial("late.KaMa", "late", {{"Color", VectorValue({0, 1, 0, 1})}});
        // Writing the file is not enough: the remembered failure still yields the error material.
        EXPECT_EQ(Materials->SetCurrentObject("late"), Materials->GetErrorMaterialId()) << Forget;
        // The kernel message clears that memory, so the next use reads the new file and applies
        // its green.
        Send(Forget);
        const Kalvadan::KaId Late = Materials->SetCurrentObject("late");
        EXPECT_NE(Late, Materials->GetErrorMaterialId()) << Forget;
        EXPECT_EQ(CurrentColour(), (std::vector<float>{0, 1, 0, 1})) << Forget;
        // Registered now: the next round starts from a name no file answers.
        Materials->GetObject(Late)->SetName("late_done" + std::to_string(Forget));
    }
}

TEST_F(KaCManagerMaterialTest, AFailedTextureNameIsNotAddedAgainUntilTheKernelReloads)
{
    Init();
    // Without texture search paths a texture cannot be made at all.
    KaCManagerObjectPath NoTexturePaths;
    ManagerTable[MANAGER_OBJECTPATH] = &NoTexturePaths;
    const size_t Before = Textures->GetNumberObject();
    Textures->SetCurrentObject("mural");
    ManagerTable[MANAGER_OBJECTPATH] = Paths.get();
    // Even with the paths back and the file written, the remembered name still gets the error
    // texture and adds nothing.
    WriteTga("Data/Base/Texture/mural.tga", 2, 2, 3, StripedRows(2, 2, {{10, 20, 30}}));
    EXPECT_TRUE(Textures->SetCurrentObject("mural"));
    EXPECT_EQ(Textures->GetNumberObject(), Before);
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), TextureName(Textures->GetErrorTextureId()));

    // The reload is sent to the material manager, and it clears the texture manager's remembered
    // names too, so now mural is added and bound.
    Send(KERNEL_RELOAD);
    EXPECT_TRUE(Textures->SetCurrentObject("mural"));
    EXPECT_EQ(Textures->GetNumberObject(), Before + 1);
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), TextureName(Textures->CheckExist("mural")));

    // A missing file is no failure: its empty texture is registered once and reused.
    EXPECT_TRUE(Textures->SetCurrentObject("absent"));
    EXPECT_TRUE(Textures->SetCurrentObject("absent"));
    EXPECT_EQ(Textures->GetNumberObject(), Before + 2);
    // The missing file is reported once, however often the name is used.
    EXPECT_EQ(CountLines(LogLines(), "KaCTexture Exception::unable to load file ../Data/Base/Texture/absent"), 1u);
}

// Nor does the GLSL manager hear the kernel: a program a material names and that failed
// is tried again once the kernel resets or reloads.
TEST_F(KaCManagerMaterialTest, AFailedProgramIsTriedAgainWhenTheKernelResetsOrReloads)
{
    Init();
    // This GLSL manager belongs to the test and is put in the table for this test only.
    KaCManagerGlShader Programs;
    ManagerTable[MANAGER_GLSHADER] = &Programs;
    Programs.Init();
    // One "ADD SHADER:ghost" line is logged per attempt.
    const auto Tries = [this] { return CountLines(LogLines(), "ADD SHADER:ghost"); };
    for (const int Forget : {int(KERNEL_RELOAD), int(KERNEL_RESET)})
    {
        const size_t Before = Tries();
        // Two requests make one attempt, because the failure is remembered.
        EXPECT_EQ(Programs.SetCurrentObject("ghost"), -1) << Forget;
        EXPECT_EQ(Programs.SetCurrentObject("ghost"), -1) << Forget;
        EXPECT_EQ(Tries(), Before + 1) << Forget;
        // After the kernel message to the material manager, the next request tries again.
        Send(Forget);
        EXPECT_EQ(Programs.SetCurrentObject("ghost"), -1) << Forget;
        EXPECT_EQ(Tries(), Before + 2) << Forget;
        // The message is sent once more so the next round begins with nothing remembered and its
        // Before + 1 holds.
        Send(Forget);
    }
    ManagerTable[MANAGER_GLSHADER] = nullptr;
}

TEST_F(KaCManagerMaterialTest, ByIdTheMeshesValuesReachTheMaterialAndAnUnknownIdShowsTheError)
{
    Init();
    const Kalvadan::KaId Glass = Materials->Load("glass");
    // The coordinates set on material unit 1 reach OpenGL unit 0 as its texture coordinate
    // pointer.
    float Coordinates[6] = {0, 0, 1, 0, 1, 1};
    Materials->GetObject(Glass)->SetTextureCoord(1, Coordinates);
    EXPECT_TRUE(Materials->SetCurrentObject(Glass));
    EXPECT_EQ(Materials->GetCurrentObject(), Materials->GetObject(Glass));
    EXPECT_EQ(ReadUnit(0).CoordPointer, Coordinates);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));

    // Id -1 makes the error material current and applies it, with the coordinate array switched
    // off.
    EXPECT_TRUE(Materials->SetCurrentObject(Kalvadan::KaId(-1)));
    EXPECT_EQ(Materials->GetCurrentObject(), Materials->GetObject(Materials->GetErrorMaterialId()));
    ExpectErrorMaterialApplied("id -1");
    EXPECT_FALSE(ReadUnit(0).CoordArray);
}

TEST_F(KaCManagerMaterialTest, ANameHeldByATextureShowsTheErrorMaterial)
{
    Init();
    // "stone" is registered as a texture first.
    Textures->SetCurrentObject("stone");
    ASSERT_NE(Textures->CheckExist("stone"), -1);
    WriteMaterial("stone.KaMa", "stone");
    for (int Frame = 0; Frame < 2; ++Frame)
    {
        // The same name asked for as a material gives the error material every time and never
        // reads stone.KaMa, so the count stays at the two start-up materials.
        EXPECT_EQ(Materials->SetCurrentObject("stone"), Materials->GetErrorMaterialId());
        ExpectErrorMaterialApplied("frame " + std::to_string(Frame));
    }
    EXPECT_EQ(Builds("stone"), 0u);
    EXPECT_EQ(Materials->GetNumberObject(), 2u);
}

TEST_F(KaCManagerMaterialTest, RestoreResetsTheDrawingStateAndKeepsTheCurrentMaterial)
{
    Init();
    const Kalvadan::KaId Glass = Materials->SetCurrentObject("glass");
    // Texturing and coordinate arrays are turned on for units 3 down to 0, so unit 0 is active
    // when the cube map and texture generation are enabled; unit 2 is then selected so the restore
    // must return to unit 0.
    for (int Unit = 3; Unit >= 0; --Unit)
    {
        Select(Unit);
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glEnable(GL_TEXTURE_CUBE_MAP_ARB);
    for (const GLenum Generation : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R})
        glEnable(Generation);
    Select(2);

    // The restore resets the drawing state without changing the current material.
    Materials->RestoreDefautMaterialSettings();
    EXPECT_EQ(Materials->GetCurrentObject(), Materials->GetObject(Glass));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(Integer(GL_ACTIVE_TEXTURE_ARB), GL_TEXTURE0_ARB);
    for (int Unit = 0; Unit < 4; ++Unit)
        EXPECT_FALSE(ReadUnit(Unit).Texture2D) << Unit;
    EXPECT_FALSE(ReadUnit(0).CubeMap);
    EXPECT_FALSE(ReadUnit(0).CoordArray);
    for (const GLenum Generation : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R})
        EXPECT_FALSE(glIsEnabled(Generation)) << Generation;
}

TEST_F(KaCManagerMaterialTest, ReloadReadsEveryMaterialAgain)
{
    Init();
    Materials->Load("glass");
    // A reload without a name reads all three materials again, so each has two builds.
    Send(MANAGER_MATERIAL_RELOAD);
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"Manager material reloaded"});
    for (const char *Name : {"MATERIAL_DEFAULT", "MATERIAL_ERROR", "glass"})
        EXPECT_EQ(Builds(Name), 2u) << Name;

    // With a name, glass is read once more and then every material is reloaded: glass goes 2 + 1 +
    // 1 = 4 and the default goes 2 + 1 = 3.
    Send(MANAGER_MATERIAL_RELOAD, {"glass"});
    EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{"Reload:glass", "Manager material reloaded"}));
    EXPECT_EQ(Builds("glass"), 4u);
    EXPECT_EQ(Builds("MATERIAL_DEFAULT"), 3u);

    // A material whose name leads to no file stops the reload there.
    WriteMaterial("odd.KaMa", "renamed");
    // odd.KaMa registers a material named "renamed", for which no file exists, and the glass.KaMa
    // copy is registered after it.
    Materials->Load("odd");
    Materials->Load("glass.KaMa");
    const size_t Glass = Builds("glass");
    // The reload goes in registration order and reaches glass before "renamed", where it throws;
    // the copy registered last is never read, so glass gains one build and the closing console
    // line is never written.
    EXPECT_THROW(Send(MANAGER_MATERIAL_RELOAD), KaCExpFileNotFound);
    EXPECT_EQ(Builds("glass"), Glass + 1) << "the material loaded after it is not read";
    EXPECT_TRUE(ConsoleLines().empty());
}

TEST_F(KaCManagerMaterialTest, TheOtherMessages)
{
    Init();
    // Loaded by message, the material is registered but not made current.
    Send(MANAGER_MATERIAL_LOAD, {"glass"});
    const Kalvadan::KaId Glass = Materials->GetObjectId("glass");
    ASSERT_NE(Glass, -1);
    EXPECT_EQ(Materials->GetCurrentObject(), nullptr);
    EXPECT_THROW(Send(MANAGER_MATERIAL_LOAD), std::out_of_range);

    Materials->SetCurrentObject(Glass);
    // None of these messages empties the registry or changes the current material, and neither
    // does the direct Reset below.
    for (const int Id : {int(MANAGER_MATERIAL_RESET), int(KERNEL_RESET), int(KERNEL_RELOAD)})
    {
        Send(Id);
        EXPECT_EQ(Materials->GetNumberObject(), 3u) << Id;
        EXPECT_EQ(Materials->GetCurrentObject(), Materials->GetObject(Glass)) << Id;
    }
    Materials->Reset();
    EXPECT_EQ(Materials->GetNumberObject(), 3u);

    Send(MANAGER_MATERIAL_LIST);
    const std::vector<std::string> Lines = ConsoleLines();
    // The two start-up materials come first, then glass, in registration order.
    ASSERT_EQ(Lines.size(), 3u);
    EXPECT_EQ(Lines[2], "Material name:glass Object ID:" + std::to_string(Glass));

    Send(KERNEL_QUIT);
    EXPECT_TRUE(LogHas("KaCManagerMaterial::ShutDown"));
}

TEST_F(KaCManagerMaterialTest, AddKeepsOneMaterialPerExactName)
{
    Init();
    KaCMaterial Twin, Other;
    Twin.SetName("MATERIAL_DEFAULT");
    Other.SetName("Material_Default");
    // A second material under an exact name already taken is refused and keeps id -1, while one
    // differing only in case is registered.
    Materials->Add(&Twin);
    EXPECT_EQ(Twin.GetId(), -1);
    EXPECT_EQ(Materials->GetNumberObject(), 2u);
    Materials->Add(&Other);
    EXPECT_NE(Other.GetId(), -1);
    EXPECT_EQ(Materials->GetNumberObject(), 3u);
    // A null add is accepted without effect; Other is removed before the locals are destroyed.
    Materials->Add(nullptr);
    Materials->Remove(Other.GetId());
}

TEST_F(KaCManagerMaterialTest, ASecondSingletonSaysSoAndReturnsTheSameInstance)
{
    // Unlike the other managers, a second CreateSingleton here prints a line to stdout and returns
    // the existing instance instead of throwing.
    testing::internal::CaptureStdout();
    EXPECT_EQ(KaCManagerMaterial::CreateSingleton(), Materials);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error singleton already created\n");
}

TEST(KaCManagerMaterialEndToEnd, TheEngineStartsAndEndsWithItsMaterials)
{
    Xvfb Server;
    ASSERT_TRUE(Server.IsRunning());
    RuntimeTree Tree;
    // The start-up script turns the grid on, asks for a material that has no file, and loads a
    // timer whose single execution sends KERNEL_QUIT, so the engine ends by itself.
    Tree.Write("Config/Autoexec.cfg",
               "<GameEngine>0<#GameEngine>\n"
               "<Action><IDMessage>MANAGER_OUTPUT_TURN_ON_GRID<#IDMessage><Number Param>0<#Number Param><#Action>\n"
               "<Action><IDMessage>MANAGER_MATERIAL_LOAD<#IDMessage><Number Param>1<#Number Param>"
               "<Param:0>ghost<#Param:0><#Action>\n"
               "<Action><IDMessage>MANAGER_TIME_LOAD<#IDMessage><Number Param>1<#Number Param>"
               "<Param:0>QuitSoon<#Param:0><#Action>\n");
    Tree.Write("Data/Base/Timer/QuitSoon.Tim",
               "<Object name>QuitSoon<#Object name>\n<Object type>1<#Object type>\n<Start Time>0<#Start Time>\n"
               "<First Execution>100<#First Execution>\n<Number Execution>1<#Number Execution>\n"
               "<Delay Between Execution>0<#Delay Between Execution>\n"
               "<Message><IDMessage>KERNEL_QUIT<#IDMessage><Number Param>0<#Number Param><#Message>\n");
    // The engine runs with the virtual display's environment and LeakSanitizer's leak check off,
    // and an exit status of 0 is required.
    ASSERT_EQ(Tree.Run(60, Server.Environment() + " ASAN_OPTIONS=detect_leaks=0"), 0) << Tree.Diagnostics();
    const std::vector<std::string> Log = Tree.KernelLog();
    EXPECT_TRUE(Contains(Log, "Build Material:MATERIAL_DEFAULT")) << Tree.Diagnostics();
    EXPECT_TRUE(Contains(Log, "Build Material:MATERIAL_ERROR"));
    EXPECT_TRUE(Contains(Log, "KaCManagerMaterial::ShutDown"));
    // Neither the material manager's init failure nor a render error may appear in the log.
    EXPECT_FALSE(Contains(Log, "Manager:MANAGER_MATERIAL::ERROR INIT FAILED MANAGER DISABLE"));
    EXPECT_FALSE(Contains(Log, "KaCKernel::ManagerOutput ERROR in Render process"));
    EXPECT_TRUE(Contains(Log, "KaCManagerMaterial::KaCExpFileNotFound->"
                              "KaCManagerObjectPath::GetObjectFilePath:: File not found :ghost.KaMa"));
}
