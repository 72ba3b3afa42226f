// The 3DS reader: walks the chunk tree of a 3DS file, collects each triangle mesh's
// vertices, faces, texture coordinates and material name, then builds one
// KaCModelMesh per collected object. Every step leaves a trace line in Message.
#ifndef KACLOADER3DS_H
#define KACLOADER3DS_H

#include <cstdint>
#include <string>
#include <vector>

#include "common/kacnofillallocator.h"
#include "loader/kacmodel.h"
#include "loader/kacmodelfacebuilder.h"
#include "math/kacvec2d.h"
#include "math/kacvec3d.h"

// A chunk being read. Its bytes run from Start (its 6-byte header) to End, which is
// the stored length cut to the parent's end (and so to the file's end).
struct KaC3DSChunk
{
    uint16_t Id = 0;
    uint32_t Length = 0;
    size_t Start = 0;
    size_t End = 0;
};

struct KaC3DSFace
{
    int a = 0;
    int b = 0;
    int c = 0;
};

// One per object-level chunk met. The counts are those actually read, so they never
// exceed the lists.
class KaC3DSObject
{
public:
    int NumVertices = 0;
    int NumFaces = 0;
    int NumTexCoords = 0;
    std::string MaterialName = "MATERIAL_DEFAULT";
    std::vector<KaCVec3D> Vertices;
    std::vector<KaCVec2D> TexCoords;
    std::vector<KaC3DSFace> Faces;
};

// The working state of one load. Every read is bounded by the innermost chunk's end;
// a count larger than its chunk holds is cut to what is there.
class KaCLoader3DS
{
public:
    explicit KaCLoader3DS(KaCModel &Model, KaByteBuffer Bytes = {});
    ~KaCLoader3DS();
    KaCLoader3DS(const KaCLoader3DS &) = delete;
    KaCLoader3DS &operator=(const KaCLoader3DS &) = delete;

    // False, with the not-found message, when the file does not open.
    bool Read3DSFile(const std::string &FileName);
    void Build3DSMeshes();
    // Appends the built meshes to the record, which owns them from then on.
    void HandOverMeshes();

    const std::vector<KaC3DSObject> &GetObjects() const { return Objects; }

    // Sub-chunk readers for material data, which the walk skips whole: each reads a
    // sub-chunk header from Parent, its value, and skips the rest.
    KaCVec3D Read3DSColor(const KaC3DSChunk &Parent);
    int Read3DSByteChunk(const KaC3DSChunk &Parent);
    int Read3DSShortChunk(const KaC3DSChunk &Parent);
    std::string Read3DSStringChunk(const KaC3DSChunk &Parent);
    void Skip3DSSubChunk(const KaC3DSChunk &Parent);

    // The whole buffer as a chunk, the parent of the file's first chunk.
    KaC3DSChunk WholeFile() const;

private:
    typedef void (KaCLoader3DS::*KaObjectPartReader)(KaC3DSObject &Object, const KaC3DSChunk &Chunk);
    struct KaObjectPart
    {
        uint16_t Id;
        const char *Trace;
        KaObjectPartReader Reader;
    };
    static const KaObjectPart ObjectParts[];

    void Read3DSMain();
    void Read3DSEdit(const KaC3DSChunk &Chunk);
    void Read3DSObject(const KaC3DSChunk &Chunk);
    void Read3DSTriangleMesh(KaC3DSObject &Object, const KaC3DSChunk &Chunk);
    void Read3DSVertices(KaC3DSObject &Object, const KaC3DSChunk &Chunk);
    void Read3DSFaces(KaC3DSObject &Object, const KaC3DSChunk &Chunk);
    void Read3DSTexCoords(KaC3DSObject &Object, const KaC3DSChunk &Chunk);
    void Read3DSObjectMaterial(KaC3DSObject &Object, const KaC3DSChunk &Chunk);
    bool Read3DSChunkHeader(const KaC3DSChunk &Parent, KaC3DSChunk &Chunk);
    void Skip3DSChunk(const KaC3DSChunk &Chunk);
    // A zero-terminated text; one without its zero byte stops at the chunk's end.
    std::string Read3DSName(const KaC3DSChunk &Chunk);
    // How many entries of EntrySize bytes are left in the chunk, at most Count.
    size_t EntriesLeft(const KaC3DSChunk &Chunk, size_t Count, size_t EntrySize) const;
    bool Has(const KaC3DSChunk &Chunk, size_t Size) const { return Chunk.End - Offset >= Size; }
    KaCModelMesh *Build3DSMesh(const KaC3DSObject &Object);

    KaCModel &Model;
    KaByteBuffer Bytes;
    size_t Offset = 0;
    // Triangle meshes nested inside triangle meshes are not a real layout; past this
    // depth they are skipped so that a crafted file cannot exhaust the stack.
    int ObjectDepth = 0;
    std::vector<KaC3DSObject> Objects;
    std::vector<KaCModelMesh *> Meshes;
    KaCModelFaceBuilder FaceBuilder;
};

// Never throws; reports through Model->Message.
void Load3DS(KaCModel *Model);
// Saving models is not supported; does nothing.
void Save3DS(KaCModel *Model);

#endif
