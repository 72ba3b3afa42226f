// Particle systems without drawing. The endurance run: 10,000 frames (100 s of engine
// clock, one 10 ms tick a frame) of a system that keeps 1,000 particles alive, a frame
// being the physics step that moves the clones and the system's update that retires and
// bursts; it reports the heap allocations and the resident-size growth after the first
// second, which must stay 0. The load: a system of 16,384 particles and one whose maximum
// is capped to 65,536, timed per particle, so naming and registering the clones shows
// whether it grows faster than the pool. The steady state: systems of 1,000, 10,000 and
// 65,536 particles living 100 ticks, a hundredth of the pool made every tick, so each
// frame retires and revives as many as it makes; timed per live particle and frame, the
// system's update alone and with the physics step.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "common/kaobjecttype.h"
#include "kacbenchengine.h"
#include "kacbenchfolder.h"
#include "manager/kacmanagerid.h"
#include "manager/kacmanagerphysics.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerentity.h"
#include "manager/managerobject/kacmanagerobjectpath.h"
#include "object/object3d/kacparticleengine.h"
#include "support/allocationcount.h"
#include "support/particlefile.h"

namespace
{
const int EnduranceFrames = 10000;
const int FramesPerSecond = 100;
const int SteadySizes[] = {1000, 10000, 65536};
const int SteadyLife = 100;

int Ticks = 0;
int Clock() { return Ticks; }

long ResidentKiB()
{
    long Pages = 0, Resident = 0;
    std::ifstream("/proc/self/statm") >> Pages >> Resident;
    return Resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The managers a system reaches while it loads, updates and goes: ids, search paths for
// its files in the bench folder, entities and physics. They take their slots for one
// benchmark and give them back, as the other benchmarks of the program leave them.
struct ParticleScene
{
    KaCManagerId Ids;
    KaCManagerObjectPath Paths;
    KaCManagerEntity Entities;
    KaCManagerPhysics Physics;

    ParticleScene()
    {
        PrepareSharedData();
        BenchFolder().Write("particle.ent", ParticleEntText("Particle", "<X>0<#X><Y>0<#Y><Z>0<#Z>"));
        BenchFolder().Write("emitter.ent", ParticleEntText("Emitter", "<X>10<#X><Y>0<#Y><Z>0<#Z>"));
        // Ten a tick living 100 ticks: 1,000 alive from the first second on.
        BenchFolder().Write("endurance.part", PartText(ParticleKeys(), {{"Emitter Max Particle", "1000"},
                                                                         {"Emitter Particle Rate", ConstantValue(10)},
                                                                         {"Particle Life", ConstantValue(100)},
                                                                         {"Emitter Creation Time", "0"}}));
        BenchFolder().Write("pool16384.part", PartText(ParticleKeys(), {{"Emitter Max Particle", "16384"}}));
        for (const int Size : SteadySizes)
            BenchFolder().Write("steady" + std::to_string(Size) + ".part",
                                PartText(ParticleKeys(), {{"Emitter Max Particle", std::to_string(Size)},
                                                          {"Emitter Particle Rate", ConstantValue(Size / 100.0f)},
                                                          {"Particle Life", ConstantValue(SteadyLife)},
                                                          {"Emitter Creation Time", "0"}}));
        BenchFolder().Write("capped.part", PartText(ParticleKeys(), {{"Emitter Max Particle", "2000000000"}}));
        Ids.Init();
        Entities.Init();
        Physics.SetClock(Clock);
        Physics.Init();
    }

    // Once the id manager is in its slot: the search paths are registered objects.
    void AddPaths()
    {
        if (Paths.GetNumberObject() != 0)
            return;
        const std::string Root = BenchFolder().GetPath().string() + "/";
        Paths.AddObjectPath(Kalvadan::KAOBJECT_3D_ENTITY, Root, "ent");
        Paths.AddObjectPath(Kalvadan::KAOBJECT_3D_PARTICLE_ENGINE, Root, "part");
    }
};

class SlotsInUse
{
public:
    explicit SlotsInUse(ParticleScene &Scene)
    {
        Install(MANAGER_ID, &Scene.Ids, 0);
        Install(MANAGER_OBJECTPATH, &Scene.Paths, 1);
        Install(MANAGER_ENTITY, &Scene.Entities, 2);
        Scene.AddPaths();
    }
    ~SlotsInUse()
    {
        for (const Saved &Slot : Slots)
            ManagerTable[Slot.Slot] = Slot.Manager;
    }

private:
    struct Saved
    {
        KaManagerSlot Slot;
        KaCManager *Manager;
    };
    void Install(KaManagerSlot Slot, KaCManager *Manager, int i)
    {
        Slots[i] = {Slot, ManagerTable[Slot]};
        ManagerTable[Slot] = Manager;
    }
    Saved Slots[3];
};

ParticleScene &Scene()
{
    static ParticleScene S;
    return S;
}

std::unique_ptr<KaCParticleEngine> LoadSystem(const std::string &Name)
{
    std::unique_ptr<KaCParticleEngine> System(new KaCParticleEngine());
    System->SetClock(Clock);
    System->LoadFile(Name);
    return System;
}

void BM_ParticleEndurance(benchmark::State &state)
{
    ParticleScene &S = Scene();
    const SlotsInUse Slots(S);
    std::unique_ptr<KaCParticleEngine> System = LoadSystem("endurance");
    long Frames = 0;
    long LateAllocations = 0;
    long ResidentAtOneSecond = 0;
    for (auto _ : state)
    {
        // Only the frame's own allocations: the benchmark library's count elsewhere.
        const long Before = AllocationCount;
        ++Ticks;
        S.Physics.Apply();
        System->Draw();
        if (++Frames > FramesPerSecond)
            LateAllocations += AllocationCount - Before;
        else if (Frames == FramesPerSecond)
            ResidentAtOneSecond = ResidentKiB();
    }
    state.counters["frames"] = static_cast<double>(Frames);
    state.counters["live"] = System->GetNumberParticleActif();
    state.counters["allocs after 1 s"] = static_cast<double>(LateAllocations);
    state.counters["RSS growth KiB"] = static_cast<double>(ResidentKiB() - ResidentAtOneSecond);
    System.reset();
}
BENCHMARK(BM_ParticleEndurance)->Iterations(EnduranceFrames)->Unit(benchmark::kMicrosecond);

// Arg 0: 16,384 particles; arg 1: a maximum of 2,000,000,000 capped to 65,536.
void BM_ParticleLoad(benchmark::State &state)
{
    ParticleScene &S = Scene();
    const SlotsInUse Slots(S);
    const std::string Name = state.range(0) == 0 ? "pool16384" : "capped";
    size_t Particles = 0;
    for (auto _ : state)
    {
        std::unique_ptr<KaCParticleEngine> System = LoadSystem(Name);
        Particles = System->GetParticles().size();
        state.PauseTiming();
        System.reset();
        state.ResumeTiming();
    }
    state.counters["particles"] = static_cast<double>(Particles);
    state.counters["per particle"] = benchmark::Counter(static_cast<double>(Particles) * state.iterations(),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParticleLoad)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// Args: the pool size, and 1 to run the physics step in each frame as well as the
// system's update (retirements and creations). Two lives run before the timing, so every
// frame timed retires and creates a hundredth of the pool. The physics step walks every
// registered entity, the clones included, and is timed apart so that the update's own
// growth shows.
void BM_ParticleSteady(benchmark::State &state)
{
    ParticleScene &S = Scene();
    const SlotsInUse Slots(S);
    std::unique_ptr<KaCParticleEngine> System = LoadSystem("steady" + std::to_string(state.range(0)));
    const bool WithPhysics = state.range(1) != 0;
    auto Frame = [&S, &System, WithPhysics] {
        ++Ticks;
        if (WithPhysics)
            S.Physics.Apply();
        System->Draw();
    };
    for (int i = 0; i < 2 * SteadyLife; ++i)
        Frame();
    long Live = 0;
    for (auto _ : state)
    {
        Frame();
        Live += System->GetNumberParticleActif();
    }
    state.counters["live"] = static_cast<double>(Live) / static_cast<double>(state.iterations());
    state.counters["per live particle"] =
        benchmark::Counter(static_cast<double>(Live), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    System.reset();
}
BENCHMARK(BM_ParticleSteady)
    ->ArgsProduct({{1000, 10000, 65536}, {0, 1}})
    ->ArgNames({"particles", "physics"})
    ->Unit(benchmark::kMillisecond);
}
