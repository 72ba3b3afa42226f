// Particle systems: what a load builds (emitter, renderer, pool and clones sharing their
// positions), the maximum's checks, the per-frame update on a hand-moved clock (burst,
// creation values, retirement, an inactive emitter), a file cut short, reloads, the
// spawn log of type 5, and the log lines of rates, lives and sizes no particle can use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "manager/kacentityscene.h"
#include "object/object3d/kacparticlefixture.h"

// Everything comes from ParticleFixture; the class only names the suite.
class KaCParticleEngineTest : public ParticleFixture
{
};

TEST_F(KaCParticleEngineTest, ALoadBuildsTheEmitterTheRendererAndOneInactiveCloneARecord)
{
    // Load with no name reads the fountain file, which names the system Fountain.
    KaCParticleEngine &System = Load();
    EXPECT_EQ("Fountain", System.GetName());
    KaCEntity *Emitter = System.GetEmitter();
    ASSERT_NE(nullptr, Emitter);
    // The emitter is registered in the entity manager under its own id, and the renderer in the
    // mesh manager.
    EXPECT_EQ(Emitter, Entities->GetObject(Emitter->GetId())) << "the emitter is registered";
    EXPECT_TRUE(Emitter->GetActif());
    EXPECT_EQ(10, Emitter->GetLayer());
    KaCMeshParticleEngine *Renderer = System.GetRenderer();
    ASSERT_NE(nullptr, Renderer);
    EXPECT_EQ(Renderer, Meshes->GetObject(Renderer->GetId()));
    // The emitter's mesh id points at the renderer, so drawing the emitter draws the particles.
    EXPECT_EQ(Renderer->GetId(), Emitter->GetMeshId()) << "the emitter draws the renderer";
    EXPECT_EQ("stone", Renderer->GetTextureName());
    // The renderer holds the address of the system's particle vector and the emitter's position
    // pointer, so it sees their changes without being told.
    EXPECT_EQ(&System.GetParticles(), Renderer->ParticleList);
    EXPECT_EQ(Emitter->GetPosition(), Renderer->EmitterPosition);

    ASSERT_EQ(20u, System.GetParticles().size());
    // Capacity equal to size shows the pool was reserved at its final size, so the vector never
    // reallocated and the address the renderer holds is still its storage.
    EXPECT_EQ(20u, System.GetParticles().capacity()) << "reserved once";
    std::set<std::string> Names;
    for (size_t i = 0; i < 20; ++i)
    {
        const KaCMeshParticle &Particle = System.GetParticles()[i];
        KaCEntity *Clone = System.GetParticleEntity(i);
        EXPECT_FALSE(Particle.Alive);
        EXPECT_EQ(Clone, Entities->GetObject(Particle.EntityId));
        // The record and its clone hold the same position vector, so moving one moves the other.
        EXPECT_EQ(Clone->GetPosition(), Particle.GetPosition()) << "one vector for the record and its clone";
        EXPECT_FALSE(Clone->GetActif());
        EXPECT_FALSE(Clone->GetCheckCollision()) << "the particle file says 1";
        EXPECT_TRUE(Clone->GetApplyGravity()) << "the particle file says 0";
        EXPECT_EQ(0u, Clone->GetGizmoIds().size());
        EXPECT_EQ(0, Clone->GetName().find("Particle_"));
        Names.insert(Clone->GetName());
    }
    // A set of 20 names means no two clones share a name.
    EXPECT_EQ(20u, Names.size()) << "every clone has a name of its own";
}

TEST_F(KaCParticleEngineTest, ANameWithoutADotIsReadWithPartAppended)
{
    WritePart("other.txt", {{"Object name", "Plain"}});
    // A name without a dot gets .part appended; fountain.part and other.txt are read as given.
    EXPECT_EQ("Fountain", Load("fountain").GetName());
    EXPECT_EQ("Fountain", Load("fountain.part").GetName());
    EXPECT_EQ("Plain", Load("other.txt").GetName());
    KaCParticleEngine Missing;
    // other becomes other.part, which does not exist, so LoadFile throws.
    EXPECT_THROW(Missing.LoadFile("other"), KaCExpFileNotFound);
}

