/*
 * Reads a 3DS model file into KaCModel meshes. The whole file is held in Bytes and walked by one
 * cursor, Offset; each chunk's end is clamped to its parent's end. The walk runs from the main
 * chunk to the edit chunk to each mesh object, and the ObjectParts table sends each object
 * sub-chunk to its reader. Objects collects the parsed objects; Build3DSMeshes turns them into
 * meshes that the loader owns until HandOverMeshes gives them to the model. Load3DS runs read,
 * build and hand-over in that order and turns any exception into a line in Message.
 */
#include "loader/kacloader3ds.h"

#include <algorithm>
#include <stdexcept>

#include "common/kacfileread.h"
#include "loader/kacbytes.h"

namespace
{
// Each id is compared with the 16-bit value read at a chunk's start.
enum : uint16_t
{
    CHUNK_MAIN = 0x4D4D,
    CHUNK_VERSION = 0x0002,
    CHUNK_COLOR_BYTES = 0x0011,
    CHUNK_MASTER_SCALE = 0x0100,
    CHUNK_EDIT3DS = 0x3D3D,
    CHUNK_MESH_VERSION = 0x3D3E,
    CHUNK_MESH = 0x4000,
    CHUNK_TRIOBJ = 0x4100,
    CHUNK_VERTLIST = 0x4110,
    CHUNK_TRILIST = 0x4120,
    CHUNK_OBJMAT = 0x4130,
    CHUNK_UVMAP = 0x4140,
    CHUNK_AXIS = 0x4160,
    CHUNK_MATERIAL = 0xAFFF,
    CHUNK_KEYFRAME = 0xB000
};

// A 16-bit id followed by a 32-bit length that includes these 6 bytes.
const size_t ChunkHeaderSize = 6;
// Limits how deeply Read3DSObject recurses through nested triangle-mesh chunks.
const int MaxObjectDepth = 16;
const size_t MaxStringChunk = 255;

// Before is added to Message when a chunk is found and After once it has been skipped; an empty
// string adds nothing.
struct KaChunkTrace
{
    uint16_t Id;
    const char *Before;
    const char *After;
};

// The top-level chunks and the lines they leave in Message around their reading.
const KaChunkTrace MainChunks[] = {
    {CHUNK_VERSION, "", "after CHUNK_VERSION \n"},
    {CHUNK_EDIT3DS, "befor CHUNK_EDIT3DS \n", "after CHUNK_EDIT3DS \n"},
    {CHUNK_MESH_VERSION, "", "after CHUNK_MESH_VERSION \n"},
    {CHUNK_KEYFRAME, "", "after CHUNK_KEYFRAME \n"},
};

// Read3DSEdit uses only the Before text of these entries.
const KaChunkTrace EditChunks[] = {
    {CHUNK_MASTER_SCALE, "\t\tRead MASTER_SCALE: \n", ""},
    {CHUNK_MESH_VERSION, "\t\tRead CHUNK_MESH_VERSION: \n", ""},
    {CHUNK_MESH, "\t\tRead CHUNK_MESH: \n", ""},
    {CHUNK_MATERIAL, "\t\tRead CHUNK_MATERIAL: \n", ""},
};

// Returns the first entry with Id, or nullptr when the table has none.
template <size_t N> const KaChunkTrace *FindTrace(const KaChunkTrace (&Table)[N], uint16_t Id)
{
    for (const KaChunkTrace &entry : Table)
        if (entry.Id == Id)
            return &entry;
    return nullptr;
}
} // namespace

