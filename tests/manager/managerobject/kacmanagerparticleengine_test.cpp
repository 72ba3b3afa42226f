// The particle engine manager: its start-up and shut-down lines, the single instance, the
// ids a load registers and in what order, failed loads, their log lines and what they
// keep, the emitter of a load whose particle template fails, two loads of one file, the
// load manager's route, the messages it answers and ignores, and its step of the render
// pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "manager/kacmanagerload.h"
#include "manager/managerobject/kacmanagerparticleengine.h"
#include "object/object3d/kacparticlefixture.h"
#include "support/liveheap.h"

using Kalvadan::KaId;

class KaCManagerPatricleEngineTest : public ParticleFixture
{
protected:
    void SetUp() override
    {
        ParticleFixture::SetUp();
        Manager.reset(KaCManagerPatricleEngine::CreateSingleton());
        Install(MANAGER_PARTICULEENGINE, Manager.get());
    }

    void TearDown() override
    {
        Manager.reset();
        ParticleFixture::TearDown();
    }

    void Send(int Id, const std::vector<std::string> &Parameters = {})
    {
        KaCMessage Message(Id);
        for (const std::string &Parameter : Parameters)
            Message.AddParameter(Parameter);
        Manager->InputMessage(&Message);
    }

    // Every system's first record alive, after an update whose interval has passed.
    int LiveParticles()
    {
        int Live = 0;
        for (const auto &Entry : *Manager->GetObjectMap())
            Live += Entry.second->GetNumberParticleActif();
        return Live;
    }

    std::unique_ptr<KaCManagerPatricleEngine> Manager;
};

TEST_F(KaCManagerPatricleEngineTest, StartUpShutDownAndTheSingleInstance)
{
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerPatricleEngine::INIT SUCESS"});
    EXPECT_TRUE(LogHas("KaCManagerPatricleEngine::INIT SUCESS")) << "the log as well";
    EXPECT_EQ(Manager->GetPriority(), 2);
    EXPECT_TRUE(Manager->HasGroup(GROUP_KERNEL));
    EXPECT_TRUE(Manager->HasGroup(GROUP_MANAGER_PARTICLEENGINE));
    EXPECT_THROW(KaCManagerPatricleEngine::CreateSingleton(), KaCExpSingletonCreation);
    Send(KERNEL_QUIT);
    EXPECT_TRUE(LogHas("KaCManagerPatricleEngine::ShutDown"));
}

// Emitter first, then the renderer (after the texture it loads), then the clones in
// pool order one after another, and the system last.
TEST_F(KaCManagerPatricleEngineTest, ALoadRegistersEmitterRendererClonesThenTheSystem)
{
    WritePart("small.part", {{"Emitter Max Particle", "3"}});
    const KaId First = Manager->Load("small");
    ASSERT_NE(-1, First);
    KaCParticleEngine *System = Manager->GetObject(First);
    const KaId Emitter = System->GetEmitter()->GetId();
    const KaId Renderer = System->GetRenderer()->GetId();
    EXPECT_LT(Emitter, Renderer);
    std::vector<KaId> Clones;
    for (const KaCMeshParticle &Particle : System->GetParticles())
        Clones.push_back(Particle.EntityId);
    EXPECT_EQ(Clones, std::vector<KaId>({Renderer + 1, Renderer + 2, Renderer + 3}));
    EXPECT_EQ(Renderer + 4, First);
    EXPECT_EQ(nullptr, Manager->GetCurrentObject()) << "a load does not make it current";

    const KaId Second = Manager->Load("small");
    EXPECT_NE(First, Second);
    EXPECT_NE(Manager->GetObject(Second), System);
    EXPECT_NE(Manager->GetObject(Second)->GetEmitter(), System->GetEmitter()) << "each system its own emitter";
    EXPECT_EQ(2u, Manager->GetNumberObject());
}

TEST_F(KaCManagerPatricleEngineTest, FailedLoadsAnswerMinusOneWithTheirLine)
{
    struct
    {
        const char *What;
        std::string File;
        std::string Line;
    } Cases[] = {
        {"no such file", "nowhere",
         "KaCManagerPatricleEngine::KaCExpFileNotFound->KaCManagerObjectPath::GetObjectFilePath:: File not found "
         ":nowhere.part"},
        {"no emitter file", "noemitter", "KaCManagerPatricleEngine::KaCExpFileNotFound->"},
        {"a line without its key", "broken", "KaCManagerPatricleEngine KaCeption loading KaCParticleEngine"},
    };
    WritePart("noemitter.part", {{"Emitter Entity", "gone"}});
    Write("Data/Base/Particle/broken.part", "<Object name>Broken<#Object name>\n\n");
    for (const auto &Case : Cases)
    {
        EXPECT_EQ(-1, Manager->Load(Case.File)) << Case.What;
        bool Found = false;
        for (const std::string &Line : LogLines())
            Found = Found || Line.rfind(Case.Line, 0) == 0;
        EXPECT_TRUE(Found) << Case.What << ": " << Log();
    }
    EXPECT_EQ(0u, Manager->GetNumberObject());
}