TEST_F(KaCParticleEngineTest, TheMaximumBoundsThePoolAndCreationsAndIsCappedWithALogLine)
{
    struct
    {
        const char *Max;
        size_t Pool;
    } Cases[] = {{"0", 0}, {"-7", 0}, {"3", 3}};
    for (const auto &Case : Cases)
    {
        // A rate of 50 over five updates 11 ticks apart asks for more particles than the pool has,
        // so the live count stops at the pool size.
        WritePart("sized.part", {{"Emitter Max Particle", Case.Max}, {"Emitter Particle Rate", ConstantValue(50)}});
        KaCParticleEngine &System = Load("sized");
        EXPECT_EQ(Case.Pool, System.GetParticles().size()) << Case.Max;
        for (int Frame = 0; Frame < 5; ++Frame)
        {
            Now += 11;
            System.Draw();
        }
        EXPECT_EQ(static_cast<int>(Case.Pool), System.GetNumberParticleActif()) << Case.Max;
        EXPECT_EQ(static_cast<int>(Case.Pool), AliveCount(System)) << Case.Max;
    }
    const size_t Registered = Entities->GetNumberObject();
    WritePart("huge.part", {{"Emitter Max Particle", "2000000000"}});
    KaCParticleEngine &Huge = Load("huge");
    // 2000000000 is capped to MaxPoolSize in both the pool and the stored maximum, with one log
    // line naming the file.
    EXPECT_EQ(static_cast<size_t>(KaCParticleEngine::MaxPoolSize), Huge.GetParticles().size());
    EXPECT_EQ(KaCParticleEngine::MaxPoolSize, Huge.GetEmitterMaxParticle());
    // Registration grows by the emitter plus one clone per record.
    EXPECT_EQ(Registered + 1 + KaCParticleEngine::MaxPoolSize, Entities->GetNumberObject());
    EXPECT_TRUE(LogHas("KaCParticleEngine::Emitter Max Particle 2000000000 capped to 65536 in " +
                       Huge.GetFilePath()));
}

TEST_F(KaCParticleEngineTest, TheFirstUpdateBurstsAndACreationCopiesTheCurrentValues)
{
    KaCParticleEngine &System = Load();
    // The first update creates one particle at once, without waiting for an interval.
    System.Draw();
    ASSERT_EQ(1, System.GetNumberParticleActif()) << "the last creation time starts at 0";
    const KaCMeshParticle &First = System.GetParticles()[0];
    EXPECT_TRUE(First.Alive);
    // A new record copies the system's current values: birth at Now, life 50, size 2, rotation 90.
    EXPECT_EQ(Now, First.Birth);
    EXPECT_EQ(50, First.Life);
    EXPECT_FLOAT_EQ(2.0f, First.Size);
    EXPECT_FLOAT_EQ(90.0f, First.RotationProgress);
    EXPECT_TRUE(First.DecreaseOnLife);
    EXPECT_FLOAT_EQ(0.5f, First.Color.x);
    ExpectVec(KaCVec3D(11.0f, 2.0f, 3.0f), First.GetPositionValue(), "type 0 beside the emitter at (10, 0, 0)");
    KaCEntity *Clone = System.GetParticleEntity(0);
    ExpectVec(KaCVec3D(11.0f, 2.0f, 3.0f), Clone->GetPositionValue(), "the clone moved with its record");
    ExpectVec(KaCVec3D(0.0f, -4.0f, 0.0f), Clone->GetVelocity(), "velocity from the file");
    EXPECT_TRUE(Clone->GetApplyGravity());
    EXPECT_FALSE(Clone->GetActif()) << "only the renderer shows particles";

    // At the same Now no time has passed, so nothing is created; 11 more ticks pass the interval
    // and record 1 comes alive.
    System.Draw();
    EXPECT_EQ(1, System.GetNumberParticleActif()) << "the interval has not passed";
    Now += 11;
    System.Draw();
    EXPECT_EQ(2, System.GetNumberParticleActif());
    EXPECT_TRUE(System.GetParticles()[1].Alive);
}

TEST_F(KaCParticleEngineTest, AnAlignedParticleLeavesTheEmitterAtTheSpeed)
{
    // Aligned velocity is (emitter − spawn) × speed = ((10, 0, 0) − (11, 2, 3)) × 3 = (−3, −6,
    // −9).
    WritePart("aligned.part", {{"Particle Align Velocity", "1"}, {"Particle Speed", ConstantValue(3)}});
    KaCParticleEngine &System = Load("aligned");
    System.Draw();
    ExpectVec(KaCVec3D(-3.0f, -6.0f, -9.0f), System.GetCreationVelocity(), "(emitter - spawn) * speed");
    ExpectVec(KaCVec3D(-3.0f, -6.0f, -9.0f), System.GetParticleEntity(0)->GetVelocity(), "given to the clone");
}