// Every object sub-chunk is checked against each entry; an entry with a null Reader, such as the
// axis chunk, only adds its trace.
const KaCLoader3DS::KaObjectPart KaCLoader3DS::ObjectParts[] = {
    {CHUNK_TRIOBJ, "\t\tRead CHUNK_TRIOBJ: \n", &KaCLoader3DS::Read3DSTriangleMesh},
    {CHUNK_VERTLIST, "\t\tRead CHUNK_VERTLIST: \n", &KaCLoader3DS::Read3DSVertices},
    {CHUNK_TRILIST, "\t\tRead CHUNK_TRILIST: \n", &KaCLoader3DS::Read3DSFaces},
    {CHUNK_OBJMAT, "\t\tRead CHUNK_OBJMAT: \n", &KaCLoader3DS::Read3DSObjectMaterial},
    {CHUNK_UVMAP, "\t\tRead CHUNK_UVMAP: \n", &KaCLoader3DS::Read3DSTexCoords},
    {CHUNK_AXIS, "\t\tRead CHUNK_AXIS: \n", nullptr},
};

// Model is held by reference, so the loader must not outlive it.
KaCLoader3DS::KaCLoader3DS(KaCModel &Model, KaByteBuffer Bytes)
    : Model(Model), Bytes(std::move(Bytes))
{
}

// Meshes still held here, for example after an exception or without HandOverMeshes, are discarded
// instead of leaked.
KaCLoader3DS::~KaCLoader3DS()
{
    for (KaCModelMesh *mesh : Meshes)
        KaCModelMesh::Discard(mesh);
}

// A chunk spanning all of Bytes, used as the parent of the top-level header.
KaC3DSChunk KaCLoader3DS::WholeFile() const
{
    KaC3DSChunk chunk;
    chunk.End = Bytes.size();
    return chunk;
}

// A file that cannot be opened returns false with a message; a read error throws, and Load3DS
// catches it.
bool KaCLoader3DS::Read3DSFile(const std::string &FileName)
{
    switch (ReadFileBytes(FileName, Bytes))
    {
    case FILE_NOT_OPENED:
        Model.Message = "ERROR FILE NOT FOUND :" + FileName;
        return false;
    case FILE_READ_ERROR:
        throw std::runtime_error("3DS read error");
    default:
        break;
    }
    // Returns true even when the file is not a 3DS; Objects then stays empty and nothing is built.
    Read3DSMain();
    return true;
}

void KaCLoader3DS::Read3DSMain()
{
    // Resetting Objects and Offset lets a second file start from a clean state.
    Objects.clear();
    Offset = 0;
    KaC3DSChunk main;
    // Nothing is read unless the file starts with the main chunk.
    if (!Read3DSChunkHeader(WholeFile(), main) || main.Id != CHUNK_MAIN)
        return;
    KaC3DSChunk chunk;
    while (Offset < main.End && Read3DSChunkHeader(main, chunk))
    {
        const KaChunkTrace *trace = FindTrace(MainChunks, chunk.Id);
        if (trace != nullptr)
            Model.Message += trace->Before;
        if (chunk.Id == CHUNK_EDIT3DS)
            Read3DSEdit(chunk);
        // Moves Offset to the chunk's end, however far the reader got, so the next sibling header
        // is read at the right place.
        Skip3DSChunk(chunk);
        if (trace != nullptr)
            Model.Message += trace->After;
    }
}

void KaCLoader3DS::Read3DSEdit(const KaC3DSChunk &Chunk)
{
    KaC3DSChunk sub;
    while (Offset < Chunk.End && Read3DSChunkHeader(Chunk, sub))
    {
        const KaChunkTrace *trace = FindTrace(EditChunks, sub.Id);
        if (trace != nullptr)
            Model.Message += trace->Before;
        if (sub.Id == CHUNK_MESH)
        {
            // The mesh's name string comes first, so its sub-chunks start after the name's zero
            // byte.
            Read3DSName(sub);
            Read3DSObject(sub);
        }
        Skip3DSChunk(sub);
    }
}

