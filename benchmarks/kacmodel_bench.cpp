// Load speed of the model readers: a 100,000-triangle 3DS, MD2 and ASE model, written
// once into a temporary folder, loaded through LoadModel; reports MB/s of file read
// and triangles/s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kacbenchfiles.h"
#include "kacbenchfolder.h"

using namespace kabench;

namespace
{
void LoadModelFile(benchmark::State &State, const std::string &Name, std::string (*Make)())
{
    const std::string bytes = Make();
    const std::string path = BenchFolder().Write(Name, bytes);
    for (auto _ : State)
    {
        KaCModel *model = LoadModel(path);
        if (model->Meshes.empty())
            State.SkipWithError(model->Message.c_str());
        benchmark::DoNotOptimize(model->Meshes.data());
        FreeModel(model);
    }
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(bytes.size()));
    State.counters["triangles"] =
        benchmark::Counter(static_cast<double>(State.iterations()) * Triangles, benchmark::Counter::kIsRate);
    State.counters["file_MB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
}

void BM_KaCModelLoad3DS(benchmark::State &State)
{
    LoadModelFile(State, "ship.3ds", Make3DSModel);
}

void BM_KaCModelLoadMD2(benchmark::State &State)
{
    LoadModelFile(State, "ship.md2", MakeMD2Model);
}

void BM_KaCModelLoadASE(benchmark::State &State)
{
    LoadModelFile(State, "ship.ase", MakeASEModel);
}
} // namespace

BENCHMARK(BM_KaCModelLoad3DS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KaCModelLoadMD2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KaCModelLoadASE)->Unit(benchmark::kMillisecond);
