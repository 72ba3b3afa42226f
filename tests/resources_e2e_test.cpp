// The real engine under Xvfb with the texture and font managers: both start without
// failing, the shipped error texture and glyph sheet load, and the frame counter that
// the output manager queues through WriteOnScreen shows as glyphs in a screenshot.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/timerfile.h"
#include "support/xvfb.h"

namespace
{
// Ten seconds after the time manager's start, once.
const std::string QuitTimer = QuitTimerFile(1000);

const char *const StartUp = "<GameEngine>0<#GameEngine>\n"
                            "<Action><IDMessage>MANAGER_TIME_LOAD<#IDMessage><Number Param>1<#Number Param>"
                            "<Param:0>QuitLater<#Param:0><#Action>\n";

// The root window of the X server as rows of RGB bytes; empty when import failed.
class Screenshot
{
public:
    Screenshot(const std::string &Display, const std::string &File)
    {
        const std::string Command = "import -display " + Display + " -window root -depth 8 ppm:'" + File + "' 2>/dev/null";
        if (std::system(Command.c_str()) != 0)
            return;
        std::ifstream In(File, std::ios::binary);
        std::string Magic;
        int Max = 0;
        In >> Magic >> Width >> Height >> Max;
        In.get();
        if (Magic != "P6" || Max != 255 || Width <= 0 || Height <= 0)
            return;
        Bytes.resize(static_cast<size_t>(Width) * Height * 3);
        In.read(reinterpret_cast<char *>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
        if (!In)
            Bytes.clear();
    }

    bool Valid() const { return !Bytes.empty(); }

    // Pixels of the rectangle (x, y from the top left) that are not black.
    int Lit(int x, int y, int W, int H) const
    {
        int Count = 0;
        for (int j = y; j < y + H && j < Height; ++j)
            for (int i = x; i < x + W && i < Width; ++i)
            {
                const unsigned char *p = &Bytes[(static_cast<size_t>(j) * Width + i) * 3];
                if (p[0] + p[1] + p[2] > 60)
                    ++Count;
            }
        return Count;
    }

private:
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Bytes;
};
}

TEST(ResourcesEndToEnd, TheFontAndTextureManagersStartAndTheFrameCounterShowsAsText)
{
    Xvfb Server;
    ASSERT_TRUE(Server.IsRunning());
    RuntimeTree Tree;
    Tree.Write("Config/Autoexec.cfg", StartUp);
    Tree.Write("Data/Base/Timer/QuitLater.Tim", QuitTimer);
    // Once textures are drawn, the driver that SDL_Quit unloads leaves allocations the
    // leak check can no longer attribute: this run checks no leaks.
    std::future<int> Run = std::async(std::launch::async, [&] {
        return Tree.Run(60, Server.Environment() + " ASAN_OPTIONS=detect_leaks=0");
    });

    // The window (1024 x 768 at the top left of the screen) shows the frame counter from
    // the second second on: 12 pixels high from x 20, its lower edge 50 below the top.
    const int TextTop = 50 - 12;
    int TextPixels = 0, Around = -1;
    const std::string Shot = (Tree.GetRoot() / "shot.ppm").string();
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(9);
    while (TextPixels < 40 && std::chrono::steady_clock::now() < Deadline &&
           Run.wait_for(std::chrono::milliseconds(500)) != std::future_status::ready)
    {
        const Screenshot Frame(Server.GetDisplay(), Shot);
        if (!Frame.Valid())
            continue;
        TextPixels = Frame.Lit(20, TextTop, 300, 12);
        Around = Frame.Lit(20, TextTop + 20, 300, 200) + Frame.Lit(400, TextTop - 20, 300, 50);
    }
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
    ASSERT_EQ(Tree.Run(60, Server.Environment()), 0) << Tree.Diagnostics();
    const std::vector<std::string> Log = Tree.KernelLog();
    EXPECT_TRUE(InOrder(Log, {"KaCManagerLoad Loading file :MNOWHERE.KaMa",
                              "KaCTexture Exception::unable to load file ../Data/Base/Texture/nowhere",
                              "KaCManagerRenderAPI::ShutDown"}))
        << Tree.Read("bin/Kernel.log");
}
