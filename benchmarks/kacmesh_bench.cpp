// Frame rate of mesh drawing on Xvfb + Mesa in one SDL 1.2 window: a bare clear and swap,
// and the same frame with 100 copies of a 1,000-triangle 3DS model drawn through the mesh
// manager (client arrays, one array draw a copy, its material applied each time). Each
// reports frames per second ("fps").
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/kacmessagetable.h"
#include "common/kacshareddata.h"
#include "kacbenchfolder.h"
#include "manager/kacmanagerid.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagermaterial.h"
#include "manager/managerobject/kacmanagermesh.h"
#include "manager/managerobject/kacmanagerobjectpath.h"
#include "manager/managerobject/kacmanagertexture.h"
#include "support/glwindow.h"
#include "support/modelfile.h"

using namespace kafixture;

namespace
{
// Width and Height set both the window and the viewport. 640 x 480 is 4:3, the same ratio as the
// 120 x 90 orthographic view.
const int Width = 640;
const int Height = 480;
const int Copies = 100;
// This matches the grid built below: 25 x 20 cells at two triangles each is 1,000.
const int Triangles = 1000;

// A 25 x 20 grid of cells, two triangles a cell, in one object with one material.
std::string GridModel()
{
    Mesh3DS Mesh;
    Mesh.Name = "Grid";
    // The vertex grid is 26 x 21 = 546 points, spanning x from -5 to 5 and y from -4 to 4. Its z
    // steps through 0, 0.1 and 0.2, so the surface is not flat.
    const int Columns = 25, Rows = 20;
    for (int r = 0; r <= Rows; ++r)
        for (int c = 0; c <= Columns; ++c)
        {
            Mesh.Vertices.push_back({c * 0.4f - 5.0f, r * 0.4f - 4.0f, 0.1f * ((c + r) % 3)});
            Mesh.TexCoords.push_back({c / float(Columns), r / float(Rows)});
        }
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
        {
            // For cell r, c, a and b lie on row r and d and e on row r + 1. At r = 0, c = 0 this
            // gives faces (0, 1, 27) and (0, 27, 26), and the last cell reaches index 545.
            const uint16_t a = uint16_t(r * (Columns + 1) + c), b = uint16_t(a + 1);
            const uint16_t d = uint16_t(a + Columns + 1), e = uint16_t(d + 1);
            Mesh.Faces.push_back({a, b, e});
            Mesh.Faces.push_back({a, e, d});
        }
    // The group name matches the object name inside Material() and the MGRID.KaMa file that the
    // scene writes.
    Mesh.MaterialGroups = {"MGRID"};
    return Make3DS({Mesh});
}

std::string Material()
{
    // Each key is written as <Key>value<#Key> on its own line. Only texture unit 1 names a file
    // (grid.tga), and all four Color components are 1.
    std::string Text = "<Object name>MGRID<#Object name>\n<Object type>105<#Object type>\n";
    const char *const Keys[][2] = {
        {"Polygon Draw Front", "1"}, {"Polygon Front Mode", "6914"}, {"Polygon Draw Back", "1"},
        {"Polygon Back Mode", "6914"}, {"Shininess", "0"}, {"Color", "<X>1<#X><Y>1<#Y><Z>1<#Z><W>1<#W>"}};
    for (const auto &Key : Keys)
        Text += std::string("<") + Key[0] + ">" + Key[1] + "<#" + Key[0] + ">\n";
    for (const char *State : {"Ambiant", "Diffuse", "Specular", "Emissive"})
        Text += std::string("<") + State + " State>0<#" + State + " State>\n<" + State +
                "><X>0<#X><Y>0<#Y><Z>0<#Z><W>0<#W><#" + State + ">\n";
    const char *const Blend[][2] = {{"Blending", "0"}, {"Blending Equation State", "0"},
                                    {"Blending Source", "GL_ONE"}, {"Blending Destination", "GL_ZERO"},
                                    {"Blending Equation", "GL_FUNC_ADD"}, {"Alpha", "0"},
                                    {"Alpha Function State", "0"}, {"Alpha Function", "GL_ALWAYS"},
                                    {"Alpha Param", "0"}, {"Video", "NONE"}};
    for (const auto &Key : Blend)
        Text += std::string("<") + Key[0] + ">" + Key[1] + "<#" + Key[0] + ">\n";
    for (int Unit = 1; Unit <= 4; ++Unit)
    {
        const std::string Name = "Texture Unit" + std::to_string(Unit);
        Text += "<" + Name + ">" + (Unit == 1 ? "grid.tga" : "NONE") + "<#" + Name + ">\n";
        Text += "<" + Name + " Cube Map>0<#" + Name + " Cube Map>\n";
        for (const char *Suffix : {" Position", " Position Speed", " Rotation", " Rotation Speed"})
            Text += "<" + Name + Suffix + "><X>0<#X><Y>0<#Y><#" + Name + Suffix + ">\n";
    }
    return Text + "<GlShader>NONE<#GlShader>\n";
}

std::string GridTexture()
{
    // Eighteen leading bytes are followed by 64 three-byte entries that alternate between two
    // values, 210 bytes in all.
    std::string File = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 8, 0, 24, 0};
    for (int i = 0; i < 64; ++i)
        File += (i % 2) ? std::string("\x40\xa0\xe0", 3) : std::string("\xe0\x60\x20", 3);
    return File;
}

