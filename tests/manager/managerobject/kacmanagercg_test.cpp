// The Cg manager on Mesa: start-up with the shipped "vertex.cg" and "fragment.cg", the
// log line of each way the set-up ends early, and Enable and Disable around a draw.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagercg.h"
#include "object/object3d/kacglcontext.h"
#include "object/resource/kacshaderdraw.h"
#include "platform/kaccg.h"
#include "support/datapackfixture.h"

namespace
{
// Tests the Cg manager on a shared GL context, using a per-test data pack whose Cg files are
// copied from the engine's Data/Base/Cg tree. Each fixture test writes its pack and files, calls
// InitPaths, and only then calls Init; the order matters because Init reads the sources through
// those paths. SetUp and TearDown reset the GL state, switch off both ARB program targets and read
// away any pending Cg error. Without that, an error or enabled program left by one test would show
// up in the next one's checks.
const char *const CgFolder = "Data/Test/Cg/";

class KaCManagerCGTest : public DataPackFixture
{
protected:
    void SetUp() override
    {
        DataPackFixture::SetUp();
        ASSERT_TRUE(SharedGLContext());
        ResetGLState();
        // cgGetError returns the runtime's last error and resets it, so this call drops any code
        // left by earlier work on the shared context.
        cgGetError();
    }

    void TearDown() override
    {
        // The targets are switched off here too, so a test that fails before calling Disable does
        // not leave later draws going through Cg programs.
        glDisable(GL_VERTEX_PROGRAM_ARB);
        glDisable(GL_FRAGMENT_PROGRAM_ARB);
        ClearGLErrors();
        cgGetError();
        DataPackFixture::TearDown();
    }

    // A pack whose kind 106 path holds the engine's own two sources.
    void UseShippedSources()
    {
        WriteOnePack("Test", {Entry(106, std::string("../") + CgFolder, "cg")});
        for (const char *Name : {"vertex.cg", "fragment.cg"})
        {
            // If the engine's file is missing, ReadFile gets nothing from the unopened stream and
            // writes an empty file, so the failure shows up later in Init rather than here.
            const std::filesystem::path Shipped = std::filesystem::path(KALVADAN_SOURCE_DIR) / "Data/Base/Cg" / Name;
            Write(std::string(CgFolder) + Name, ReadFile(Shipped));
        }
        ASSERT_TRUE(InitPaths());
    }

    static std::string ReadFile(const std::filesystem::path &Path)
    {
        std::ifstream In(Path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    }

    KaCManagerCG Cg;
};
}

TEST_F(KaCManagerCGTest, StartsWithTheShippedSourcesOnTheLatestArbProfiles)
{
    UseShippedSources();
    // The console lines are read once and thrown away, so the comparison below sees only what Init
    // printed.
    ConsoleLines();
    Cg.Init();
    EXPECT_TRUE(LogHas("KaCManagerCG::INIT SUCESS")) << Log();
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerCG::INIT SUCESS"});
    EXPECT_TRUE(Cg.IsCgOn());
    EXPECT_NE(Cg.GetContext(), nullptr);
    EXPECT_NE(Cg.GetVertexProgram(), nullptr);
    EXPECT_NE(Cg.GetFragmentProgram(), nullptr);
    EXPECT_EQ(Cg.GetVertexProfile(), CG_PROFILE_ARBVP1);
    EXPECT_EQ(Cg.GetFragmentProfile(), CG_PROFILE_ARBFP1);
    EXPECT_NE(Cg.GetPositionParameter(), nullptr);
    EXPECT_NE(Cg.GetMatrixParameter(), nullptr);
    EXPECT_EQ(cgGetError(), CG_NO_ERROR);
    // The manager runs at priority 2, is not in the kernel group and keeps no objects: Add returns
    // true but the count stays 0.
    EXPECT_EQ(Cg.GetPriority(), 2);
    EXPECT_FALSE(Cg.HasGroup(GROUP_KERNEL));
    EXPECT_EQ(Cg.GetNumberObject(), 0u);
    EXPECT_TRUE(Cg.Add("anything"));
    EXPECT_EQ(Cg.GetNumberObject(), 0u);
}

TEST_F(KaCManagerCGTest, EnableAndDisableSwitchBothProfilesAroundADraw)
{
    UseShippedSources();
    Cg.Init();
    Cg.Enable("unused");
    EXPECT_EQ(cgGetError(), CG_NO_ERROR);
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_PROGRAM_ARB));
    EXPECT_TRUE(glIsEnabled(GL_FRAGMENT_PROGRAM_ARB));
    // The quad is drawn in (0, 1, 1) and read back as (0, 255, 255), so the shipped pair passes
    // the colour through unchanged.
    const Pixel Drawn = DrawQuad(0.0f, 1.0f, 1.0f);
    EXPECT_TRUE(Near(Drawn, 0, 255, 255)) << Drawn;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    Cg.Disable();
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_PROGRAM_ARB));
    EXPECT_FALSE(glIsEnabled(GL_FRAGMENT_PROGRAM_ARB));
    EXPECT_EQ(cgGetError(), CG_NO_ERROR);
}

