// The entity frame without drawing: 1,000 registered entities spread over the eleven
// layers, every one moving, a tenth of them pushed by a force each frame; one frame is the
// physics step over the whole registry plus the layer pass's filing of the active ones,
// with the heap allocations one frame makes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "kacbenchengine.h"
#include "manager/kacmanagerid.h"
#include "manager/kacmanagerphysics.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerentity.h"
#include "support/allocationcount.h"

namespace
{
const int EntityCount = 1000;

// One clock unit (10 ms) a read.
int Ticks = 0;
int Clock() { return ++Ticks; }

struct Scene
{
    KaCManagerId Ids;
    KaCManagerEntity Entities;
    KaCManagerPhysics Physics;
    std::vector<std::unique_ptr<KaCEntity>> Owned;

    Scene()
    {
        PrepareSharedData();
        // The id manager names the entities as they are filed; the frame needs none, and
        // the slot stays as the other benchmarks of the program left it.
        Ids.Init();
        KaCManager *const OtherIds = ManagerTable[MANAGER_ID];
        ManagerTable[MANAGER_ID] = &Ids;
        Entities.Init();
        ManagerTable[MANAGER_ENTITY] = &Entities;
        Physics.SetClock(Clock);
        Physics.Init();
        for (int i = 0; i < EntityCount; ++i)
        {
            Owned.emplace_back(new KaCEntity());
            KaCEntity &Entity = *Owned.back();
            Entity.SetName("Entity" + std::to_string(i));
            Entity.SetVelocity(KaCVec3D(0.01f * i, 0.0f, -1.0f));
            Entity.SetRotationVelocity(KaCVec3D(0.0f, 1.0f, 0.0f));
            Entity.Target = KaCVec3D(1.0f, 0.0f, 0.0f);
            Entity.SetLayer(i % KaCEntity::LayerCount);
            Entity.SetActif(i % 7 != 0);
            Entities.Add(&Entity);
        }
        ManagerTable[MANAGER_ID] = OtherIds;
    }
    ~Scene() { ManagerTable[MANAGER_ENTITY] = nullptr; }
};

void BM_EntitiesPerFrame(benchmark::State &state)
{
    static Scene S;
    long Frames = 0;
    // One warm frame gives the layer lists their room.
    S.Physics.Apply();
    S.Entities.SortLayers();
    const long Before = AllocationCount;
    for (auto _ : state)
    {
        for (int i = Frames % 10; i < EntityCount; i += 10)
            S.Owned[i]->AddForce(KaCVec3D(1.0f, 0.0f, 0.0f));
        S.Physics.Apply();
        S.Entities.SortLayers();
        ++Frames;
    }
    const long Allocations = AllocationCount - Before;
    state.counters["entities"] = static_cast<double>(S.Entities.GetNumberObject());
    state.counters["allocations/frame"] = static_cast<double>(Allocations) / static_cast<double>(Frames);
}
BENCHMARK(BM_EntitiesPerFrame)->Unit(benchmark::kMicrosecond);
}
