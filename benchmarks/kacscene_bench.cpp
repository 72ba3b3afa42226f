// The camera-driven scene per frame and at load: 1,000 action areas tested against the
// camera (outside them all, and inside them all with nothing to send), with the heap
// allocations one frame makes, and the grid map's load with its twelve thousand log
// lines written to a real file, beside the same lines written with a flush each.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "kacbenchengine.h"
#include "kacbenchfolder.h"
#include "manager/kacmanagerid.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanageractionarea.h"
#include "manager/managerobject/kacmanagerobjectpath.h"
#include "object/object3d/kacmap.h"
#include "support/allocationcount.h"

namespace
{
const int AreaCount = 1000;

// The blackboard, the name table, an id manager and an object path manager that finds
// action areas in the bench folder, once for the program.
void PrepareEngine()
{
    PrepareSharedData();
    if (ManagerTable[MANAGER_ID] == nullptr)
    {
        KaCManagerId *Ids = new KaCManagerId();
        Ids->Init();
        ManagerTable[MANAGER_ID] = Ids;
        KaCManagerObjectPath *Paths = new KaCManagerObjectPath();
        Paths->AddObjectPath(Kalvadan::KAOBJECT_3D_ACTION_AREA, BenchFolder().GetPath().string() + "/", "AcAr");
        ManagerTable[MANAGER_OBJECTPATH] = Paths;
    }
}

// 1,000 areas of size 10 spread along x, 30 apart, that send nothing.
KaCManagerActionArea &Areas()
{
    static KaCManagerActionArea *Manager = nullptr;
    if (Manager != nullptr)
        return *Manager;
    PrepareEngine();
    Manager = KaCManagerActionArea::CreateSingleton();
    Manager->Init();
    const std::string Quiet = "<IDMessage>NO_MESSAGE<#IDMessage><Number Param>0<#Number Param>";
    for (int i = 0; i < AreaCount; ++i)
    {
        const std::string Name = "Area" + std::to_string(i) + ".AcAr";
        BenchFolder().Write(Name, "<Object name>Area<#Object name>\n<Object type>335<#Object type>\n"
                             "<Position><X>" + std::to_string(30 * i) + "<#X><Y>0<#Y><Z>0<#Z><#Position>\n"
                             "<Size>10<#Size>\n<Enter Area Message>" + Quiet + "<#Enter Area Message>\n"
                             "<Inside Area Message>" + Quiet + "<#Inside Area Message>\n"
                             "<Leave Area Message>" + Quiet + "<#Leave Area Message>\n");
        Manager->Load(Name);
    }
    return *Manager;
}

// Arg 0: the camera outside every area; arg 1: inside one, arg 2: one frame in, one out.
void BM_ActionAreasPerFrame(benchmark::State &state)
{
    KaCManagerActionArea &Manager = Areas();
    KaCVec3D Camera(15.0f, 500.0f, 0.0f);
    const KaCVec3D In(30.0f * 7, 0.0f, 0.0f);
    const KaCVec3D Out(15.0f, 500.0f, 0.0f);
    SharedData->CameraPosition = &Camera;
    long Frames = 0;
    const long Before = AllocationCount;
    for (auto _ : state)
    {
        Camera = state.range(0) == 0 ? Out : state.range(0) == 1 ? In : (Frames % 2 == 0 ? In : Out);
        Manager.Draw();
        ++Frames;
    }
    const long Allocations = AllocationCount - Before;
    SharedData->CameraPosition = nullptr;
    state.counters["areas"] = static_cast<double>(Manager.GetNumberObject());
    state.counters["allocations/frame"] = static_cast<double>(Allocations) / static_cast<double>(Frames);
}
BENCHMARK(BM_ActionAreasPerFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The log goes to a real file, emptied before each load.
void BM_MapLoad(benchmark::State &state)
{
    PrepareEngine();
    const std::string LogFile = BenchFolder().Write("Map.log", "");
    KaCMap Map;
    for (auto _ : state)
    {
        state.PauseTiming();
        SharedData->Log.close();
        SharedData->Log.open(LogFile, std::ios::trunc);
        state.ResumeTiming();
        Map.LoadFile("");
    }
    SharedData->Log.close();
    SharedData->Log.open("/dev/null");
    state.counters["faces"] = static_cast<double>(Map.GetFaces().size());
}
BENCHMARK(BM_MapLoad)->Unit(benchmark::kMillisecond);

// What the same 12,352 lines cost when each one is flushed, as a line ended by endl is.
void BM_MapLogFlushedPerLine(benchmark::State &state)
{
    const std::string LogFile = BenchFolder().Write("Flushed.log", "");
    for (auto _ : state)
    {
        std::ofstream Log(LogFile, std::ios::trunc);
        for (int a = 0; a < 64; ++a)
        {
            for (int s = 0; s < 64; ++s)
                for (const char *Label : {" Start Indice:", " End Indice:", " Number Indice:"})
                    Log << "Area :" << a << " SubArea:" << s << Label << 0 << std::endl;
            Log << "Number face visible :" << 0 << " When in area :" << a << std::endl;
        }
    }
}
BENCHMARK(BM_MapLogFlushedPerLine)->Unit(benchmark::kMillisecond);
}
