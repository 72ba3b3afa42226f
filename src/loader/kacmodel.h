// The model record that the 3DS, MD2 and ASE readers fill, and the entry that picks
// a reader from the file name. Readers throw nothing: they report through Message,
// and the caller treats an empty Meshes list as a failed load.
#ifndef KACMODEL_H
#define KACMODEL_H

#include <cstdint>
#include <string>
#include <vector>

// One flat triangle list: three unshared corners a triangle, 9 floats a triangle for
// positions, normals, tangents, binormals and colours, 6 for texture coordinates.
// The arrays are new[]-allocated and are taken over, not freed, by whoever builds
// mesh data from the record; an MD2 mesh points TexCoords1..3 at TexCoords itself.
class KaCModelMesh
{
public:
    float *Vertices = nullptr;
    float *Normals = nullptr;
    // Unit vector V of the tangent basis (U x N), not the direction in which v grows.
    float *Tangents = nullptr;
    // Unit vector U of the tangent basis: the direction in which u grows.
    float *Binormals = nullptr;
    float *Colors = nullptr;
    float *TexCoords = nullptr;
    float *TexCoords1 = nullptr;
    float *TexCoords2 = nullptr;
    float *TexCoords3 = nullptr;
    int32_t FaceCount = 0;
    std::string MaterialName;

    // Allocates Vertices, Normals, Tangents, Binormals and TexCoords (zero-filled);
    // the reader writes every face of the first four.
    static KaCModelMesh *Create(int32_t FaceCount);
    // Frees what Create allocated; for a mesh that never leaves its reader.
    static void Discard(KaCModelMesh *Mesh);
};

enum KaModelType : int32_t
{
    MODEL_TYPE_3DS = 0,
    MODEL_TYPE_MD2 = 1,
    MODEL_TYPE_ASE = 2,
    MODEL_TYPE_UNKNOWN = 3
};

// Owned by the caller of LoadModel. Its destructor leaves the KaCModelMesh records
// alone: their arrays belong to the mesh data built from them.
class KaCModel
{
public:
    std::string Message;
    std::string FileName;
    int32_t Type = MODEL_TYPE_UNKNOWN;
    std::vector<KaCModelMesh *> Meshes;
};

// Never throws; the result always exists.
KaCModel *LoadModel(const std::string &FileName);
// The type of Model->FileName, by the extension inside the name or else by the first
// existing file among the name plus each known extension (then appended to FileName).
int32_t GetModelType(const std::string &FileName, KaCModel *Model);
void SaveModel(KaCModel *Model);

#endif