void KaCLoader3DS::Read3DSObject(const KaC3DSChunk &Chunk)
{
    KaC3DSObject object;
    Model.Message += "\t\tRead CHUNK_MESH F: \n";
    // Raised before the sub-chunks are read, so a nested triangle mesh sees the current depth.
    ++ObjectDepth;
    KaC3DSChunk sub;
    while (Offset < Chunk.End && Read3DSChunkHeader(Chunk, sub))
    {
        for (const KaObjectPart &part : ObjectParts)
        {
            if (part.Id != sub.Id)
                continue;
            Model.Message += part.Trace;
            if (part.Reader != nullptr)
                (this->*part.Reader)(object, sub);
        }
        Skip3DSChunk(sub);
    }
    --ObjectDepth;
    // Nested triangle meshes were appended while reading: they come first.
    Objects.push_back(std::move(object));
}

// Object is not used: the nested chunk becomes its own object and is stored before the enclosing
// one.
void KaCLoader3DS::Read3DSTriangleMesh(KaC3DSObject &Object, const KaC3DSChunk &Chunk)
{
    // At depth 16 the chunk and everything in it are skipped.
    if (ObjectDepth < MaxObjectDepth)
        Read3DSObject(Chunk);
}

void KaCLoader3DS::Read3DSVertices(KaC3DSObject &Object, const KaC3DSChunk &Chunk)
{
    if (Has(Chunk, 2))
    {
        const uint16_t stored = KaReadU16(&Bytes[Offset]);
        Offset += 2;
        // The stored count is capped at the whole 12-byte entries left in the chunk: 100 stored
        // with 500 bytes left gives 41 vertices.
        const size_t count = EntriesLeft(Chunk, stored, 12);
        Object.NumVertices = static_cast<int>(count);
        for (size_t i = 0; i < count; ++i, Offset += 12)
        {
            const uint8_t *p = &Bytes[Offset];
            Object.Vertices.emplace_back(KaReadF32(p), KaReadF32(p + 4), KaReadF32(p + 8));
        }
    }
    // Added even when the chunk held no count.
    Model.Message += "\t\tRead ReadVertices end: \n";
}

void KaCLoader3DS::Read3DSFaces(KaC3DSObject &Object, const KaC3DSChunk &Chunk)
{
    if (!Has(Chunk, 2))
        return;
    const uint16_t stored = KaReadU16(&Bytes[Offset]);
    Offset += 2;
    // Each 8-byte entry yields three 16-bit corner indices; its last two bytes are not read.
    const size_t count = EntriesLeft(Chunk, stored, 8);
    Object.NumFaces = static_cast<int>(count);
    for (size_t i = 0; i < count; ++i, Offset += 8)
    {
        const uint8_t *p = &Bytes[Offset];
        KaC3DSFace face;
        face.a = KaReadU16(p);
        face.b = KaReadU16(p + 2);
        face.c = KaReadU16(p + 4);
        Object.Faces.push_back(face);
    }
    // Material groups follow the faces; with several, the last one names the mesh.
    KaC3DSChunk sub;
    while (Offset < Chunk.End && Read3DSChunkHeader(Chunk, sub))
    {
        // Each material group overwrites the name read before it.
        if (sub.Id == CHUNK_OBJMAT)
            Object.MaterialName = Read3DSName(sub);
        Skip3DSChunk(sub);
    }
}

void KaCLoader3DS::Read3DSTexCoords(KaC3DSObject &Object, const KaC3DSChunk &Chunk)
{
    if (!Has(Chunk, 2))
        return;
    const uint16_t stored = KaReadU16(&Bytes[Offset]);
    Offset += 2;
    // Each entry is two 32-bit floats.
    const size_t count = EntriesLeft(Chunk, stored, 8);
    Object.NumTexCoords = static_cast<int>(count);
    for (size_t i = 0; i < count; ++i, Offset += 8)
        Object.TexCoords.emplace_back(KaReadF32(&Bytes[Offset]), KaReadF32(&Bytes[Offset + 4]));
}

// Reads the name only to move Offset past it; the name is dropped.
void KaCLoader3DS::Read3DSObjectMaterial(KaC3DSObject &Object, const KaC3DSChunk &Chunk)
{
    // A material group outside the face list names nothing.
    Read3DSName(Chunk);
}

