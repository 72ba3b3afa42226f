// The generated files the speed benchmarks and the side-by-side comparison load: a
// 100,000-triangle 3DS, MD2 and ASE model, and 2048 x 2048 images with flat spans as a
// painted texture has them. Every maker is deterministic, so each run reads the same bytes.
#ifndef BENCHMARKS_KACBENCHFILES_H
#define BENCHMARKS_KACBENCHFILES_H

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "support/imagefile.h"
#include "support/modelfile.h"

namespace kabench
{
using namespace kafixture;
using namespace kaimage;

const int Triangles = 100000;
// A grid of Columns x Rows cells, two triangles a cell, with one texture coordinate
// a vertex, as an exporter writes a smooth surface.
const int Columns = 250;
const int Rows = 200;

inline int GridVertex(int Column, int Row, int Width)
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

inline void GridVertices(int Width, int Height, std::vector<Vec3> &Positions, std::vector<Vec2> &TexCoords)
{
    for (int r = 0; r <= Height; ++r)
        for (int c = 0; c <= Width; ++c)
        {
            Positions.push_back({static_cast<float>(c), static_cast<float>(r), 0.1f * ((c * 7 + r * 3) % 11)});
            TexCoords.push_back({static_cast<float>(c) / Width, static_cast<float>(r) / Height});
        }
}

// 3DS counts are 16-bit: four objects of 25,000 triangles.
inline std::string Make3DSModel()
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
inline std::string MakeMD2Model()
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
    // The import library wants something after the frames: an empty GL command list.
    std::string bytes = MakeMD2(model);
    const uint32_t end = static_cast<uint32_t>(bytes.size());
    kafixture::PutLe32(bytes, 0);
    kafixture::PatchLe32(bytes, 36, 1);
    kafixture::PatchLe32(bytes, 60, end);
    kafixture::PatchLe32(bytes, 64, end + 4);
    return bytes;
}

inline std::string MakeASEModel()
{
    ObjectASE object;
    GridVertices(Columns, Rows, object.Vertices, object.TexVertices);
    object.Faces = GridFaces<std::array<int, 3>>(Columns, Rows, Triangles);
    object.TexFaces = object.Faces;
    return MakeASE({{"Hull", 1, 1}}, {object});
}

const int Side = 2048;

// Flat areas as a painted texture has them: spans of 1 to 24 pixels of one colour,
// so that run-length files mix run and raw packets.
inline Picture MakeSpans(int Channels)
{
    std::mt19937 random(7);
    Picture picture{Side, Side, Channels, std::vector<uint8_t>(size_t(Side) * Side * Channels)};
    size_t pixel = 0;
    const size_t count = size_t(Side) * Side;
    while (pixel < count)
    {
        const size_t span = std::min<size_t>(1 + random() % 24, count - pixel);
        const uint32_t colour = random();
        for (size_t i = 0; i < span; ++i, ++pixel)
            for (int c = 0; c < Channels; ++c)
                picture.Data[pixel * Channels + c] = static_cast<uint8_t>(colour >> (8 * c));
    }
    return picture;
}

inline std::string MakeBenchPPM() { return MakePPM("P6\n2048 2048\n255\n", MakePattern(Side, Side, 3)); }
inline std::string MakeBenchJPEG() { return MakeJPEG(MakeSpans(3)); }
} // namespace kabench

#endif
