// The real engine under a private Xvfb: the start-up lines of the ARB, GLSL and Cg
// program managers with the shipped Cg sources, the Cg manager's lines when the driver
// hides a program extension (Mesa's extension override) or a source is missing, and a
// clean shut-down in every case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/waituntil.h"
#include "support/xvfb.h"

namespace
{
const char *const QuitAtOnce =
    "<GameEngine>0<#GameEngine>\n"
    "<Action><IDMessage>KERNEL_QUIT<#IDMessage><Number Param>0<#Number Param><#Action>\n";
const int QuitSeconds = RunLimitSeconds;
const char *const VertexLine =
    "Vertex programming extensions (GL_ARB_vertex_program or GL_NV_vertex_program) not supported, exiting...";
const char *const FragmentLine =
    "Fragment programming extensions (GL_ARB_vertex_program or GL_NV_vertex_program) not supported, exiting...";

class ShadersEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Server.IsRunning());
        Tree.Write("Config/Autoexec.cfg", QuitAtOnce);
    }

    // Runs the engine to its quit and answers its log.
    std::vector<std::string> RunEngine(const std::string &Environment = "")
    {
        EXPECT_EQ(Tree.Run(QuitSeconds, Server.Environment() + " " + Environment), 0)
            << Tree.Read("bin/Kernel.log") << Tree.Read("bin/stderr.txt");
        return Tree.KernelLog();
    }

    // The run went through start-up to the kernel's quit; the three program managers
    // listen to no group, so none of them writes a shut-down line.
    void ExpectStartedAndShutDown(const std::vector<std::string> &Log)
    {
        EXPECT_TRUE(InOrder(Log, {"KaCManagerRenderAPI::INIT SUCESS", "KaCManagerShader::INIT SUCESS",
                                  "KaCManagerGlShader::INIT SUCESS", "KaCKernel::INIT SUCESS",
                                  "KaCManagerRenderAPI::ShutDown"}))
            << Tree.Read("bin/Kernel.log");
        for (const char *Line : {"KaCManagerShader::ShutDown", "KaCManagerGlShader::ShutDown", "KaCManagerCG::ShutDown"})
            EXPECT_FALSE(Contains(Log, Line)) << Line;
        EXPECT_FALSE(Contains(Log, "Manager:MANAGER_SHADER::ERROR INIT FAILED MANAGER DISABLE"));
        EXPECT_FALSE(Contains(Log, "Manager:MANAGER_GLSHADER::ERROR INIT FAILED MANAGER DISABLE"));
        EXPECT_FALSE(Contains(Log, "Manager:MANAGER_CG::ERROR INIT FAILED MANAGER DISABLE"));
        EXPECT_EQ(Tree.CallStack(), "");
    }

    Xvfb Server;
    RuntimeTree Tree;
};
}

TEST_F(ShadersEndToEnd, TheThreeProgramManagersStartInSlotOrderAndTheRunEnds)
{
    const std::vector<std::string> Log = RunEngine();
    EXPECT_TRUE(InOrder(Log, {"KaCManagerShader::INIT SUCESS", "KaCManagerGlShader::INIT SUCESS",
                              "KaCManagerCG::INIT SUCESS", "KaCKernel::INIT SUCESS"}))
        << Tree.Read("bin/Kernel.log");
    EXPECT_FALSE(Contains(Log, VertexLine));
    EXPECT_FALSE(Contains(Log, FragmentLine));
    ExpectStartedAndShutDown(Log);
}

// Mesa's override takes the extension out of the string the profiles are read from.
TEST_F(ShadersEndToEnd, ADriverWithoutOneProgramExtensionTurnsCgOff)
{
    struct Case
    {
        const char *Hidden;
        const char *Logged;
        const char *NotLogged;
    };
    for (const Case &Each : {Case{"-GL_ARB_fragment_program", FragmentLine, VertexLine},
                             Case{"-GL_ARB_vertex_program", VertexLine, FragmentLine}})
    {
        const std::vector<std::string> Log = RunEngine(std::string("MESA_EXTENSION_OVERRIDE=") + Each.Hidden);
        EXPECT_TRUE(Contains(Log, Each.Logged)) << Each.Hidden << "\n" << Tree.Read("bin/Kernel.log");
        EXPECT_FALSE(Contains(Log, Each.NotLogged)) << Each.Hidden;
        EXPECT_FALSE(Contains(Log, "KaCManagerCG::INIT SUCESS")) << Each.Hidden;
        ExpectStartedAndShutDown(Log);
    }
}

TEST_F(ShadersEndToEnd, AMissingFragmentSourceIsLoggedAndTheRunGoesOn)
{
    Tree.Remove("Data/Base/Cg/fragment.cg");
    const std::vector<std::string> Log = RunEngine();
    EXPECT_TRUE(Contains(Log, "CG ERROR : The file could not be read.")) << Tree.Read("bin/Kernel.log");
    EXPECT_FALSE(Contains(Log, "KaCManagerCG::INIT SUCESS"));
    ExpectStartedAndShutDown(Log);
}
