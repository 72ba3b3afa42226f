// The mesh manager (slot MANAGER_MESH): turns a mesh file name into a registered mesh by
// its extension (3DS, MD2 and ASE models become groups of mesh data; billboards, effect
// meshes and placeholder meshes have their own tags), answers a loaded name with the
// mesh already there, draws a mesh by id for its entity and switches the tangent-space
// view of every mesh. It takes no part in the render pass. Answers the kernel messages
// and MANAGER_MESH_RESET/RELOAD/LOAD/LIST/SWITCH_TBN_FACE_VIEW. Frees, when it is
// destroyed, every mesh it built, the model parts of its groups and their arrays.
#ifndef KACMANAGERMESH_H
#define KACMANAGERMESH_H

#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/kaobjecttype.h"
#include "manager/managerobject/kacmanagerobject.h"
#include "object/object3d/mesh/kacmesh.h"

class KaCMeshData;
class KaCModel;
class KaCModelMesh;

class KaCManagerMesh : public KaCManagerObject<KaCMesh *>
{
public:
    // A second call while the manager exists throws KaCExpSingletonCreation.
    static KaCManagerMesh *CreateSingleton(void);

    KaCManagerMesh();
    // Out of line: the mesh parts it frees are complete types only there.
    ~KaCManagerMesh() override;

    void Init() override;
    // Meshes stay registered: neither KERNEL_RESET nor MANAGER_MESH_RESET empties the
    // registry.
    void Reset() override {}
    // Every mesh's Reload in registry order; a failure ends the walk.
    void Reload() override;
    void InputMessage(KaCMessage *MessagePtr) override;
    void Draw() override {}

    // The mesh already registered under FileName cut at its first "." (exact case, first
    // in id order), else a new mesh of the kind the extension names; -1 when nothing
    // could be built, after one log line.
    Kalvadan::KaId Load(std::string FileName);
    // An id without a mesh draws nothing.
    void DrawObject(Kalvadan::KaId ObjectID);
    // Looks the name up (loading it when needed) at every call: not for per-frame use.
    void DrawObject(std::string Name);
    void DrawObject(std::string Name, int KeyFrame);

    bool GetShowTBN() const { return ShowTBN; }

private:
    struct KaCMeshTag;
    static const KaCMeshTag MeshTags[];

    Kalvadan::KaId FindLoaded(const std::string &FileName) const;
    Kalvadan::KaId Build(const KaCMeshTag &Tag, std::string FileName);
    std::unique_ptr<KaCMesh> BuildModel(const KaCMeshTag &Tag, const std::string &FileName, const std::string &Path);
    KaCMeshData *TakeModelMesh(KaCModelMesh &Record, const std::string &MaterialName);
    // Frees the record: the arrays a mesh data took are kept (once each), the others freed.
    void ReleaseModel(KaCModel *Model);
    void KeepArray(float *Array);
    void HandExtensions(KaCMesh &Mesh) const;
    void ProbeExtensions(void);
    void SwitchTangentSpaceView(void);

    bool ShowTBN = false;
    bool CompiledVertexArray = false;
    PFNGLLOCKARRAYSEXTPROC LockArrays = nullptr;
    PFNGLUNLOCKARRAYSEXTPROC UnlockArrays = nullptr;
    bool VertexBufferObject = false;
    PFNGLGENBUFFERSARBPROC GenBuffers = nullptr;
    PFNGLBINDBUFFERARBPROC BindBuffer = nullptr;
    PFNGLBUFFERDATAARBPROC BufferData = nullptr;
    PFNGLDELETEBUFFERSARBPROC DeleteBuffers = nullptr;

    // The children of the model groups, which the registry does not hold, and every
    // distinct array they took from the model records.
    std::vector<std::unique_ptr<KaCMeshData>> ModelParts;
    std::vector<std::unique_ptr<float[]>> ModelArrays;
    std::set<const float *> KeptArrays;
};

#endif
