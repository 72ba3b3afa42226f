// What the engine creates lives as long as its manager: the real engine under Xvfb loads
// every kind of content it has (sky, materials and their textures, a GLSL program, a
// sound, a video, timers, overlays, meshes, entities carrying models and gizmos, the
// fountain particle system; the font, cameras and lights come with the start-up), resets
// the kernel, loads it all again, reloads, and quits, with the leak check on. A second
// run without a window shows that a draw with nothing to bind logs each failed bind once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/actionline.h"
#include "support/avifile.h"
#include "support/entityfile.h"
#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/timerfile.h"
#include "support/waituntil.h"
#include "support/xvfb.h"

namespace
{
std::string Line(const std::string &Key, const std::string &Value)
{
    return "<" + Key + ">" + Value + "<#" + Key + ">\n";
}

const char *const Vertex = "void main() { gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex; }\n";
const char *const Fragment = "void main() { gl_FragColor = vec4(0.2, 0.6, 1.0, 1.0); }\n";

// Everything the run loads by message; the sky brings its six materials and their
// textures, its front material a GLSL program named by its file; the overlays bring
// theirs; the models bring their parts and arrays, which the mesh manager frees at the end;
// the entities bring a model each and a box gizmo; the fountain its emitter, renderer,
// texture and the pool's clones.
std::string LoadEverything()
{
    std::string Meshes;
    for (const char *Mesh : {"crate.3ds", "pyramid.md2", "prism.ase", "fire.bbf", "summon.sucy", "water.wadi"})
        Meshes += Action("MANAGER_MESH_LOAD", {Mesh});
    return Action("MANAGER_LOAD_LOAD", {"space.skyb"}) + Action("MANAGER_MATERIAL_LOAD", {"MWATER"}) +
           Action("MANAGER_SOUND_LOAD", {"Explosion.wav"}) + Action("MANAGER_LOAD_LOAD", {"clip.avi"}) +
           Action("MANAGER_TIME_LOAD", {"Idle"}) + Action("MANAGER_LOAD_LOAD", {"cockpit.int"}) +
           Action("MANAGER_LOAD_LOAD", {"sight.spr"}) + Action("MANAGER_LOAD_LOAD", {"loading.lscr"}) + Meshes +
           Action("MANAGER_LOAD_LOAD", {"Crate.ent"}) + Action("MANAGER_LOAD_LOAD", {"Prism.ent"}) + Action("MANAGER_LOAD_LOAD", {"fountain.part"});
}

// Mesa's driver, loaded ahead of the engine so that it stays mapped at exit: its own
// leaks are then named by their module and suppressed, instead of showing as frames of
// an unloaded library that no suppression can match.
std::string GLDriver()
{
    for (const char *Candidate :
         {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib64/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
        if (std::filesystem::exists(Candidate))
            return Candidate;
    return "";
}

std::string LeakCheckedEnvironment()
{
    return "LD_PRELOAD=" + GLDriver() + " ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0 LSAN_OPTIONS=" +
           RuntimeTree::LeakOptions() + ":use_tls=0";
}

size_t Count(const std::vector<std::string> &Lines, const std::string &Line)
{
    return static_cast<size_t>(std::count(Lines.begin(), Lines.end(), Line));
}

}

TEST(LifetimeEndToEnd, LoadResetLoadAgainAndReloadLeaveNoLeakAndNoUseAfterFree)
{
    ASSERT_FALSE(GLDriver().empty()) << "Mesa's software driver";
    Xvfb Server;
    ASSERT_TRUE(Server.IsRunning());
    RuntimeTree Tree;
    // The front face's material names a GLSL program by its file.
    std::string Front = Tree.Read("Data/Base/Material/MATERIAL_SKYBOX_FRONT.KaMa");
    const std::string NoProgram = "<GlShader>NONE<#GlShader>";
    ASSERT_NE(Front.find(NoProgram), std::string::npos);
    Front.replace(Front.find(NoProgram), NoProgram.size(), "<GlShader>glow.glsl<#GlShader>");
    Tree.Write("Data/Base/Material/MATERIAL_SKYBOX_FRONT.KaMa", Front);
    Tree.Write("Data/Base/Shader/glow.vert", Vertex);
    Tree.Write("Data/Base/Shader/glow.frag", Fragment);
    Tree.Write("Data/Base/Shader/glow.glsl", Line("Object name", "glow") + Line("Object type", "107") +
                                                 Line("Vertex File", "glow.vert") +
                                                 Line("Fragment File", "glow.frag") +
                                                 Line("Number Uniform variable", "0") +
                                                 Line("Number Attribute variable", "0"));
    kaavifixture::AviContent Clip;
    for (int Frame = 0; Frame < 50; ++Frame)
        Clip.Frames.push_back(kaavifixture::Plain(2, 2, {30, 200, 90}));
    Tree.Write("Data/Base/Video/clip.avi", kaavifixture::MakeAvi(Clip));
    Tree.Write("Data/Base/Entity/Crate.ent", EntityFile("Crate", "crate.3ds", 30));
    Tree.Write("Data/Base/Entity/Prism.ent", EntityFile("Prism", "prism.ase", 10));
    Tree.Write("Data/Base/Timer/Idle.Tim", TimerFile("Idle", 100000, 1, 0, "NO_MESSAGE"));
    // After a second of drawing, the front material is reloaded, then the kernel reset
    // (which also forgets the search paths, so the second round finds no file), the
    // content asked for again, the kernel reloaded, and the run ended.
    Tree.Write("Data/Base/Timer/Again.Tim", TimerFile("Again", 100, 1, 0, "MANAGER_LOAD_LOAD", "again.exec"));
    Tree.Write("Data/Base/Exec/again.exec", Action("MANAGER_MATERIAL_RELOAD", {"MATERIAL_SKYBOX_FRONT"}) +
                                                Action("KERNEL_RESET") + LoadEverything() +
                                                Action("KERNEL_RELOAD") + Action("KERNEL_QUIT"));
    Tree.Write("Config/Autoexec.cfg", "<GameEngine>0<#GameEngine>\n" + LoadEverything() +
                                          Action("MANAGER_TIME_LOAD", {"Again"}));

    const int Status = Tree.Run(RunLimitSeconds, Server.Environment() + " " + LeakCheckedEnvironment());
    const std::string Errors = Tree.Read("bin/stderr.txt");
    ASSERT_EQ(Status, 0) << Tree.Diagnostics();
    EXPECT_EQ(Errors.find("Sanitizer"), std::string::npos) << Errors;

    const std::vector<std::string> Log = Tree.KernelLog();
    const std::string Text = Tree.Read("bin/Kernel.log");
    EXPECT_EQ(Count(Log, "KaCManagerLoad Loading file :again.exec"), 1u) << Text;
    EXPECT_EQ(Count(Log, "KaCManagerLoad Loading file :clip.avi"), 2u) << Text;
    EXPECT_EQ(Count(Log, "KaCManagerLoad Loading file :fountain.part"), 2u) << Text;
    // The fountain is built in the first round only: the reset forgot its extension.
    EXPECT_EQ(Count(Log, "Erreur Loading file :fountain.part Unknow file type"), 1u) << Text;
    EXPECT_FALSE(Contains(Log, "KaCManagerPatricleEngine KaCeption loading KaCParticleEngine")) << Text;
    EXPECT_EQ(Count(Log, "ADD SHADER:glow.glsl"), 1u) << Text;
    // The entities' files are found in the first round only; the reload reads them again.
    EXPECT_EQ(Count(Log, "Load Entity Success:Crate.ent"), 1u) << Text;
    EXPECT_EQ(Count(Log, "Reload Entity Success:../Data/Base/Entity/Crate.ent"), 1u) << Text;
    EXPECT_EQ(Count(Log, "Build Material:MATERIAL_SKYBOX_FRONT"), 3u) << Text;
    // Reloaded, the sky's textures were registered once.
    EXPECT_EQ(Text.find("For name:skybox_front0"), std::string::npos) << Text;
    EXPECT_FALSE(Contains(Log, "KaCKernel::ERROR in InputMessage process Manager:13")) << Text;
    for (const char *ShutDown : {"KaCManagerSky::ShutDown", "KaCManagerMaterial::ShutDown", "KaCManagerSound::ShutDown",
                                 "KaCManagerEntity::ShutDown", "KaCManagerPatricleEngine::ShutDown"})
        EXPECT_TRUE(Contains(Log, ShutDown)) << ShutDown;
}

// Without Render.cfg there is no window: the sky's material binds textures that could
// not be made, every frame, and each failed bind is logged once.
TEST(LifetimeEndToEnd, WithoutAWindowEachFailedBindIsLoggedOnce)
{
    Xvfb Server;
    ASSERT_TRUE(Server.IsRunning());
    RuntimeTree Tree;
    Tree.Remove("Config/Render.cfg");
    Tree.Write("Data/Base/Timer/QuitLater.Tim", QuitTimerFile(200));
    Tree.Write("Config/Autoexec.cfg", "<GameEngine>0<#GameEngine>\n" + Action("MANAGER_LOAD_LOAD", {"space.skyb"}) +
                                          Action("MANAGER_TIME_LOAD", {"QuitLater"}));
    ASSERT_EQ(Tree.Run(RunLimitSeconds, Server.Environment()), 0) << Tree.Diagnostics();

    const std::vector<std::string> Log = Tree.KernelLog();
    size_t Binds = 0;
    for (const std::string &Each : Log)
        if (Each.rfind("error ID:", 0) == 0)
        {
            ++Binds;
            EXPECT_EQ(Count(Log, Each), 1u) << Each;
        }
    EXPECT_GE(Binds, 1u) << Tree.Diagnostics();
    EXPECT_LT(Log.size(), 5000u);
}
