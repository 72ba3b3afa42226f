// The real engine under Xvfb with the texture and font managers: both start without
// failing, the shipped error texture and glyph sheet load, and the frame counter that
// the output manager queues through WriteOnScreen shows as glyphs in a screenshot.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <utility>
#include <vector>

#include "support/enginewindow.h"
#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/screenshot.h"
#include "support/waituntil.h"
#include "support/xvfb.h"

namespace
{
const char *const StartUp = "<GameEngine>0<#GameEngine>\n";

// Pixels of the rectangle (x, y from the top left) that are not black.
int Lit(const Screenshot &Shot, int x, int y, int W, int H)
{
    return Shot.CountWhere(x, y, W, H, [](int r, int g, int b) { return r + g + b > 60; });
}
}

TEST(ResourcesEndToEnd, TheFontAndTextureManagersStartAndTheFrameCounterShowsAsText)
{
    Xvfb Server;
    ASSERT_TRUE(Server.IsRunning());
    RuntimeTree Tree;
    Tree.Write("Config/Autoexec.cfg", StartUp);
    // Once textures are drawn, the driver that SDL_Quit unloads leaves allocations the
    // leak check can no longer attribute: this run checks no leaks.
    std::future<int> Run = std::async(std::launch::async, [&] {
        return Tree.Run(RunLimitSeconds, Server.Environment() + " ASAN_OPTIONS=detect_leaks=0");
    });

    // The window (1024 x 768 at the top left of the screen) shows the frame counter from
    // the second second on: 12 pixels high from x 20, its lower edge 50 below the top.
    const int TextTop = 50 - 12;
    bool Shown = false;
    const Screenshot Frame = ShootUntil(
        [&] { return Screenshot::OfDisplay(Server.GetDisplay(), (Tree.GetRoot() / "shot.ppm").string()); },
        [&](const Screenshot &Shot) { return Lit(Shot, 20, TextTop, 300, 12) >= 40; }, Shown);
    const int TextPixels = Lit(Frame, 20, TextTop, 300, 12);
    const int Around = Lit(Frame, 20, TextTop + 20, 300, 200) + Lit(Frame, 400, TextTop - 20, 300, 50);
    EngineWindow Window(Server, Tree.GetRoot());
    EXPECT_EQ(Window.Key("Escape"), 0) << Window.Output;
    ASSERT_EQ(Run.get(), 0) << Tree.Read("bin/Kernel.log");

    EXPECT_GE(TextPixels, 40) << "the frame counter's glyphs";
    EXPECT_LT(TextPixels, 300 * 12 / 2) << "glyphs, not a filled box";
    EXPECT_EQ(Around, 0) << "nothing lit beside the text";

    const std::vector<std::string> Log = Tree.KernelLog();
    const std::string Text = Tree.Read("bin/Kernel.log");
    EXPECT_FALSE(Contains(Log, "Manager:MANAGER_TEXTURE::ERROR INIT FAILED MANAGER DISABLE")) << Text;
    EXPECT_FALSE(Contains(Log, "Manager:MANAGER_FONT::ERROR INIT FAILED MANAGER DISABLE")) << Text;
    EXPECT_TRUE(Contains(Log, "PATH GIVE 1:../Data/Base/Texture/")) << Text;
    EXPECT_EQ(Text.find("KaCTexture Exception::unable to load file"), std::string::npos) << Text;
    EXPECT_FALSE(Contains(Log, "ManagerFont::WARNING Draw process")) << Text;
    EXPECT_FALSE(Contains(Log, "KaCKernel::ManagerOutput ERROR in Render process")) << Text;
    const std::string CallStack = Tree.CallStack();
    for (const char *Class : {"KaCTexture", "KaCManagerTexture", "KaCFont", "KaCManagerFont"})
        EXPECT_EQ(CallStack.find(Class), std::string::npos) << Class << "\n" << CallStack;
}

// A material whose texture is missing: the line names the path the texture was looked
// for at through the data pack, and the run goes on.
TEST(ResourcesEndToEnd, AMissingTextureIsNamedByItsPathInTheDataPack)
{
    Xvfb Server;
    ASSERT_TRUE(Server.IsRunning());
    RuntimeTree Tree;
    std::string Material = Tree.Read("Data/Base/Material/MGLOBE.KaMa");
    for (const auto &[From, To] : {std::pair<std::string, std::string>{"MGLOBE", "MNOWHERE"},
                                   std::pair<std::string, std::string>{"globemap.tga", "nowhere.tga"}})
    {
        const size_t At = Material.find(From);
        ASSERT_NE(At, std::string::npos) << From;
        Material.replace(At, From.size(), To);
    }
    Tree.Write("Data/Base/Material/MNOWHERE.KaMa", Material);
    Tree.Write("Config/Autoexec.cfg",
               "<GameEngine>0<#GameEngine>\n"
               "<Action><IDMessage>MANAGER_LOAD_LOAD<#IDMessage><Number Param>1<#Number Param>"
               "<Param:0>MNOWHERE.KaMa<#Param:0><#Action>\n"
               "<Action><IDMessage>KERNEL_QUIT<#IDMessage><Number Param>0<#Number Param><#Action>\n");
    ASSERT_EQ(Tree.Run(RunLimitSeconds, Server.Environment()), 0) << Tree.Diagnostics();
    const std::vector<std::string> Log = Tree.KernelLog();
    EXPECT_TRUE(InOrder(Log, {"KaCManagerLoad Loading file :MNOWHERE.KaMa",
                              "KaCTexture Exception::unable to load file ../Data/Base/Texture/nowhere",
                              "KaCManagerRenderAPI::ShutDown"}))
        << Tree.Read("bin/Kernel.log");
}
