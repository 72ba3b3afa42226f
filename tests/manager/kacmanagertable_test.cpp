// What every manager of the slot table shares, one row per slot that has its manager in
// this build: what a second CreateSingleton does, that destroying the instance lets a
// later call build a new one, the level Init sets, the INIT line and its streams, and the
// ShutDown line that KERNEL_QUIT writes to the log of the managers that hear it. The
// managers start in slot order over a copy of the shipped runtime tree, as in the
// engine, with the render mode set to one that opens no window, and are destroyed in
// reverse order at the end, under the leak check.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacmessagevocabulary.h"
#include "manager/kacmanagerconsol.h"
#include "manager/kacmanagercontrol.h"
#include "manager/kacmanagerfinalrender.h"
#include "manager/kacmanagerfog.h"
#include "manager/kacmanagerid.h"
#include "manager/kacmanagerinputcommand.h"
#include "manager/kacmanagerload.h"
#include "manager/kacmanagernetwork.h"
#include "manager/kacmanageroutput.h"
#include "manager/kacmanagerphysics.h"
#include "manager/kacmanagerpvs.h"
#include "manager/kacmanagerrenderapi.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanageractionarea.h"
#include "manager/managerobject/kacmanageranimation.h"
#include "manager/managerobject/kacmanagercamera.h"
#include "manager/managerobject/kacmanagercg.h"
#include "manager/managerobject/kacmanagerentity.h"
#include "manager/managerobject/kacmanagerfont.h"
#include "manager/managerobject/kacmanagergizmo.h"
#include "manager/managerobject/kacmanagerglshader.h"
#include "manager/managerobject/kacmanagerinterface.h"
#include "manager/managerobject/kacmanagerlight.h"
#include "manager/managerobject/kacmanagerloadingscreen.h"
#include "manager/managerobject/kacmanagermap.h"
#include "manager/managerobject/kacmanagermaterial.h"
#include "manager/managerobject/kacmanagermesh.h"
#include "manager/managerobject/kacmanagerobjectpath.h"
#include "manager/managerobject/kacmanagerparticleengine.h"
#include "manager/managerobject/kacmanagershader.h"
#include "manager/managerobject/kacmanagersky.h"
#include "manager/managerobject/kacmanagersound.h"
#include "manager/managerobject/kacmanagersoundarea.h"
#include "manager/managerobject/kacmanagersprite.h"
#include "manager/managerobject/kacmanagertexture.h"
#include "manager/managerobject/kacmanagertime.h"
#include "manager/managerobject/kacmanagervideo.h"
#include "manager/managerobject/kacmanagerwindowgui.h"
#include "support/enginetree.h"
#include "support/glwindow.h"

