// Id manager under load: ten thousand objects asking for one name, and a million
// lookups by name among them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "common/kacshareddata.h"
#include "manager/kacmanagerid.h"
#include "object/kacobject.h"

namespace
{
const int ObjectCount = 10000;
const int LookupCount = 1000000;

void PrepareSharedData()
{
    if (SharedData == nullptr)
        SharedData = KaCSharedData::CreateSingleton();
    if (!SharedData->Log.is_open())
        SharedData->Log.open("/dev/null");
}

std::vector<std::unique_ptr<KaCObject>> MakeObjects(const std::string &name)
{
    std::vector<std::unique_ptr<KaCObject>> objects;
    for (int i = 0; i < ObjectCount; ++i)
    {
        objects.emplace_back(new KaCObject());
        objects.back()->SetName(name);
    }
    return objects;
}

// Every object after the first gets the next free number: X, X0, X1, ... X9998.
void BM_IdRecordUnderOneName(benchmark::State &state)
{
    PrepareSharedData();
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<std::unique_ptr<KaCObject>> objects = MakeObjects("X");
        std::unique_ptr<KaCManagerId> ids(new KaCManagerId());
        ids->Init();
        state.ResumeTiming();
        for (const std::unique_ptr<KaCObject> &object : objects)
            ids->RecordObject(object.get());
        state.PauseTiming();
        objects.clear();
        ids.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = ObjectCount;
}
BENCHMARK(BM_IdRecordUnderOneName)->Unit(benchmark::kMillisecond);

void BM_IdFindByName(benchmark::State &state)
{
    PrepareSharedData();
    std::vector<std::unique_ptr<KaCObject>> objects = MakeObjects("ship");
    KaCManagerId ids;
    ids.Init();
    for (const std::unique_ptr<KaCObject> &object : objects)
        ids.RecordObject(object.get());
    // Upper-case copies of the recorded names, plus a few that nothing bears.
    std::vector<std::string> names;
    for (const std::unique_ptr<KaCObject> &object : objects)
        names.push_back("SHIP" + object->GetName().substr(4));
    names.push_back("nobody");
    for (auto _ : state)
    {
        long found = 0;
        for (int i = 0; i < LookupCount; ++i)
            found += ids.GetObjectId(names[size_t(i) % names.size()], Kalvadan::KAOBJECT_BASIC) != -1;
        benchmark::DoNotOptimize(found);
    }
    objects.clear();
    state.counters["lookups"] = LookupCount;
}
BENCHMARK(BM_IdFindByName)->Unit(benchmark::kMillisecond);
}
