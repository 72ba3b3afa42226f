// Load speed of the model readers: a 100,000-triangle 3DS, MD2 and ASE model, written
// once into a temporary folder, loaded through LoadModel; reports MB/s of file read
// and triangles/s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kacbenchfolder.h"
#include "../tests/loader/kacmodelfixture.h"

using namespace kafixture;

namespace
{
const int Triangles = 100000;
// A grid of Columns x Rows cells, two triangles a cell, with one texture coordinate
// a vertex, as an exporter writes a smooth surface.
const int Columns = 250;
const int Rows = 200;

BenchFolder &Folder()
{
    static BenchFolder folder;
    return folder;
}

int GridVertex(int Column, int Row, int Width)
{
    return Row * (Width + 1) + Column;
}

// Triangles of a Width x Height grid, cell by cell, wrapping until Count.
template <typename Face> std::vector<Face> GridFaces(int Width, int Height, int Count)
{
    std::vector<Face> faces;
    for (int t = 0; static_cast<int>(faces.size()) < Count; ++t)
    {
        const int cell = (t / 2) % (Width * Height);
        const int c = cell % Width;
        const int r = cell / Width;
        const int a = GridVertex(c, r, Width), b = GridVertex(c + 1, r, Width);
        const int d = GridVertex(c, r + 1, Width), e = GridVertex(c + 1, r + 1, Width);
        if (t % 2 == 0)
            faces.push_back({static_cast<typename Face::value_type>(a), static_cast<typename Face::value_type>(b),
                             static_cast<typename Face::value_type>(e)});
        else
            faces.push_back({static_cast<typename Face::value_type>(a), static_cast<typename Face::value_type>(e),
                             static_cast<typename Face::value_type>(d)});
    }
    return faces;
}

void GridVertices(int Width, int Height, std::vector<Vec3> &Positions, std::vector<Vec2> &TexCoords)
{
    for (int r = 0; r <= Height; ++r)
        for (int c = 0; c <= Width; ++c)
        {
            Positions.push_back({static_cast<float>(c), static_cast<float>(r), 0.1f * ((c * 7 + r * 3) % 11)});
            TexCoords.push_back({static_cast<float>(c) / Width, static_cast<float>(r) / Height});
        }
}

// 3DS counts are 16-bit: four objects of 25,000 triangles.
std::string Make3DSModel()
{
    std::vector<Mesh3DS> meshes(4);
    for (Mesh3DS &mesh : meshes)
    {
        GridVertices(Columns, Rows / 8, mesh.Vertices, mesh.TexCoords);
        mesh.Faces = GridFaces<std::array<uint16_t, 3>>(Columns, Rows / 8, Triangles / 4);
        mesh.MaterialGroups = {"Hull"};
    }
    return Make3DS(meshes);
}

// MD2 indices are signed 16-bit: a 180 x 180 grid, its triangles repeated to 100,000.
std::string MakeMD2Model()
{
    const int side = 180;
    std::vector<Vec3> positions;
    std::vector<Vec2> texCoords;
    GridVertices(side, side, positions, texCoords);
    ModelMD2 model;
    for (const Vec2 &t : texCoords)
        model.TexCoords.push_back({static_cast<int16_t>(t.u * 255), static_cast<int16_t>(t.v * 255)});
    for (const std::array<int, 3> &f : GridFaces<std::array<int, 3>>(side, side, Triangles))
        model.Triangles.push_back({static_cast<int16_t>(f[0]), static_cast<int16_t>(f[1]), static_cast<int16_t>(f[2]),
                                   static_cast<int16_t>(f[0]), static_cast<int16_t>(f[1]),
                                   static_cast<int16_t>(f[2])});
    for (int f = 0; f < 6; ++f)
    {
        FrameMD2 frame;
        frame.Scale = {1.4f, 1.4f, 1.0f};
        for (const Vec3 &p : positions)
            frame.Vertices.push_back({static_cast<uint8_t>(p.x), static_cast<uint8_t>(p.y),
                                      static_cast<uint8_t>(p.z * 10)});
        model.Frames.push_back(frame);
    }
    return MakeMD2(model);
}

std::string MakeASEModel()
{
    ObjectASE object;
    GridVertices(Columns, Rows, object.Vertices, object.TexVertices);
    object.Faces = GridFaces<std::array<int, 3>>(Columns, Rows, Triangles);
    object.TexFaces = object.Faces;
    return MakeASE({{"Hull", 1, 1}}, {object});
}

void LoadModelFile(benchmark::State &State, const std::string &Name, std::string (*Make)())
{
    const std::string bytes = Make();
    const std::string path = Folder().Write(Name, bytes);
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
