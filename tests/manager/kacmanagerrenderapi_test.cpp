// The render API manager without a window: settings files, the render record, the
// screen-size rule and the messages. Opening the SDL window is tested end to end.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "common/kacexception.h"
#include "manager/kacmanagerrenderapi.h"
#include "manager/kacplatformfixture.h"

namespace
{
std::string Line(const std::string &Key, const std::string &Value)
{
    return "<" + Key + ">" + Value + "<#" + Key + ">\n";
}

class RenderAPITest : public PlatformFixture
{
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        Manager = std::make_unique<KaCManagerRenderAPI>();
    }
    void TearDown() override
    {
        Manager.reset();
        PlatformFixture::TearDown();
    }

    std::unique_ptr<KaCManagerRenderAPI> Manager;
};
}

TEST_F(RenderAPITest, ConstructorHoldsTheDefaults)
{
    EXPECT_EQ(Manager->GetRenderMode(), RENDERMODE_WIN32);
    EXPECT_EQ(Manager->GetScreenWidth(), 1024);
    EXPECT_EQ(Manager->GetScreenHeight(), 768);
    EXPECT_EQ(Manager->GetScreenDepth(), 32);
    EXPECT_EQ(Manager->GetTitle(), "Kalvadan Engine Beta 5");
    EXPECT_FALSE(Manager->GetFullScreen());
}

// Modes other than 0 and 1 open nothing, so every file variant runs without a display.
TEST_F(RenderAPITest, SettingsFileVariants)
{
    struct Case
    {
        const char *Name;
        std::optional<std::string> File;
        const char *Failure; // the manager's own log line when Init fails, "" when none
        int Mode, Width, Height, Depth;
        bool FullScreen;
    };
    const std::string full = Line("RenderMode", "5") + Line("ScreenWidth", "800") + Line("ScreenHeight", "600") +
                             Line("ScreenDepth", "16") + Line("FullScreen", "1");
    const Case cases[] = {
        {"missing file", std::nullopt, "File not found: ../Config/Render.cfg", 1, 1024, 768, 32, false},
        {"every key", full, "", 5, 800, 600, 16, true},
        {"ends early", Line("RenderMode", "7") + Line("ScreenWidth", "640"), "", 7, 640, 768, 32, false},
        {"height 0 kept until a resize", Line("RenderMode", "9") + Line("ScreenWidth", "640") +
                                             Line("ScreenHeight", "0"),
         "", 9, 640, 0, 32, false},
        {"empty file means Win32", std::string(), "KaCManagerRenderAPI::Render mode 1 is not available in this build",
         1, 1024, 768, 32, false},
        {"Win32 mode", Line("RenderMode", "1") + Line("ScreenWidth", "640"),
         "KaCManagerRenderAPI::Render mode 1 is not available in this build", 1, 640, 768, 32, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove(Folder.GetPath() / "Config/Render.cfg");
        if (c.File)
            WriteConfig("Render.cfg", *c.File);
        SharedData->RenderInfo = KaCRenderInfo();
        Manager = std::make_unique<KaCManagerRenderAPI>();
        const bool failed = std::string(c.Failure) != "";
        if (failed)
        {
            EXPECT_ANY_THROW(Manager->Init());
            EXPECT_TRUE(LogHas(c.Failure));
        }
        else
        {
            EXPECT_NO_THROW(Manager->Init());
        }
        EXPECT_EQ(LogHas("KaCManagerRenderAPI::INIT SUCESS"), !failed);
        // The record is filled before the file is read, so even a failed Init leaves it usable.
        const KaCRenderInfo &info = SharedData->RenderInfo;
        EXPECT_EQ(info.GetRenderMode(), c.Mode);
        EXPECT_EQ(info.GetScreenWidth(), c.Width);
        EXPECT_EQ(info.GetScreenHeight(), c.Height);
        EXPECT_EQ(Manager->GetScreenDepth(), c.Depth);
        EXPECT_EQ(Manager->GetFullScreen(), c.FullScreen);
        EXPECT_EQ(Manager->GetTitle(), "Kalvadan Engine Beta 5");
        SharedData->Log.close();
        SharedData->Log.open("Kernel.log");
    }
}

TEST_F(RenderAPITest, MissingFileThrowsFileNotFoundAndLeavesARecord)
{
    EXPECT_THROW(Manager->Init(), KaCExpFileNotFound);
    EXPECT_NE(Folder.Read("bin/callstack.log").find("void KaCManagerRenderAPI::Init(void)"), std::string::npos);
    EXPECT_EQ(SharedData->RenderInfo.GetRenderMode(), RENDERMODE_WIN32);
}

TEST_F(RenderAPITest, InitSetsLevelGroupsAndConsoleLine)
{
    WriteConfig("Render.cfg", Line("RenderMode", "5"));
    Manager->Init();
    EXPECT_EQ(Manager->GetPriority(), 2);
    EXPECT_TRUE(Manager->HasGroup(GROUP_KERNEL));
    EXPECT_TRUE(Manager->HasGroup(GROUP_MANAGER_RENDERAPI));
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerRenderAPI::INIT SUCESS"});
    // No window: the swap has nothing to do and must not reach SDL.
    Manager->KaSwapBuffers();
}

TEST_F(RenderAPITest, ZeroHeightBecomesOne)
{
    WriteConfig("Render.cfg", Line("RenderMode", "5") + Line("ScreenWidth", "640") + Line("ScreenHeight", "0"));
    Manager->Init();
    Manager->ReSizeScreen();
    EXPECT_EQ(SharedData->RenderInfo.GetScreenHeight(), 1);
    Manager->ReSizeScreen(300, 0);
    EXPECT_EQ(SharedData->RenderInfo.GetScreenWidth(), 300);
    EXPECT_EQ(SharedData->RenderInfo.GetScreenHeight(), 1);
    Manager->ReSizeScreen(320, 200);
    EXPECT_EQ(SharedData->RenderInfo.GetScreenHeight(), 200);
}

TEST_F(RenderAPITest, MessagesOutsideSDLMode)
{
    WriteConfig("Render.cfg", Line("RenderMode", "5"));
    Manager->Init();

    KaCMessage resize(RENDERAPI_RESIZE_WINDOW);
    resize.AddParameter(800);
    resize.AddParameter(600);
    Manager->InputMessage(&resize);
    const std::vector<std::string> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind(" Resizing SDL window : ", 0), 0u) << lines.back();
    EXPECT_EQ(Manager->GetScreenWidth(), 1024);

    KaCMessage caption(RENDERAPI_SET_CAPTION);
    caption.AddParameter(std::string("Other caption"));
    Manager->InputMessage(&caption);
    EXPECT_EQ(Manager->GetTitle(), "Kalvadan Engine Beta 5");

    KaCMessage reset(KERNEL_RESET);
    Manager->InputMessage(&reset);
    EXPECT_FALSE(LogHas("KaCManagerRenderAPI::ShutDown"));
    KaCMessage quit(KERNEL_QUIT);
    Manager->InputMessage(&quit);
    EXPECT_TRUE(LogHas("KaCManagerRenderAPI::ShutDown"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RenderAPITest, SecondSingletonThrowsUntilTheFirstIsGone)
{
    KaCManagerRenderAPI *first = KaCManagerRenderAPI::CreateSingleton();
    EXPECT_THROW(KaCManagerRenderAPI::CreateSingleton(), KaCExpSingletonCreation);
    delete first;
    KaCManagerRenderAPI *second = KaCManagerRenderAPI::CreateSingleton();
    EXPECT_NE(second, nullptr);
    delete second;
}