namespace
{
template <class Class>
KaCManager *Create()
{
    return Class::CreateSingleton();
}

enum KaInitStreams
{
    NoInitLine,
    ConsoleOnly,
    LogAndConsole
};

struct KaCSlotCase
{
    KaManagerSlot Slot;
    KaCManager *(*CreateSingleton)();
    KaSingletonForm Later;
    int Level;
    const char *LineName; // what the INIT and ShutDown lines begin with
    KaInitStreams InitLine;
    // Listed with GROUP_KERNEL, so KERNEL_QUIT reaches it and it writes its ShutDown line.
    bool Kernel;
};

const KaSingletonForm T = KaSingletonForm::Throw;
const KaSingletonForm R = KaSingletonForm::Return;
const KaSingletonForm F = KaSingletonForm::ThrowFatal;

const KaCSlotCase Slots[] = {
    {MANAGER_ID, Create<KaCManagerId>, T, 2, "KaCManagerId", ConsoleOnly, false},
    {MANAGER_LOAD, Create<KaCManagerLoad>, R, 2, "KaCManagerLoad", LogAndConsole, true},
    {MANAGER_RENDER_API, Create<KaCManagerRenderAPI>, T, 2, "KaCManagerRenderAPI", LogAndConsole, true},
    {MANAGER_INPUTCOMMAND, Create<KaCManagerInputCommand>, T, 2, "KaCManagerInputCommand", LogAndConsole, false},
    {MANAGER_OUTPUT, Create<KaCManagerOutput>, T, 2, "KaCManagerOutput", LogAndConsole, true},
    {MANAGER_CONTROL, Create<KaCManagerControl>, T, 1, "KaCManagerControl", LogAndConsole, true},
    {MANAGER_OBJECTPATH, Create<KaCManagerObjectPath>, T, 2, "KaCManagerObjectPath", ConsoleOnly, true},
    {MANAGER_NETWORK, Create<KaCManagerNetwork>, R, 2, "KaCManagerNetwork", NoInitLine, false},
    {MANAGER_TIME, Create<KaCManagerTime>, T, 2, "KaCManagerTime", ConsoleOnly, true},
    {MANAGER_PVS, Create<KaCManagerPVS>, R, 2, "KaCManagerPVS", LogAndConsole, false},
    {MANAGER_TEXTURE, Create<KaCManagerTexture>, R, 2, "KaCManagerTexture", ConsoleOnly, false},
    {MANAGER_FONT, Create<KaCManagerFont>, T, 2, "KaCManagerFont", ConsoleOnly, false},
    {MANAGER_VIDEO, Create<KaCManagerVideo>, T, 2, "KaCManagerVideo", ConsoleOnly, true},
    {MANAGER_MATERIAL, Create<KaCManagerMaterial>, R, 2, "KaCManagerMaterial", ConsoleOnly, true},
    {MANAGER_SHADER, Create<KaCManagerShader>, R, 2, "KaCManagerShader", LogAndConsole, false},
    {MANAGER_GLSHADER, Create<KaCManagerGlShader>, R, 2, "KaCManagerGlShader", LogAndConsole, false},
    {MANAGER_CG, Create<KaCManagerCG>, R, 2, "KaCManagerCG", LogAndConsole, false},
    {MANAGER_INTERFACE, Create<KaCManagerInterface>, T, 2, "KaCManagerInterface", ConsoleOnly, true},
    {MANAGER_LOADING_SCREEN, Create<KaCManagerLoadingScreen>, T, 2, "KaCManagerLoadingScreen", ConsoleOnly, true},
    {MANAGER_SPRITE, Create<KaCManagerSprite>, T, 2, "KaCManagerSprite", ConsoleOnly, true},
    {MANAGER_WINDOW_OBJECT, Create<KaCManagerWindowGUI>, T, 2, "KaCManagerWindowGUI", ConsoleOnly, true},
    {MANAGER_CAMERA, Create<KaCManagerCamera>, T, 2, "KaCManagerCamera", ConsoleOnly, true},
    {MANAGER_MESH, Create<KaCManagerMesh>, T, 2, "KaCManagerMesh", ConsoleOnly, true},
    {MANAGER_GIZMO, Create<KaCManagerGizmo>, T, 2, "KaCManagerGizmo", ConsoleOnly, false},
    {MANAGER_LIGHT, Create<KaCManagerLight>, T, 2, "KaCManagerLight", ConsoleOnly, true},
    {MANAGER_MAP, Create<KaCManagerMap>, T, 2, "KaCManagerMap", ConsoleOnly, false},
    {MANAGER_ENTITY, Create<KaCManagerEntity>, T, 2, "KaCManagerEntity", ConsoleOnly, true},
    {MANAGER_PARTICULEENGINE, Create<KaCManagerPatricleEngine>, T, 2, "KaCManagerPatricleEngine", LogAndConsole,
     true},
    {MANAGER_SKY, Create<KaCManagerSky>, T, 2, "KaCManagerSky", ConsoleOnly, true},
    {MANAGER_SOUND, Create<KaCManagerSound>, R, 2, "KaCManagerSound", ConsoleOnly, true},
    {MANAGER_SOUND_AREA, Create<KaCManagerSoundArea>, T, 2, "KaCManagerSoundArea", ConsoleOnly, false},
    {MANAGER_ACTION_AREA, Create<KaCManagerActionArea>, T, 2, "KaCManagerActionArea", ConsoleOnly, true},
    {MANAGER_ANIMATION, Create<KaCManagerAnimation>, T, 2, "KaCManagerAnimation", LogAndConsole, true},
    {MANAGER_CONSOL, Create<KaCManagerConsol>, T, 0, "KaCManagerConsol", LogAndConsole, true},
    {MANAGER_PHYSICS, Create<KaCManagerPhysics>, F, 2, "KaCManagerPhysics", LogAndConsole, false},
    {MANAGER_FOG, Create<KaCManagerFog>, R, 2, "KaManagerFog", LogAndConsole, false},
};

class KaCManagerTableTest : public EngineTreeFixture
{
protected:
    void SetUp() override
    {
        // Read by OpenAL when it first starts in this process.
        setenv("ALSOFT_DRIVERS", "null", 1);
        EngineTreeFixture::SetUp();
        for (KaCManager *&Slot : ManagerTable)
            Slot = nullptr;
    }

