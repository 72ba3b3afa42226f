// The ARB program manager: its start-up lines, its Enable that binds nothing while no
// program exists, its Disable, and the program text reader.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>
#include <string>
#include <vector>

#include "manager/managerobject/kacmanagershader.h"
#include "object/object3d/kacglcontext.h"
#include "object/resource/kacshaderdraw.h"
#include "support/enginetree.h"

namespace
{
// The fixture never calls Init on the manager it holds, so each test that needs the start-up state
// calls it first.
class KaCManagerShaderTest : public EngineTreeFixture
{
protected:
    KaCManagerShader Shaders;
};
}

TEST_F(KaCManagerShaderTest, InitWritesItsLineToConsoleAndLog)
{
    Shaders.Init();
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerShader::INIT SUCESS"});
    EXPECT_TRUE(LogHas("KaCManagerShader::INIT SUCESS"));
    EXPECT_EQ(Shaders.GetPriority(), 2);
    EXPECT_FALSE(Shaders.HasGroup(GROUP_KERNEL));
    EXPECT_FALSE(Shaders.HasGroup(GROUP_MANAGER_SHADER));
    // Add reports success yet registers nothing: the object count stays at 0 afterwards.
    EXPECT_TRUE(Shaders.Add("program.vp"));
    EXPECT_EQ(Shaders.GetNumberObject(), 0u);
}

// Nothing creates the two programs, so Enable leaves the GL as it was.
TEST_F(KaCManagerShaderTest, EnableWithoutProgramsTouchesNoGLState)
{
    ASSERT_TRUE(SharedGLContext());
    // Starting from a known GL state means the two glIsEnabled checks see only what Enable did.
    ResetGLState();
    Shaders.Init();
    EXPECT_TRUE(Shaders.Enable("unused"));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_PROGRAM_ARB));
    EXPECT_FALSE(glIsEnabled(GL_FRAGMENT_PROGRAM_ARB));
    // The quad asked for in (1, 1, 0) comes back as 255, 255, 0, so the fixed-function path drew
    // it and no program changed the colour.
    const Pixel Drawn = DrawQuad(1.0f, 1.0f, 0.0f);
    EXPECT_TRUE(Near(Drawn, 255, 255, 0)) << Drawn;
    // Both program targets are switched on by hand so that Disable has something to turn off;
    // without them the checks below would pass without Disable doing anything.
    glEnable(GL_VERTEX_PROGRAM_ARB);
    glEnable(GL_FRAGMENT_PROGRAM_ARB);
    Shaders.Disable();
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_PROGRAM_ARB));
    EXPECT_FALSE(glIsEnabled(GL_FRAGMENT_PROGRAM_ARB));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(KaCManagerShaderSingleton, ASecondCallSaysSoAndReturnsTheSameInstance)
{
    KaCManagerShader *First = KaCManagerShader::CreateSingleton();
    testing::internal::CaptureStdout();
    EXPECT_EQ(KaCManagerShader::CreateSingleton(), First);
    // Unlike the particle and sky managers, a second call prints this line and returns the
    // existing instance instead of throwing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error singleton already created\n");
    delete First;
    KaCManagerShader *Again = KaCManagerShader::CreateSingleton();
    EXPECT_NE(Again, nullptr);
    delete Again;
}

// The buffer holds 128 bytes a line: a file within that comes back whole, a longer one is
// cut at the allowance and still terminated.
TEST_F(KaCManagerShaderTest, ReadProgramTextGivesTheTextWithinItsLineAllowance)
{
    const std::string Short = "!!ARBvp1.0\nMOV result.position, vertex.position;\nEND\n";
    const std::string Unterminated = "!!ARBfp1.0\nEND";
    // The file is 317 bytes over two lines, so the allowance is 2 × 128 = 256 bytes, and the text
    // is cut at byte 256, inside the run of x characters.
    const std::string Long = "!!ARBvp1.0 #" + std::string(300, 'x') + "\nEND\n";
    Write("bin/short.vp", Short);
    Write("bin/unterminated.fp", Unterminated);
    Write("bin/long.vp", Long);
    // An empty file gives a null pointer, as an absent one does, not an empty string.
    Write("bin/empty.vp", "");
    struct Case
    {
        const char *File;
        bool Read;
        std::string Text;
    };
    const Case Cases[] = {
        {"short.vp", true, Short},
        {"unterminated.fp", true, Unterminated},
        {"long.vp", true, Long.substr(0, 256)},
        {"empty.vp", false, ""},
        {"absent.vp", false, ""},
    };
    for (const Case &Each : Cases)
    {
        const std::unique_ptr<char[]> Text = ReadProgramText(Each.File);
        ASSERT_EQ(Text != nullptr, Each.Read) << Each.File;
        if (Text)
        {
            EXPECT_EQ(std::string(Text.get()), Each.Text) << Each.File;
        }
    }
}