// On success Offset points at the chunk's data.
bool KaCLoader3DS::Read3DSChunkHeader(const KaC3DSChunk &Parent, KaC3DSChunk &Chunk)
{
    if (!Has(Parent, ChunkHeaderSize))
    {
        // A header cut by its parent's or the file's end ends the parent's walk.
        Offset = Parent.End;
        return false;
    }
    Chunk.Start = Offset;
    Chunk.Id = KaReadU16(&Bytes[Offset]);
    Chunk.Length = KaReadU32(&Bytes[Offset + 2]);
    Offset += ChunkHeaderSize;
    const size_t room = Parent.End - Chunk.Start;
    // Length is kept between 6 and the parent's remaining room: Length 2 at Start 100 gives End
    // 106, and Length 1000 at Start 100 in a parent ending at 300 gives End 300.
    Chunk.End = Chunk.Start + std::min<size_t>(std::max<size_t>(Chunk.Length, ChunkHeaderSize), room);
    return true;
}

// std::max keeps Offset in place when a reader has already gone past End.
void KaCLoader3DS::Skip3DSChunk(const KaC3DSChunk &Chunk)
{
    // Seeks instead of reading into a scratch area, so any length is skipped whole.
    Offset = std::max(Offset, Chunk.End);
}

// Reads up to a zero byte or the chunk's end, whichever comes first, and leaves Offset after the
// zero; with no zero the rest of the chunk is the name.
std::string KaCLoader3DS::Read3DSName(const KaC3DSChunk &Chunk)
{
    const uint8_t *begin = Bytes.data() + Offset;
    const uint8_t *end = Bytes.data() + Chunk.End;
    const uint8_t *zero = std::find(begin, end, 0);
    Offset = static_cast<size_t>((zero == end ? end : zero + 1) - Bytes.data());
    return std::string(begin, zero);
}

// Integer division drops a partial trailing entry.
size_t KaCLoader3DS::EntriesLeft(const KaC3DSChunk &Chunk, size_t Count, size_t EntrySize) const
{
    return std::min(Count, (Chunk.End - Offset) / EntrySize);
}

// Only the byte-colour form is parsed, scaled to 0 to 1: bytes 255, 128, 0 give 1.0, about 0.502,
// 0. Any other sub-chunk leaves the default vector.
KaCVec3D KaCLoader3DS::Read3DSColor(const KaC3DSChunk &Parent)
{
    KaCVec3D color;
    KaC3DSChunk sub;
    if (!Read3DSChunkHeader(Parent, sub))
        return color;
    if (sub.Id == CHUNK_COLOR_BYTES && Has(sub, 3))
    {
        const float scale = 1.0f / 255.0f;
        color.SetValue(Bytes[Offset] * scale, Bytes[Offset + 1] * scale, Bytes[Offset + 2] * scale);
        Offset += 3;
    }
    Skip3DSChunk(sub);
    return color;
}

// Returns 0 when the sub-chunk is missing or empty.
int KaCLoader3DS::Read3DSByteChunk(const KaC3DSChunk &Parent)
{
    int value = 0;
    KaC3DSChunk sub;
    if (!Read3DSChunkHeader(Parent, sub))
        return value;
    if (Has(sub, 1))
        value = Bytes[Offset++];
    Skip3DSChunk(sub);
    return value;
}

int KaCLoader3DS::Read3DSShortChunk(const KaC3DSChunk &Parent)
{
    int value = 0;
    KaC3DSChunk sub;
    if (!Read3DSChunkHeader(Parent, sub))
        return value;
    if (Has(sub, 2))
    {
        // Read as a signed 16-bit value.
        value = KaReadI16(&Bytes[Offset]);
        Offset += 2;
    }
    Skip3DSChunk(sub);
    return value;
}