    void TearDown() override
    {
        // The id manager goes last: the others' objects tell it of their end.
        for (int Slot = MANAGER_COUNT - 1; Slot >= 0; --Slot)
        {
            delete ManagerTable[Slot];
            ManagerTable[Slot] = nullptr;
        }
        EngineTreeFixture::TearDown();
    }

    // The shipped runtime tree, with a render mode that opens no window: the test
    // program's own window gives the managers their GL context.
    void CopyRuntimeTree() const
    {
        namespace fs = std::filesystem;
        const fs::path Source(KALVADAN_SOURCE_DIR);
        for (const char *Name : {"Config", "Data", "data"})
            fs::copy(Source / Name, Folder.GetPath() / Name, fs::copy_options::recursive);
        Write("Config/Render.cfg", "<RenderMode>5<#RenderMode>\n<ScreenWidth>320<#ScreenWidth>\n"
                                   "<ScreenHeight>240<#ScreenHeight>\n");
    }

    size_t LogSize() const { return LogLines().size(); }

    std::vector<std::string> LogLinesFrom(size_t First) const
    {
        const std::vector<std::string> All = LogLines();
        return std::vector<std::string>(All.begin() + static_cast<long>(First), All.end());
    }
};
}

TEST_F(KaCManagerTableTest, OneInstanceUntilItIsDestroyed)
{
    for (const KaCSlotCase &Case : Slots)
    {
        SCOPED_TRACE(GetManagerName(Case.Slot));
        testing::internal::CaptureStdout();
        KaCManager *First = Case.CreateSingleton();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        ASSERT_NE(First, nullptr);
        // The physics manager's text on a later call is its own test's.
        if (Case.Later != KaSingletonForm::Return)
        {
            EXPECT_THROW(Case.CreateSingleton(), KaCExpSingletonCreation);
        }
        else
        {
            testing::internal::CaptureStdout();
            EXPECT_EQ(Case.CreateSingleton(), First);
            EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error singleton already created\n");
        }
        delete First;
        testing::internal::CaptureStdout();
        KaCManager *Again = nullptr;
        EXPECT_NO_THROW(Again = Case.CreateSingleton());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_NE(Again, nullptr);
        delete Again;
    }
}

TEST_F(KaCManagerTableTest, InitInSlotOrderThenQuit)
{
    CopyRuntimeTree();
    ASSERT_NE(TestGLWindow(320, 240), nullptr);
    for (const KaCSlotCase &Case : Slots)
        ManagerTable[Case.Slot] = Case.CreateSingleton();
    for (const KaCSlotCase &Case : Slots)
    {
        SCOPED_TRACE(GetManagerName(Case.Slot));
        ConsoleLines();
        const size_t Before = LogSize();
        ASSERT_NO_THROW(ManagerTable[Case.Slot]->Init());
        EXPECT_EQ(ManagerTable[Case.Slot]->GetPriority(), Case.Level);
        EXPECT_EQ(ManagerTable[Case.Slot]->HasGroup(GROUP_KERNEL), Case.Kernel);
        const std::string Line = std::string(Case.LineName) + "::INIT SUCESS";
        const std::vector<std::string> Console = ConsoleLines();
        const std::vector<std::string> Logged = LogLinesFrom(Before);
        // The line ends Init: it is the last one on each stream it goes to.
        if (Case.InitLine == NoInitLine)
            EXPECT_EQ(Console, std::vector<std::string>{});
        else
            EXPECT_EQ(Console.empty() ? "" : Console.back(), Line);
        if (Case.InitLine == LogAndConsole)
            EXPECT_EQ(Logged.empty() ? "" : Logged.back(), Line);
        else
            EXPECT_FALSE(Contains(Logged, Line));
    }
    for (const KaCSlotCase &Case : Slots)
    {
        SCOPED_TRACE(GetManagerName(Case.Slot));
        if (!Case.Kernel)
            continue;
        const size_t Before = LogSize();
        KaCMessage Quit(KERNEL_QUIT);
        ManagerTable[Case.Slot]->InputMessage(&Quit);
        EXPECT_EQ(LogLinesFrom(Before), std::vector<std::string>{std::string(Case.LineName) + "::ShutDown"});
    }
}
