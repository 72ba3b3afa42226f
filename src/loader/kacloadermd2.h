// The MD2 reader: checks the header against the file, then builds one static
// KaCModelMesh from the pose of frame 5, with texture coordinates in skin units.
// The mesh's material is named by the mesh manager, not here.
#ifndef KACLOADERMD2_H
#define KACLOADERMD2_H

#include <cstdint>
#include <string>
#include <vector>

#include "common/kacnofillallocator.h"
#include "loader/kacmodel.h"
#include "loader/kacmodelfacebuilder.h"
#include "math/kacvec2d.h"
#include "math/kacvec3d.h"

// The header fields the reader uses; identifier and version are not looked at.
struct KaCMD2Header
{
    int32_t SkinWidth = 0;
    int32_t SkinHeight = 0;
    int32_t FrameSize = 0;
    int32_t NumSkins = 0;
    int32_t NumVertices = 0;
    int32_t NumTexCoords = 0;
    int32_t NumTriangles = 0;
    int32_t NumFrames = 0;
    int32_t OffsetSkins = 0;
    int32_t OffsetTexCoords = 0;
    int32_t OffsetTriangles = 0;
    int32_t OffsetFrames = 0;
};

struct KaCMD2Triangle
{
    int Vertex[3] = {0, 0, 0};
    int TexCoord[3] = {0, 0, 0};
};

// The working state of one load.
class KaCLoaderMD2
{
public:
    // The frame whose pose the mesh shows.
    static const int PoseFrame = 5;

    explicit KaCLoaderMD2(KaCModel &Model);

    // Reads the file and appends its mesh to the record, or the failure line.
    void Load();

    const std::vector<std::string> &GetSkins() const { return Skins; }

private:
    bool ReadHeader();
    bool CheckHeader() const;
    void ReadSkins();
    void DecodePose();
    bool ReadTriangles();
    void ReadTexCoords();
    KaCModelMesh *BuildMesh();

    KaCModel &Model;
    KaByteBuffer Bytes;
    KaCMD2Header Header;
    std::vector<std::string> Skins;
    std::vector<KaCVec3D> Positions;
    std::vector<KaCMD2Triangle> Triangles;
    std::vector<KaCVec2D> TexCoords;
    KaCModelFaceBuilder FaceBuilder;
};

// Never throws; reports through Model->Message.
void LoadMD2(KaCModel *Model);
// Saving models is not supported; does nothing.
void SaveMD2(KaCModel *Model);

#endif
