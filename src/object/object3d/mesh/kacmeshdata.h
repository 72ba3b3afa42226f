// The one concrete triangle mesh: flat float arrays of three unshared corners a triangle
// (positions, normals, tangents, binormals, colours, four sets of texture coordinates)
// drawn with one array draw, and the material it is drawn with, held by id.
#ifndef KACMESHDATA_H
#define KACMESHDATA_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/kaobjecttype.h"
#include "object/object3d/mesh/kacmesh.h"

class KaCGizmoFace3;
class KaCMaterial;

class KaCMeshData : public KaCMesh
{
public:
    KaCMeshData();
    // Reads nothing: an empty mesh under the default name.
    explicit KaCMeshData(std::string Name);
    // The face gizmos are the mesh's; the arrays belong to whoever filled them (the mesh
    // manager frees the arrays of the meshes it builds).
    ~KaCMeshData() override;

    void Draw() override;
    // The key frame is ignored.
    void Draw(int KeyFrame) override;
    // The mesh's own list, null until BuildFaceGizmoList; the caller must not free it.
    std::vector<KaCGizmo *> *GetFaceGizmoList() override;
    // One triangle gizmo a face, in face order; a second build replaces the first.
    void BuildFaceGizmoList(void);
    // FaceCount, or 0 when there are no positions to draw.
    uint32_t GetDrawableFaceCount(void) const;

    // Filled once by the mesh manager; Vertices, Normals, Tangents, Binormals and
    // Colors hold 9 floats a face, the texture coordinates 6.
    float *Vertices = nullptr;
    float *Normals = nullptr;
    float *Tangents = nullptr;
    float *Binormals = nullptr;
    float *Colors = nullptr;
    float *TexCoords = nullptr;
    // A unit whose array is null takes TexCoords at the first draw with a material that
    // uses it, and keeps it.
    float *TexCoords1 = nullptr;
    float *TexCoords2 = nullptr;
    float *TexCoords3 = nullptr;
    uint32_t FaceCount = 0;
    std::string MaterialName = "MATERIAL_DEFAULT";
    // The id the material manager gave when the mesh was filled; -1 looks MaterialName
    // up at every draw.
    Kalvadan::KaId MaterialId = -1;

private:
    void DrawTangentSpace(void);
    // Every corner of every face: from the corner to the corner plus its vector.
    void DrawCornerLines(const float *Vectors, float Red, float Green, float Blue) const;
    Kalvadan::KaId MaterialToApply(void) const;
    void HandOver(KaCMaterial &Material);
    void EnableArrays(void) const;
    void DrawArrays(uint32_t Faces) const;
    // Client arrays off on every texture unit and the GLSL program off, as after a draw.
    static void ReleaseArrays(void);

    std::vector<std::unique_ptr<KaCGizmoFace3>> FaceGizmoStore;
    std::vector<KaCGizmo *> FaceGizmoList;
    bool FaceGizmosBuilt = false;
};

#endif