// Context and profiles are made, nothing is compiled, and the runtime's text says that
// nothing failed.
TEST_F(KaCManagerCGTest, APackWithoutACgPathCompilesNothing)
{
    WriteOnePack("Test", {Entry(107, "../Data/Test/Shader/", "glsl")});
    ASSERT_TRUE(InitPaths());
    Cg.Init();
    // Without a Cg path, Init logs the runtime's text for CG_NO_ERROR and never reaches the
    // success line.
    EXPECT_TRUE(LogHas("CG ERROR : No error has occurred.")) << Log();
    EXPECT_FALSE(LogHas("KaCManagerCG::INIT SUCESS"));
    EXPECT_TRUE(Cg.IsCgOn());
    EXPECT_NE(Cg.GetContext(), nullptr);
    EXPECT_EQ(Cg.GetVertexProfile(), CG_PROFILE_ARBVP1);
    EXPECT_EQ(Cg.GetVertexProgram(), nullptr);
    EXPECT_EQ(Cg.GetFragmentProgram(), nullptr);

    // Enable on what exists: the runtime records the missing parameter and programs.
    Cg.Enable("");
    // Enable with no programs or parameters leaves an error in the runtime instead of throwing,
    // and this read also clears it for TearDown.
    EXPECT_NE(cgGetError(), CG_NO_ERROR);
    Cg.Disable();
}

TEST_F(KaCManagerCGTest, AFragmentSourceWithASyntaxErrorStopsAfterTheVertexProgram)
{
    UseShippedSources();
    // The closing brace is left out, so only the fragment compile fails, after the vertex program
    // and its matrix parameter are already made.
    Write(std::string(CgFolder) + "fragment.cg", "float4 main(float4 c : COLOR0) : COLOR\n{\n    return c;\n");
    Cg.Init();
    EXPECT_NE(Cg.GetVertexProgram(), nullptr);
    EXPECT_NE(Cg.GetMatrixParameter(), nullptr);
    EXPECT_EQ(Cg.GetFragmentProgram(), nullptr);
    // The expected text comes from cgGetErrorString, so the check follows the runtime's own
    // wording.
    EXPECT_TRUE(LogHas(cgGetErrorString(CG_COMPILER_ERROR))) << Log();
    EXPECT_FALSE(LogHas("KaCManagerCG::INIT SUCESS"));
}

TEST_F(KaCManagerCGTest, AMissingVertexSourceIsTheRuntimesFileError)
{
    UseShippedSources();
    // With the vertex source gone, the fragment program is never made either, because the vertex
    // program is compiled first.
    std::filesystem::remove(Folder.GetPath() / CgFolder / "vertex.cg");
    Cg.Init();
    EXPECT_TRUE(LogHas(cgGetErrorString(CG_FILE_READ_ERROR))) << Log();
    EXPECT_EQ(Cg.GetVertexProgram(), nullptr);
    EXPECT_EQ(Cg.GetFragmentProgram(), nullptr);
    EXPECT_FALSE(LogHas("KaCManagerCG::INIT SUCESS"));
}

TEST(KaCManagerCGSingleton, ASecondCallSaysSoAndReturnsTheSameInstance)
{
    KaCManagerCG *First = KaCManagerCG::CreateSingleton();
    testing::internal::CaptureStdout();
    // A second call prints the message to stdout and returns the first pointer instead of
    // throwing.
    EXPECT_EQ(KaCManagerCG::CreateSingleton(), First);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error singleton already created\n");
    // Once the first instance is deleted, CreateSingleton gives an instance again.
    delete First;
    KaCManagerCG *Again = KaCManagerCG::CreateSingleton();
    EXPECT_NE(Again, nullptr);
    delete Again;
}
