/*
 * Loads an MD2 file into a single KaCModelMesh: Load reads the whole file into Bytes, decodes the
 * fixed header, checks that every table it names lies inside the file, then reads skin names, the
 * positions of frame PoseFrame, triangles and texture coordinates, and builds the mesh. The order
 * matters: CheckHeader is what lets the later readers index Bytes without bounds checks, and
 * BuildMesh reads Positions, Triangles and TexCoords by index. Failures after the file opens
 * throw, and LoadMD2 turns any exception into a message line.
 */
#include "loader/kacloadermd2.h"

#include <algorithm>
#include <stdexcept>

#include "common/kacfileread.h"
#include "loader/kacbytes.h"
#include "math/kacgeometry.h"

namespace
{
const size_t SkinNameSize = 64;
const int64_t FrameHeaderSize = 40;
const int64_t FrameVertexSize = 4;
const int64_t TexCoordSize = 4;
const int64_t TriangleSize = 12;

struct KaHeaderField
{
    size_t Offset;
    int32_t KaCMD2Header::*Field;
};

// Byte offsets of the 32-bit header words; the first eight bytes and the word at 36 are not read.
const KaHeaderField HeaderFields[] = {
    {8, &KaCMD2Header::SkinWidth},        {12, &KaCMD2Header::SkinHeight},
    {16, &KaCMD2Header::FrameSize},       {20, &KaCMD2Header::NumSkins},
    {24, &KaCMD2Header::NumVertices},     {28, &KaCMD2Header::NumTexCoords},
    {32, &KaCMD2Header::NumTriangles},    {40, &KaCMD2Header::NumFrames},
    {44, &KaCMD2Header::OffsetSkins},     {48, &KaCMD2Header::OffsetTexCoords},
    {52, &KaCMD2Header::OffsetTriangles}, {56, &KaCMD2Header::OffsetFrames},
};
const size_t HeaderSize = 60;

struct KaTable
{
    int32_t KaCMD2Header::*Count;
    int32_t KaCMD2Header::*Offset;
    int64_t EntrySize;
};

// In 64-bit arithmetic, e.g. 10 triangles at offset 100 end at 100 + 10 * 12 = 220, which must not
// exceed the file length; a negative count, offset or entry size fails.
bool TableFits(const KaCMD2Header &Header, const KaTable &Table, int64_t EntrySize, int64_t FileLength)
{
    const int64_t count = Header.*Table.Count;
    const int64_t offset = Header.*Table.Offset;
    return count >= 0 && offset >= 0 && EntrySize >= 0 && offset + count * EntrySize <= FileLength;
}

bool IndexIn(int Index, int32_t Count)
{
    return Index >= 0 && Index < Count;
}
} // namespace

KaCLoaderMD2::KaCLoaderMD2(KaCModel &Model) : Model(Model)
{
}

void KaCLoaderMD2::Load()
{
    // A missing file only adds a message and leaves Meshes empty; a read failure throws so that
    // LoadMD2 reports it.
    switch (ReadFileBytes(Model.FileName, Bytes))
    {
    case FILE_NOT_OPENED:
        Model.Message += "File Notfound : " + Model.FileName + "\n";
        return;
    case FILE_READ_ERROR:
        throw std::runtime_error("MD2 read error");
    default:
        break;
    }
    if (!ReadHeader() || !CheckHeader())
        throw std::runtime_error("MD2 header does not match the file");
    ReadSkins();
    DecodePose();
    if (!ReadTriangles())
        throw std::runtime_error("MD2 index out of range");
    ReadTexCoords();
    KaCModelMesh *mesh = BuildMesh();
    Model.Meshes.push_back(mesh);
    Model.Message += "loading File OK: " + Model.FileName + "\n";
}

bool KaCLoaderMD2::ReadHeader()
{
    // Every field offset plus 4 is at most 60, so this one size check covers all the reads below.
    if (Bytes.size() < HeaderSize)
        return false;
    for (const KaHeaderField &field : HeaderFields)
        Header.*field.Field = KaReadI32(&Bytes[field.Offset]);
    return true;
}

bool KaCLoaderMD2::CheckHeader() const
{
    const int64_t length = static_cast<int64_t>(Bytes.size());
    // Each frame holds at least its 40-byte header and 4 bytes per vertex: 100 vertices need a
    // FrameSize of at least 440.
    const int64_t minFrameSize = FrameHeaderSize + FrameVertexSize * Header.NumVertices;
    const KaTable tables[] = {
        {&KaCMD2Header::NumSkins, &KaCMD2Header::OffsetSkins, static_cast<int64_t>(SkinNameSize)},
        {&KaCMD2Header::NumTexCoords, &KaCMD2Header::OffsetTexCoords, TexCoordSize},
        {&KaCMD2Header::NumTriangles, &KaCMD2Header::OffsetTriangles, TriangleSize},
        {&KaCMD2Header::NumFrames, &KaCMD2Header::OffsetFrames, Header.FrameSize},
    };
    for (const KaTable &table : tables)
        if (!TableFits(Header, table, table.EntrySize, length))
            return false;
    if (Header.NumVertices < 0 || (Header.NumFrames > 0 && Header.FrameSize < minFrameSize))
        return false;
    // Triangles take their corners from frame 5, which must then exist.
    return Header.NumTriangles == 0 || Header.NumFrames > PoseFrame;
}