std::string KaCLoader3DS::Read3DSStringChunk(const KaC3DSChunk &Parent)
{
    KaC3DSChunk sub;
    if (!Read3DSChunkHeader(Parent, sub))
        return std::string();
    KaC3DSChunk text = sub;
    // The name is taken from at most the first 255 bytes; any longer text is skipped with the
    // chunk.
    text.End = std::min(sub.End, Offset + MaxStringChunk);
    const std::string value = Read3DSName(text);
    Skip3DSChunk(sub);
    return value;
}

void KaCLoader3DS::Skip3DSSubChunk(const KaC3DSChunk &Parent)
{
    KaC3DSChunk sub;
    if (Read3DSChunkHeader(Parent, sub))
        Skip3DSChunk(sub);
}

// Builds one mesh from an object: it uses at most NumFaces faces and converts each corner to
// engine axes. If any corner index is past the vertices, or past the texture coordinates when
// there are any, the mesh is discarded and null is returned. For example, face (0, 1, 5) with five
// vertices fails on index 5.
KaCModelMesh *KaCLoader3DS::Build3DSMesh(const KaC3DSObject &Object)
{
    const size_t faceCount = std::min<size_t>(Object.NumFaces, Object.Faces.size());
    KaCModelMesh *mesh = KaCModelMesh::Create(static_cast<int32_t>(faceCount));
    mesh->MaterialName = Object.MaterialName;
    // One line is added for each object, even when its material name is empty.
    Model.Message += "Material:" + Object.MaterialName + "\n";
    const bool textured = !Object.TexCoords.empty();
    for (size_t i = 0; i < faceCount; ++i)
    {
        const KaC3DSFace &face = Object.Faces[i];
        const int corners[3] = {face.a, face.b, face.c};
        KaCVec3D positions[3];
        for (int k = 0; k < 3; ++k)
        {
            const size_t index = static_cast<size_t>(corners[k]);
            if (index >= Object.Vertices.size() || (textured && index >= Object.TexCoords.size()))
            {
                KaCModelMesh::Discard(mesh);
                return nullptr;
            }
            const KaCVec3D &p = Object.Vertices[index];
            positions[k] = KaCModelFaceBuilder::ToEngineAxes(p.x, p.y, p.z);
        }
        // The face's texture coordinates go to FaceBuilder before AddFace is called for the same
        // face.
        if (textured)
            FaceBuilder.SetTexCoords(Object.TexCoords[face.a], Object.TexCoords[face.b],
                                     Object.TexCoords[face.c]);
        FaceBuilder.AddFace(*mesh, static_cast<int>(i), positions, textured);
    }
    return mesh;
}

// Objects are built in stored order, so nested meshes come before the mesh that encloses them.
void KaCLoader3DS::Build3DSMeshes()
{
    // A bad index ends the build at once: the meshes before it stay, the rest is dropped.
    for (const KaC3DSObject &object : Objects)
    {
        KaCModelMesh *mesh = Build3DSMesh(object);
        if (mesh == nullptr)
            return;
        Meshes.push_back(mesh);
    }
}

// Clearing Meshes passes ownership to the model, so the destructor does not discard them.
void KaCLoader3DS::HandOverMeshes()
{
    Model.Meshes.insert(Model.Meshes.end(), Meshes.begin(), Meshes.end());
    Meshes.clear();
}

// A null model is ignored. If an exception is thrown, meshes built so far are discarded when the
// loader goes out of scope, and the model keeps only the added error line.
void Load3DS(KaCModel *Model)
{
    if (Model == nullptr)
        return;
    try
    {
        KaCLoader3DS loader(*Model);
        if (loader.Read3DSFile(Model->FileName))
        {
            loader.Build3DSMeshes();
            loader.HandOverMeshes();
        }
    }
    catch (...)
    {
        Model->Message += "Erreur loading file: \n";
    }
}

// Writes nothing.
void Save3DS(KaCModel *Model)
{
}
