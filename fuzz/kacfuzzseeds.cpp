// Writes the seed corpus of the model fuzz targets: small well-formed 3DS, MD2 and
// ASE files into <folder>/3ds/, <folder>/md2/ and <folder>/ase/.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "loader/kacavifixture.h"
#include "loader/kacmodelfixture.h"

using namespace kafixture;

namespace
{
struct Seed
{
    const char *Folder;
    const char *Name;
    std::string Bytes;
};

Mesh3DS Quad(const std::string &Material)
{
    Mesh3DS mesh;
    mesh.Vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh.TexCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh.Faces = {{0, 1, 2}, {0, 2, 3}};
    mesh.MaterialGroups = {Material};
    return mesh;
}

ModelMD2 TriangleMD2(int Triangles)
{
    ModelMD2 model;
    model.TexCoords = {{0, 0}, {64, 0}, {0, 64}};
    for (int i = 0; i < Triangles; ++i)
        model.Triangles.push_back({0, 1, 2, 0, 1, 2});
    for (int f = 0; f < 6; ++f)
    {
        FrameMD2 frame;
        frame.Translate = {static_cast<float>(f), 0, 0};
        frame.Vertices = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
        model.Frames.push_back(frame);
    }
    return model;
}

ObjectASE QuadASE(int Material)
{
    ObjectASE object;
    object.MaterialRef = Material;
    object.Vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    object.TexVertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    object.Faces = {{0, 1, 2}, {0, 2, 3}};
    object.TexFaces = object.Faces;
    return object;
}

// Two frames of 3 x 2 pixels with the layout the caller chooses.
template <class Change>
std::string AviSeed(int Bits, bool TopDown, Change change)
{
    kaavifixture::AviContent content;
    content.Bits = Bits;
    content.TopDown = TopDown;
    content.Frames = {kaavifixture::Pattern(3, 2, 0), kaavifixture::Pattern(3, 2, 7)};
    change(content);
    return kaavifixture::MakeAvi(content);
}

std::vector<Seed> Seeds()
{
    Mesh3DS bare = Quad("Blue");
    bare.TexCoords.clear();
    bare.DirectMaterial = "Green";
    return {
        {"3ds", "box.3ds", Make3DS({Quad("Red")})},
        {"3ds", "two.3ds", Make3DS({Quad("Red"), bare}, false, true)},
        {"md2", "triangle.md2", MakeMD2(TriangleMD2(2))},
        {"md2", "empty.md2", MakeMD2(TriangleMD2(0))},
        {"ase", "quad.ase", MakeASE({{"Steel", 2, 4}, {"Hull", 1, 1}}, {QuadASE(1), QuadASE(0)})},
        {"ase", "bare.ase", "*MATERIAL_COUNT 1\n*MATERIAL 0 {\n*MATERIAL_NAME \"Bare\"\n}\n*GEOMOBJECT {\n"
                            "*MESH_NUMFACES 1\n*MESH_NUMTVERTEX 0\n*MESH_VERTEX 0 0 0 0\n*MESH_VERTEX 1 1 0 0\n"
                            "*MESH_VERTEX 2 0 1 0\n*MESH_FACE 0: A: 0 B: 1 C: 2\n*MESH_TFACE 0 0 1 2\n"
                            "*MATERIAL_REF 0\n}\n"},
        {"avi", "bottomup24.avi", AviSeed(24, false, [](kaavifixture::AviContent &) {})},
        {"avi", "topdown32.avi", AviSeed(32, true, [](kaavifixture::AviContent &s) { s.IndexAbsolute = true; })},
        {"avi", "palette8.avi", AviSeed(8, false, [](kaavifixture::AviContent &s) { s.Extras = true; })},
        {"avi", "records.avi", AviSeed(24, true, [](kaavifixture::AviContent &s) {
             s.RecordLists = true;
             s.Audio = true;
         })},
        {"avi", "noindex.avi", AviSeed(8, true, [](kaavifixture::AviContent &s) {
             s.Index = false;
             s.EmptyFrames = {1};
         })},
    };
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: kalvadan_fuzz_seeds <folder>\n";
        return 2;
    }
    for (const Seed &seed : Seeds())
    {
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / seed.Folder;
        std::filesystem::create_directories(folder);
        std::ofstream out(folder / seed.Name, std::ios::binary);
        out << seed.Bytes;
        if (!out)
        {
            std::cerr << "cannot write " << (folder / seed.Name) << "\n";
            return 1;
        }
    }
    return 0;
}