void KaCLoaderMD2::ReadSkins()
{
    for (int32_t i = 0; i < Header.NumSkins; ++i)
    {
        // Each name is a fixed 64-byte field; it ends at its first zero byte, or after 64
        // characters when it has none.
        const char *name = reinterpret_cast<const char *>(&Bytes[Header.OffsetSkins + i * SkinNameSize]);
        Skins.emplace_back(name, std::find(name, name + SkinNameSize, '\0'));
    }
}

void KaCLoaderMD2::DecodePose()
{
    // Only frame 5 is ever shown, so the other frames are not decoded.
    if (Header.NumFrames <= PoseFrame)
        return;
    // Frame 5 starts 5 * FrameSize bytes into the frame table; e.g. a FrameSize of 440 puts it
    // 2200 bytes in.
    const uint8_t *frame = &Bytes[Header.OffsetFrames + static_cast<size_t>(Header.FrameSize) * PoseFrame];
    const KaCVec3D scale(KaReadF32(frame), KaReadF32(frame + 4), KaReadF32(frame + 8));
    const KaCVec3D translate(KaReadF32(frame + 12), KaReadF32(frame + 16), KaReadF32(frame + 20));
    Positions.reserve(Header.NumVertices);
    for (int32_t j = 0; j < Header.NumVertices; ++j)
    {
        const uint8_t *v = frame + FrameHeaderSize + FrameVertexSize * j;
        // Each vertex is three unsigned bytes; its fourth byte is not read. E.g. a byte of 200
        // with scale 0.1 and translate -10 gives (20 - 10) / 3, about 3.33.
        const KaCVec3D packed(v[0], v[1], v[2]);
        Positions.push_back((packed * scale + translate) / 3.0f);
    }
}

bool KaCLoaderMD2::ReadTriangles()
{
    Triangles.resize(Header.NumTriangles);
    for (int32_t i = 0; i < Header.NumTriangles; ++i)
    {
        // Three 16-bit vertex indices, then three 16-bit texture indices; any index outside its
        // table ends the load, so BuildMesh can index without checks.
        const uint8_t *p = &Bytes[Header.OffsetTriangles + TriangleSize * i];
        KaCMD2Triangle &triangle = Triangles[i];
        for (int k = 0; k < 3; ++k)
        {
            triangle.Vertex[k] = KaReadI16(p + 2 * k);
            triangle.TexCoord[k] = KaReadI16(p + 6 + 2 * k);
            if (!IndexIn(triangle.Vertex[k], Header.NumVertices) ||
                !IndexIn(triangle.TexCoord[k], Header.NumTexCoords))
                return false;
        }
    }
    return true;
}

void KaCLoaderMD2::ReadTexCoords()
{
    const float width = static_cast<float>(Header.SkinWidth);
    const float height = static_cast<float>(Header.SkinHeight);
    TexCoords.reserve(Header.NumTexCoords);
    for (int32_t i = 0; i < Header.NumTexCoords; ++i)
    {
        const uint8_t *p = &Bytes[Header.OffsetTexCoords + TexCoordSize * i];
        // Texel units become fractions of the skin: s = 128 on a 256-wide skin gives 0.5.
        TexCoords.emplace_back(KaReadI16(p) / width, KaReadI16(p + 2) / height);
    }
}

KaCModelMesh *KaCLoaderMD2::BuildMesh()
{
    // The file's first two corners are swapped: the mesh stores b, a, c.
    static const int StoredCorner[3] = {1, 0, 2};
    KaCModelMesh *mesh = KaCModelMesh::Create(Header.NumTriangles);
    // The three extra sets point at the same array as TexCoords, so they hold the same values and
    // share one allocation.
    mesh->TexCoords1 = mesh->TexCoords;
    mesh->TexCoords2 = mesh->TexCoords;
    mesh->TexCoords3 = mesh->TexCoords;
    for (int32_t i = 0; i < Header.NumTriangles; ++i)
    {
        const KaCMD2Triangle &triangle = Triangles[i];
        KaCVec3D corners[3];
        KaCVec2D texCoords[3];
        for (int k = 0; k < 3; ++k)
        {
            const KaCVec3D &p = Positions[triangle.Vertex[StoredCorner[k]]];
            corners[k] = KaCModelFaceBuilder::ToEngineAxes(p.x, p.y, p.z);
            texCoords[k] = TexCoords[triangle.TexCoord[StoredCorner[k]]];
        }
        FaceBuilder.SetTexCoords(texCoords[0], texCoords[1], texCoords[2]);
        // The normal faces the side from which the file's a, b, c runs counter-clockwise.
        FaceBuilder.AddFace(*mesh, i, corners, true, TriangleNormal(corners[1], corners[0], corners[2]));
    }
    return mesh;
}

void LoadMD2(KaCModel *Model)
{
    if (Model == nullptr)
        return;
    try
    {
        KaCLoaderMD2 loader(*Model);
        loader.Load();
    }
    catch (...)
    {
        Model->Message += "Error loading File : " + Model->FileName + "\n";
    }
}

void SaveMD2(KaCModel *Model)
{
}