// Content may retry a broken file every frame: a load that fails before registering
// anything keeps nothing, however often it fails.
TEST_F(KaCManagerPatricleEngineTest, FailedLoadsThatRegisteredNothingKeepNothing)
{
    WritePart("noemitter.part", {{"Emitter Entity", "gone"}});
    Write("Data/Base/Particle/broken.part", "<Object name>Broken<#Object name>\n\n");
    const size_t EntitiesBefore = Entities->GetNumberObject();
    for (const char *File : {"nowhere", "noemitter", "broken"})
    {
        // The first failures open the call-stack file.
        for (int i = 0; i < 20; ++i)
            Manager->Load(File);
        const size_t Before = LiveHeapBytes();
        for (int i = 0; i < 3000; ++i)
            ASSERT_EQ(-1, Manager->Load(File)) << File;
        EXPECT_EQ(LiveHeapBytes(), Before) << File;
    }
    EXPECT_EQ(EntitiesBefore, Entities->GetNumberObject());
    EXPECT_EQ(0u, Meshes->GetNumberObject());
}

// The emitter draws the renderer as soon as both exist: when the particle template then
// fails, the emitter left registered draws a renderer without a pool, not the mesh its
// own file names.
TEST_F(KaCManagerPatricleEngineTest, WithoutTheParticleTemplateTheEmitterDrawsNothing)
{
    std::string Meshed = ParticleEntText("Meshed", "<X>0<#X><Y>0<#Y><Z>0<#Z>");
    const std::string NoMesh = "<Mesh Name>NONE<#Mesh Name>";
    Meshed.replace(Meshed.find(NoMesh), NoMesh.size(), "<Mesh Name>plain.mdat<#Mesh Name>");
    Write("Data/Base/Entity/meshed.ent", Meshed);
    std::filesystem::remove(Folder.GetPath() / "Data/Base/Entity/particle.ent");
    WritePart("meshed.part", {{"Emitter Entity", "meshed"}});
    EXPECT_EQ(-1, Manager->Load("meshed"));
    EXPECT_TRUE(LogHas("KaCManagerPatricleEngine::KaCExpFileNotFound->KaCManagerObjectPath::GetObjectFilePath:: "
                       "File not found :particle.ent"))
        << Log();
    KaCEntity *Emitter = nullptr;
    for (const auto &Entry : *Entities->GetObjectMap())
        if (Entry.second->GetName() == "Meshed")
            Emitter = Entry.second;
    ASSERT_NE(nullptr, Emitter) << "what the system registered stays registered";
    const auto *Renderer = dynamic_cast<KaCMeshParticleEngine *>(Meshes->GetObject(Emitter->GetMeshId()));
    ASSERT_NE(nullptr, Renderer) << "mesh " << Emitter->GetMeshId();
    EXPECT_EQ(nullptr, Renderer->ParticleList);
}

TEST_F(KaCManagerPatricleEngineTest, TheLoadManagerHandsPartFilesOver)
{
    KaCManagerLoad Loader;
    const KaId Id = Loader.LoadFile("fountain.part");
    ASSERT_NE(-1, Id);
    EXPECT_EQ("Fountain", Manager->GetObject(Id)->GetName());
}

TEST_F(KaCManagerPatricleEngineTest, ResetKeepsTheSystemsRunningAndLoadAndListAreIgnored)
{
    Manager->Load("fountain");
    ConsoleLines();
    Send(MANAGER_PARTICLEENGINE_RESET);
    Send(KERNEL_RESET);
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>({"KaCManagerPatricleEngine Reset", "KaCManagerPatricleEngine Reset"}));
    EXPECT_EQ(1u, Manager->GetNumberObject());
    Send(MANAGER_PARTICLEENGINE_LOAD, {"fountain"});
    Send(MANAGER_PARTICLEENGINE_LIST);
    EXPECT_EQ(1u, Manager->GetNumberObject());
    EXPECT_TRUE(ConsoleLines().empty());
    Manager->Draw();
    EXPECT_EQ(1, LiveParticles()) << "the render-pass step updates every system";
}

TEST_F(KaCManagerPatricleEngineTest, ReloadMessagesReadEverySystemAgain)
{
    const KaId Id = Manager->Load("fountain");
    for (const int Message : {MANAGER_PARTICLEENGINE_RELOAD, KERNEL_RELOAD})
    {
        WritePart("fountain.part", {{"Particle texture", Message == KERNEL_RELOAD ? "wall" : "normal"}});
        Send(Message);
        EXPECT_EQ(Message == KERNEL_RELOAD ? "wall" : "normal", Manager->GetObject(Id)->GetParticleTexture());
    }
}
