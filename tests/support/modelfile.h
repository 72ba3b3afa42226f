// Small model files made in memory for the loader tests, the fuzz seeds and the
// benchmark: a chunk writer for 3DS, a header-and-tables writer for MD2 and a text
// writer for ASE, plus the release of a loaded record. No test framework here.
#ifndef TESTS_SUPPORT_MODELFILE_H
#define TESTS_SUPPORT_MODELFILE_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "loader/kacmodel.h"
#include "support/lebytes.h"

namespace kafixture
{
using kabytes::PutLe16;
using kabytes::PutLe32;
using kabytes::PutF32;
using kabytes::PatchLe16;
using kabytes::PatchLe32;
using kabytes::ReadLe32;

struct Vec3
{
    float x, y, z;
};

struct Vec2
{
    float u, v;
};

// ---- 3DS ----

inline std::string Chunk3DS(uint16_t Id, const std::string &Body)
{
    // The 32-bit length counts the 6-byte header (2-byte id, 4-byte length) as well as the body,
    // so an empty body gives 6 and a 12-byte body gives 18.
    std::string out;
    PutLe16(out, Id);
    PutLe32(out, static_cast<uint32_t>(Body.size() + 6));
    return out + Body;
}

// Names inside 3DS chunks end with one zero byte, which is added here.
inline std::string CString(const std::string &Text)
{
    return Text + std::string(1, '\0');
}

struct Mesh3DS
{
    std::string Name = "Box";
    std::vector<Vec3> Vertices;
    std::vector<Vec2> TexCoords;
    std::vector<std::array<uint16_t, 3>> Faces;
    // Material groups inside the face list, in order.
    std::vector<std::string> MaterialGroups;
    // A material group placed directly under the triangle mesh.
    std::string DirectMaterial;
};

// The body is a 16-bit count, then x, y and z as 32-bit floats per vertex. For example, 8 vertices
// give 2 + 8 * 12 = 98 body bytes and a 104-byte chunk. The count is cast to 16 bits, so it wraps
// above 65535.
inline std::string VertexChunk3DS(const std::vector<Vec3> &Vertices)
{
    std::string body;
    PutLe16(body, static_cast<uint16_t>(Vertices.size()));
    for (const Vec3 &v : Vertices)
    {
        PutF32(body, v.x);
        PutF32(body, v.y);
        PutF32(body, v.z);
    }
    return Chunk3DS(0x4110, body);
}

// Each face is written as three 16-bit indices and the same flags word. Any material groups follow
// as 0x4130 subchunks inside this face chunk.
inline std::string FaceChunk3DS(const Mesh3DS &Mesh)
{
    std::string body;
    PutLe16(body, static_cast<uint16_t>(Mesh.Faces.size()));
    for (const std::array<uint16_t, 3> &face : Mesh.Faces)
    {
        for (uint16_t index : face)
            PutLe16(body, index);
        PutLe16(body, 7);
    }
    for (const std::string &material : Mesh.MaterialGroups)
    {
        // A group body holds the material name, the face count, and then every face index from 0
        // to count - 1. Each group therefore claims all faces.
        std::string group = CString(material);
        PutLe16(group, static_cast<uint16_t>(Mesh.Faces.size()));
        for (size_t i = 0; i < Mesh.Faces.size(); ++i)
            PutLe16(group, static_cast<uint16_t>(i));
        body += Chunk3DS(0x4130, group);
    }
    return Chunk3DS(0x4120, body);
}

inline std::string TexCoordChunk3DS(const std::vector<Vec2> &TexCoords)
{
    std::string body;
    PutLe16(body, static_cast<uint16_t>(TexCoords.size()));
    for (const Vec2 &t : TexCoords)
    {
        PutF32(body, t.u);
        PutF32(body, t.v);
    }
    return Chunk3DS(0x4140, body);
}

// A named object (0x4000) holding one triangle mesh (0x4100).
inline std::string ObjectChunk3DS(const Mesh3DS &Mesh)
{
    // Subchunks go in this order: vertices, faces, texture coordinates only when there are any, a
    // direct material only when named, and last a 48-byte chunk of zeros.
    std::string triangles = VertexChunk3DS(Mesh.Vertices) + FaceChunk3DS(Mesh);
    if (!Mesh.TexCoords.empty())
        triangles += TexCoordChunk3DS(Mesh.TexCoords);
    if (!Mesh.DirectMaterial.empty())
        triangles += Chunk3DS(0x4130, CString(Mesh.DirectMaterial));
    std::string axes(48, '\0');
    triangles += Chunk3DS(0x4160, axes);
    // The object body is the zero-terminated name followed directly by the 0x4100 triangle-mesh
    // chunk.
    return Chunk3DS(0x4000, CString(Mesh.Name) + Chunk3DS(0x4100, triangles));
}

// A main chunk holding the editor data (mesh version, one material, master scale,
// then the objects); a version chunk before it and keyframer data after it when asked.
inline std::string Make3DS(const std::vector<Mesh3DS> &Meshes, bool Keyframes = true, bool Version = false)
{
    // The same 32-bit value 3 fills the 0x3D3E chunk and, when asked, the 0x0002 chunk.
    std::string version;
    PutLe32(version, 3);
    std::string scale;
    PutF32(scale, 1.0f);
    // Editor data in order: the 0x3D3E chunk, a material block named "Red", then the master scale
    // 1.0, with the objects appended after.
    std::string edit = Chunk3DS(0x3D3E, version) + Chunk3DS(0xAFFF, Chunk3DS(0xA000, CString("Red"))) +
                       Chunk3DS(0x0100, scale);
    for (const Mesh3DS &mesh : Meshes)
        edit += ObjectChunk3DS(mesh);
    std::string body = Version ? Chunk3DS(0x0002, version) : std::string();
    body += Chunk3DS(0x3D3D, edit);
    if (Keyframes)
        body += Chunk3DS(0xB000, Chunk3DS(0xB00A, std::string(20, '\0')));
    // Every other chunk nests inside 0x4D4D, so its length field covers the whole file.
    return Chunk3DS(0x4D4D, body);
}

// ---- MD2 ----

const size_t MD2HeaderSize = 68;
// Header field offsets, for tests that make the header lie.
enum : size_t
{
    // Each offset is four times the field's place in the header array of MakeMD2. For example,
    // MD2_NUM_FRAMES = 40 is field 10. Field 9, at offset 36, has no name here and is written as
    // 0.
    MD2_SKIN_WIDTH = 8,
    MD2_SKIN_HEIGHT = 12,
    MD2_FRAME_SIZE = 16,
    MD2_NUM_SKINS = 20,
    MD2_NUM_VERTICES = 24,
    MD2_NUM_TEXCOORDS = 28,
    MD2_NUM_TRIANGLES = 32,
    MD2_NUM_FRAMES = 40,
    MD2_OFFSET_SKINS = 44,
    MD2_OFFSET_TEXCOORDS = 48,
    MD2_OFFSET_TRIANGLES = 52,
    MD2_OFFSET_FRAMES = 56
};

struct FrameMD2
{
    Vec3 Scale = {1.0f, 1.0f, 1.0f};
    Vec3 Translate = {0.0f, 0.0f, 0.0f};
    // Each vertex is three bytes, scaled by Scale and shifted by Translate.
    std::vector<std::array<uint8_t, 3>> Vertices;
};

struct ModelMD2
{
    int32_t SkinWidth = 256;
    int32_t SkinHeight = 256;
    std::vector<std::string> Skins = {"skin.pcx"};
    std::vector<std::array<int16_t, 2>> TexCoords;
    // a, b, c, then the three texture-coordinate indices.
    std::vector<std::array<int16_t, 6>> Triangles;
    std::vector<FrameMD2> Frames;
};

inline std::string MakeMD2(const ModelMD2 &Model)
{
    // The vertex count comes from the first frame only. Every frame must hold that many vertices,
    // or frameSize and the offsets disagree with the data.
    const uint32_t vertices = Model.Frames.empty() ? 0 : static_cast<uint32_t>(Model.Frames[0].Vertices.size());
    // 40 bytes is six floats (24) plus 16 zero bytes, and each vertex adds 4 bytes. So 8 vertices
    // give a frame size of 72.
    const uint32_t frameSize = 40 + 4 * vertices;
    // Sections are laid end to end from the header. For example, one skin, 4 texture coordinates,
    // 2 triangles and one 8-vertex frame give 68, 132, 148, 172 and an end of 244.
    const uint32_t skins = MD2HeaderSize;
    const uint32_t texCoords = skins + 64 * static_cast<uint32_t>(Model.Skins.size());
    const uint32_t triangles = texCoords + 4 * static_cast<uint32_t>(Model.TexCoords.size());
    const uint32_t frames = triangles + 12 * static_cast<uint32_t>(Model.Triangles.size());
    const uint32_t end = frames + frameSize * static_cast<uint32_t>(Model.Frames.size());
    // There are 17 fields, making 68 bytes, which matches MD2HeaderSize. The last two fields both
    // hold the end offset.
    const uint32_t header[17] = {0x32504449, 8, static_cast<uint32_t>(Model.SkinWidth),
                                 static_cast<uint32_t>(Model.SkinHeight), frameSize,
                                 static_cast<uint32_t>(Model.Skins.size()), vertices,
                                 static_cast<uint32_t>(Model.TexCoords.size()),
                                 static_cast<uint32_t>(Model.Triangles.size()), 0,
                                 static_cast<uint32_t>(Model.Frames.size()), skins, texCoords, triangles, frames,
                                 end, end};
    std::string out;
    for (uint32_t field : header)
        PutLe32(out, field);
    for (const std::string &skin : Model.Skins)
        out += skin.substr(0, 64) + std::string(64 - std::min<size_t>(64, skin.size()), '\0');
    for (const std::array<int16_t, 2> &st : Model.TexCoords)
        for (int16_t value : st)
            PutLe16(out, static_cast<uint16_t>(value));
    for (const std::array<int16_t, 6> &triangle : Model.Triangles)
        for (int16_t value : triangle)
            PutLe16(out, static_cast<uint16_t>(value));
    for (const FrameMD2 &frame : Model.Frames)
    {
        for (float value : {frame.Scale.x, frame.Scale.y, frame.Scale.z, frame.Translate.x, frame.Translate.y,
                            frame.Translate.z})
            PutF32(out, value);
        // 16 zero bytes fill the space after scale and translate, before the vertices.
        out += std::string(16, '\0');
        for (const std::array<uint8_t, 3> &v : frame.Vertices)
            out += std::string{static_cast<char>(v[0]), static_cast<char>(v[1]), static_cast<char>(v[2]), '\0'};
    }
    return out;
}

// ---- ASE ----

struct MaterialASE
{
    std::string Name;
    float UTile = 1.0f;
    float VTile = 1.0f;
};

struct ObjectASE
{
    // MaterialRef indexes the material list. Faces index Vertices, and TexFaces index TexVertices.
    int MaterialRef = 0;
    std::vector<Vec3> Vertices;
    std::vector<Vec2> TexVertices;
    std::vector<std::array<int, 3>> Faces;
    std::vector<std::array<int, 3>> TexFaces;
};

inline std::string MaterialBlockASE(size_t Index, const MaterialASE &Material)
{
    // The diffuse colour and bitmap name are fixed. snprintf cuts the block at 511 characters, so
    // a very long name is truncated.
    char text[512];
    std::snprintf(text, sizeof text,
                  "\t*MATERIAL %zu {\n\t\t*MATERIAL_NAME \"%s\"\n\t\t*MATERIAL_DIFFUSE 0.5000\t0.5000\t0.5000\n"
                  "\t\t*MAP_DIFFUSE {\n\t\t\t*BITMAP \"hull.tga\"\n\t\t\t*UVW_U_TILING %.4f\n"
                  "\t\t\t*UVW_V_TILING %.4f\n\t\t}\n\t}\n",
                  Index, Material.Name.c_str(), Material.UTile, Material.VTile);
    return text;
}

// One "*Token index" line a row, formatted by Row.
template <typename Entry, typename Formatter>
std::string ListASE(const std::vector<Entry> &Entries, Formatter Row)
{
    std::string out;
    char line[256];
    // Row fills a 256-byte line per entry, given the buffer, its size, the entry's index and the
    // entry. Anything longer is cut by snprintf.
    for (size_t i = 0; i < Entries.size(); ++i)
    {
        Row(line, sizeof line, i, Entries[i]);
        out += line;
    }
    return out;
}

inline std::string ObjectBlockASE(const ObjectASE &Object)
{
    // This buffer is reused for the block's opening, each count line and the closing.
    char text[256];
    std::snprintf(text, sizeof text,
                  "*GEOMOBJECT {\n\t*NODE_NAME \"Object\"\n\t*MESH {\n\t\t*TIMEVALUE 0\n"
                  "\t\t*MESH_NUMVERTEX %zu\n\t\t*MESH_NUMFACES %zu\n\t\t*MESH_VERTEX_LIST {\n",
                  Object.Vertices.size(), Object.Faces.size());
    std::string out = text;
    out += ListASE(Object.Vertices, [](char *Line, size_t Size, size_t i, const Vec3 &v) {
        // Indices are right-aligned in five columns, and coordinates have four decimals.
        std::snprintf(Line, Size, "\t\t\t*MESH_VERTEX %5zu\t%.4f\t%.4f\t%.4f\n", i, v.x, v.y, v.z);
    });
    out += "\t\t}\n\t\t*MESH_FACE_LIST {\n";
    out += ListASE(Object.Faces, [](char *Line, size_t Size, size_t i, const std::array<int, 3> &f) {
        // Edge flags, smoothing group and material id are the same for every face, and only the
        // three vertex indices vary.
        std::snprintf(Line, Size,
                      "\t\t\t*MESH_FACE %5zu:    A: %5d B: %5d C: %5d AB:    1 BC:    1 CA:    0\t "
                      "*MESH_SMOOTHING 1 \t*MESH_MTLID 0\n",
                      i, f[0], f[1], f[2]);
    });
    std::snprintf(text, sizeof text, "\t\t}\n\t\t*MESH_NUMTVERTEX %zu\n\t\t*MESH_TVERTLIST {\n",
                  Object.TexVertices.size());
    out += text;
    out += ListASE(Object.TexVertices, [](char *Line, size_t Size, size_t i, const Vec2 &t) {
        std::snprintf(Line, Size, "\t\t\t*MESH_TVERT %5zu\t%.4f\t%.4f\t0.0000\n", i, t.u, t.v);
    });
    std::snprintf(text, sizeof text, "\t\t}\n\t\t*MESH_NUMTVFACES %zu\n\t\t*MESH_TFACELIST {\n",
                  Object.TexFaces.size());
    out += text;
    out += ListASE(Object.TexFaces, [](char *Line, size_t Size, size_t i, const std::array<int, 3> &f) {
        std::snprintf(Line, Size, "\t\t\t*MESH_TFACE %5zu\t%d\t%d\t%d\n", i, f[0], f[1], f[2]);
    });
    // This closes the texture-face list and the mesh, then writes the material reference and
    // closes the object.
    std::snprintf(text, sizeof text, "\t\t}\n\t}\n\t*MATERIAL_REF %d\n}\n", Object.MaterialRef);
    return out + text;
}

// The layout of a scene exporter's ASE text, tabs and all.
inline std::string MakeASE(const std::vector<MaterialASE> &Materials, const std::vector<ObjectASE> &Objects)
{
    // MATERIAL_COUNT is the size of Materials, and blocks are numbered from 0. Object blocks
    // follow the closed material list.
    std::string out = "*3DSMAX_ASCIIEXPORT\t200\n*MATERIAL_LIST {\n\t*MATERIAL_COUNT " +
                      std::to_string(Materials.size()) + "\n";
    for (size_t m = 0; m < Materials.size(); ++m)
        out += MaterialBlockASE(m, Materials[m]);
    out += "}\n";
    for (const ObjectASE &object : Objects)
        out += ObjectBlockASE(object);
    return out;
}

// ---- Records ----

// Frees a record and every array of its meshes (an MD2 mesh shares TexCoords with
// TexCoords1..3).
inline void FreeModel(KaCModel *Model)
{
    // A null record is ignored.
    if (Model == nullptr)
        return;
    for (KaCModelMesh *mesh : Model->Meshes)
    {
        // Any of the three arrays that is the same pointer as TexCoords is skipped, so a shared
        // array is not deleted here. Null pointers pass harmlessly through delete[].
        for (float *shared : {mesh->TexCoords1, mesh->TexCoords2, mesh->TexCoords3})
            if (shared != mesh->TexCoords)
                delete[] shared;
        KaCModelMesh::Discard(mesh);
    }
    // The record is deleted last because the loop above reads its Meshes.
    delete Model;
}
} // namespace kafixture

#endif