TEST_F(KaCParticleEngineTest, LivesRunOutAtBirthPlusLifeAndAnInactiveEmitterFreezesEverything)
{
    KaCParticleEngine &System = Load();
    const int Birth = Now;
    System.Draw();
    // Birth + 49 is one tick before birth plus life 50, so the first particle still lives.
    Now = Birth + 49;
    System.Draw();
    EXPECT_TRUE(System.GetParticles()[0].Alive);
    const int LiveBefore = System.GetNumberParticleActif();

    // With the emitter inactive, Draw neither retires nor creates particles, even 500 ticks on.
    System.GetEmitter()->SetActif(false);
    Now = Birth + 500;
    System.Draw();
    EXPECT_TRUE(System.GetParticles()[0].Alive) << "frozen: nothing retires";
    EXPECT_EQ(LiveBefore, System.GetNumberParticleActif()) << "frozen: nothing is made";

    System.GetEmitter()->SetActif(true);
    // Reactivated at Birth + 500, every life has run out: all records retire, then one creation
    // fills the first dead record, index 0.
    System.Draw();
    EXPECT_FALSE(System.GetParticles()[1].Alive);
    EXPECT_FALSE(System.GetParticleEntity(1)->GetActif());
    EXPECT_EQ(1, System.GetNumberParticleActif()) << "all retired, then one made in the same update";
    EXPECT_TRUE(System.GetParticles()[0].Alive) << "the first dead record is revived";
    EXPECT_EQ(Now, System.GetParticles()[0].Birth);
}

TEST_F(KaCParticleEngineTest, ANegativeOrHugeLifeNeverRetires)
{
    for (const float Life : {-5.0f, 1e20f})
    {
        // A negative life is kept as -5 and never retires; 1e20 does not fit an int and is stored
        // as 2147483647, so 100000 ticks later both particles still live.
        WritePart("forever.part", {{"Particle Life", ConstantValue(Life)}});
        KaCParticleEngine &System = Load("forever");
        System.Draw();
        Now += 100000;
        System.Draw();
        EXPECT_TRUE(System.GetParticles()[0].Alive) << Life;
        EXPECT_EQ(Life < 0 ? -5 : 2147483647, System.GetParticles()[0].Life);
    }
}

TEST_F(KaCParticleEngineTest, AFileCutShortKeepsTheValuesItHasNotReached)
{
    // Up to "Particle texture": no life, velocity, interval, choices or flags.
    WritePart("short.part", {{"Emitter Draw Mode", "1"}}, 16);
    // Values past the cut keep what the system held before: creation time 10 and every flag false,
    // while draw mode 1 was read.
    KaCParticleEngine &System = Load("short");
    EXPECT_EQ(1, System.GetEmitterDrawMode());
    EXPECT_EQ(10, System.GetEmitterCreationTime());
    EXPECT_FALSE(System.GetParticleApplyGravity());
    EXPECT_FALSE(System.GetParticleAlignVelocity());
    EXPECT_FALSE(System.GetParticleDecreaseOnLife());
    for (int Axis = 0; Axis < 3; ++Axis)
        EXPECT_FALSE(System.GetFlip(Axis));

    WritePart("stopped.part", {}, 4);
    // Cut after four entries, the file never reaches the draw mode, which stays 0.
    KaCParticleEngine &Stopped = Load("stopped");
    EXPECT_EQ(0, Stopped.GetEmitterDrawMode()) << "a draw mode before any read";
}

TEST_F(KaCParticleEngineTest, AReloadReadsTheFileAgainButKeepsThePoolAndItsMaximum)
{
    KaCParticleEngine &System = Load();
    System.Draw();
    KaCMeshParticleEngine *Renderer = System.GetRenderer();
    // Registered is taken after the first load, so any clone a reload made or dropped would change
    // the count.
    const size_t Registered = Entities->GetNumberObject();
    // Reload ignores both a smaller and a larger maximum, keeping the pool and the maximum at 20,
    // while it reads texture and emitter type again.
    for (const char *Max : {"5", "40"})
    {
        WritePart("fountain.part", {{"Emitter Max Particle", Max}, {"Particle texture", "wall"},
                                    {"Emitter Type", "3"}});
        ASSERT_TRUE(System.Reload());
        EXPECT_EQ(20u, System.GetParticles().size()) << Max;
        EXPECT_EQ(20, System.GetEmitterMaxParticle()) << Max;
        EXPECT_EQ(3, System.GetEmitterType());
        EXPECT_EQ("wall", Renderer->GetTextureName());
        EXPECT_EQ(Renderer->GetId(), System.GetEmitter()->GetMeshId()) << "the emitter's file names no mesh";
        EXPECT_EQ(&System.GetParticles(), Renderer->ParticleList);
        EXPECT_EQ(Registered, Entities->GetNumberObject()) << "no clone made or lost";
        EXPECT_TRUE(System.GetParticles()[0].Alive) << "live particles go on";
    }
}

TEST_F(KaCParticleEngineTest, TypeFiveLogsEverySpawnPoint)
{
    // Type 5 with a rate of 3 and both parameters constant spawns three particles at one point,
    // each logging the same line.
    WritePart("knot.part", {{"Emitter Type", "5"}, {"Emitter Particle Rate", ConstantValue(3)},
                            {"Emitter Param_0", ConstantValue(0)}, {"Emitter Param_1", ConstantValue(1)}});
    KaCParticleEngine &System = Load("knot");
    System.Draw();
    EXPECT_EQ(3, System.GetNumberParticleActif());
    int Lines = 0;
    for (const std::string &Line : LogLines())
        Lines += Line == "ALAPHA:0 RADIUS:1 Value:X:8 Y:0 Z:0" ? 1 : 0;
    EXPECT_EQ(3, Lines);
}