// The managers a mesh draw reaches, in their slots, with the model loaded once.
struct MeshScene
{
    const TempDir &Folder = BenchFolder();
    std::unique_ptr<KaCManagerId> Ids;
    std::unique_ptr<KaCManagerObjectPath> Paths;
    std::unique_ptr<KaCManagerTexture> Textures;
    std::unique_ptr<KaCManagerMaterial> Materials;
    std::unique_ptr<KaCManagerMesh> Meshes;
    Kalvadan::KaId Model = -1;
    bool Ready = false;

    MeshScene()
    {
        // Without a window the constructor stops here and Ready stays false, which both benchmarks
        // turn into a skipped run.
        if (TestGLWindow(Width, Height) == nullptr)
            return;
        if (SharedData == nullptr)
            SharedData = KaCSharedData::CreateSingleton();
        if (MessageTable == nullptr)
        {
            MessageTable = new KaCMessageTable();
            MessageTable->Fill();
        }
        // Root is the folder of the written model. The model is then moved into a 3ds subfolder,
        // while the material and texture files stay at the root.
        const std::string Root = std::filesystem::path(Folder.Write("grid.3ds", GridModel())).parent_path();
        std::filesystem::create_directories(Root + "/3ds");
        std::filesystem::rename(Root + "/grid.3ds", Root + "/3ds/grid.3ds");
        Folder.Write("MGRID.KaMa", Material());
        Folder.Write("grid.tga", GridTexture());
        // The id manager takes its slot before any search path is added, and the texture, material
        // and mesh managers take theirs before Init. The unique_ptrs own the managers, while
        // ManagerTable holds raw pointers to them.
        Ids.reset(new KaCManagerId());
        Ids->Init();
        ManagerTable[MANAGER_ID] = Ids.get();
        Paths.reset(new KaCManagerObjectPath());
        ManagerTable[MANAGER_OBJECTPATH] = Paths.get();
        Paths->AddObjectPath(Kalvadan::KAOBJECT_RESSOURCE_TEXTURE, Root + "/", "tga");
        Paths->AddObjectPath(Kalvadan::KAOBJECT_RESSOURCE_MATERIAL, Root + "/", "KaMa");
        Paths->AddObjectPath(Kalvadan::KAOBJECT_3D_MESH, Root + "/", "3ds");
        Textures.reset(new KaCManagerTexture());
        ManagerTable[MANAGER_TEXTURE] = Textures.get();
        Textures->Init();
        Materials.reset(new KaCManagerMaterial());
        ManagerTable[MANAGER_MATERIAL] = Materials.get();
        Materials->Init();
        Meshes.reset(new KaCManagerMesh());
        ManagerTable[MANAGER_MESH] = Meshes.get();
        Meshes->Init();
        Model = Meshes->Load("grid.3ds");
        // Ready is set only when Load returned an id other than -1.
        Ready = Model != -1;
    }
};

MeshScene &Scene()
{
    // A function-local static, so the window, files and managers are made once on first call and
    // shared by both benchmarks.
    static MeshScene scene;
    return scene;
}

void StartFrame()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ViewOfTheCopies()
{
    glViewport(0, 0, Width, Height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The copies form a 10 x 10 grid spaced 11 apart in x and 9 in y. Each model is 10 x 8 units,
    // so copy 0 spans x -55 to -45 and the top row spans y 37 to 45: every copy fits inside this
    // box.
    glOrtho(-60.0, 60.0, -45.0, 45.0, -100.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
}

void BM_ClearAndSwap(benchmark::State &State)
{
    // This benchmark needs no model but still skips when the model failed, so both benchmarks run
    // or neither does.
    if (!Scene().Ready)
    {
        State.SkipWithError("no OpenGL window or no model");
        return;
    }
    for (auto _ : State)
    {
        StartFrame();
        SDL_GL_SwapBuffers();
    }
    // With UseRealTime the rate divides by wall-clock time, so fps includes the time spent inside
    // the buffer swap.
    State.counters["fps"] = benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
}

void BM_HundredModels(benchmark::State &State)
{
    MeshScene &Current = Scene();
    if (!Current.Ready)
    {
        State.SkipWithError("no OpenGL window or no model");
        return;
    }
    ViewOfTheCopies();
    for (auto _ : State)
    {
        StartFrame();
        // This is reset every frame, so the triangles counter read after the loop holds only the
        // last frame's count.
        SharedData->FacesDrawn = 0;
        for (int Copy = 0; Copy < Copies; ++Copy)
        {
            // Push and pop keep each copy's translation from adding onto the next copy's.
            glPushMatrix();
            glTranslatef(-50.0f + 11.0f * (Copy % 10), -40.0f + 9.0f * (Copy / 10), 0.0f);
            Current.Meshes->DrawObject(Current.Model);
            glPopMatrix();
        }
        SDL_GL_SwapBuffers();
    }
    State.counters["fps"] = benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
    State.counters["triangles"] = SharedData->FacesDrawn;
}
}

// MinTime(3.0) keeps each run going for at least three seconds of measured real time.
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_HundredModels)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