// A system whose file the first time is fine and then loses its emitter's file: the
// reload fails, and the next updates run on what was loaded.
TEST_F(KaCParticleEngineTest, AFailedReloadLeavesTheSystemRunning)
{
    KaCParticleEngine &System = Load();
    // The file now names an emitter entity that does not exist.
    WritePart("fountain.part", {{"Emitter Entity", "gone"}});
    EXPECT_THROW(System.Reload(), KaCExpFileNotFound);
    // The failed reload left the first load's values, so 11 ticks on the first update creates one
    // particle.
    Now += 11;
    System.Draw();
    EXPECT_EQ(1, System.GetNumberParticleActif());
}

// A rate, life or size that is NaN or below 0 loads as it is, with one log line naming the
// file and saying what the system makes of it. A random value is judged by the limits it
// is drawn between, the others by their starting value.
TEST_F(KaCParticleEngineTest, ANaNOrNegativeRateLifeOrSizeLoadsWithALineNamingTheFile)
{
    // Random builds a value block that draws between Min and Max, with Constant 0 and Random 1;
    // Init is the starting value, which is not judged for such a value.
    const auto Random = [](const char *Init, const char *Min, const char *Max) {
        return std::string("<Init>") + Init + "<#Init><Max>" + Max + "<#Max><Min>" + Min +
               "<#Min><Constant>0<#Constant><Random>1<#Random><Progress>0<#Progress><Progress Value>0<#Progress "
               "Value><Progress Time>1<#Progress Time><Restart on Max>0<#Restart on Max><Restart on Min>0<#Restart "
               "on Min>";
    };
    // A constant NaN, written out and logged as nan.
    const std::string NaN = ConstantValue(std::nanf(""));
    struct Case
    {
        std::map<std::string, std::string> Changes;
        std::vector<std::string> Lines;
    };
    const Case Cases[] = {
        {{{"Emitter Particle Rate", ConstantValue(-1)}},
         {"Emitter Particle Rate -1 in %: no particle is created at such a rate"}},
        {{{"Emitter Particle Rate", NaN}}, {"Emitter Particle Rate nan in %: no particle is created at such a rate"}},
        {{{"Particle Life", ConstantValue(-5)}}, {"Particle Life -5 in %: a particle given such a life never dies"}},
        {{{"Particle Life", NaN}}, {"Particle Life nan in %: a particle given such a life lives 0 ticks"}},
        {{{"Particle Life", Random("50", "-3", "40")}},
         {"Particle Life -3 in %: a particle given such a life never dies"}},
        {{{"Particle Size", ConstantValue(-2)}},
         {"Particle Size -2 in %: a quad (draw mode 0) shows only while its size is above 0"}},
        {{{"Particle Size", NaN}, {"Particle Life", ConstantValue(-1)}},
         {"Particle Size nan in %: a quad (draw mode 0) shows only while its size is above 0",
          "Particle Life -1 in %: a particle given such a life never dies"}},
        // A random value never keeps its starting value; 0 is a value like any other.
        {{{"Particle Size", Random("-1", "1", "2")}, {"Emitter Particle Rate", ConstantValue(0)}}, {}},
    };
    int Number = 0;
    for (const Case &c : Cases)
    {
        // Each case gets a file name of its own; since the lines name the file, they are new and
        // are not filtered out as already present in Before.
        const std::string Name = "values" + std::to_string(++Number);
        WritePart(Name + ".part", c.Changes);
        const std::vector<std::string> Before = LogLines();
        KaCParticleEngine &System = Load(Name);
        std::vector<std::string> Added;
        for (const std::string &Line : LogLines())
            if (Line.rfind("KaCParticleEngine::", 0) == 0 && !Contains(Before, Line))
                Added.push_back(Line);
        std::vector<std::string> Expected;
        for (std::string Line : c.Lines)
            Expected.push_back("KaCParticleEngine::" + Line.replace(Line.find('%'), 1, System.GetFilePath()));
        // Both lists are sorted because the lines for two values in one file may come in either
        // order.
        std::sort(Added.begin(), Added.end());
        std::sort(Expected.begin(), Expected.end());
        EXPECT_EQ(Added, Expected) << Name;
    }
    // The values stay as read: a negative rate still makes nothing.
    KaCParticleEngine &Still = Load("values1");
    Still.Draw();
    EXPECT_EQ(0, Still.GetNumberParticleActif());
}
