// Base of every drawable geometry (model meshes, groups, billboards, the flag, the
// particle renderer, the effect meshes): the extension entry points the mesh manager
// hands over, the tangent-space switch, a key-frame draw and the face gizmo list.
#ifndef KACMESH_H
#define KACMESH_H

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <string>
#include <vector>

#include "object/object3d/kacobject3d.h"

class KaCGizmo;

struct MeshHeader
{
    int32_t Value;
};

class KaCMesh : public KaCObject3D
{
public:
    KaCMesh();
    ~KaCMesh() override {}

    // A textured test cube under a wide quad, with the material "MATERIAL_TEST".
    void Draw() override;
    virtual void Draw(int KeyFrame) {}
    // Null in the base. Whether the caller owns the list is the derived class's rule.
    virtual std::vector<KaCGizmo *> *GetFaceGizmoList() { return nullptr; }
    virtual void SetShowTBN(bool Show) { ShowTBN = Show; }
    bool GetShowTBN() const { return ShowTBN; }

    void SetCompiledVertexArray(PFNGLLOCKARRAYSEXTPROC Lock, PFNGLUNLOCKARRAYSEXTPROC Unlock);
    void SetVertexBufferObject(PFNGLGENBUFFERSARBPROC Gen, PFNGLBINDBUFFERARBPROC Bind, PFNGLBUFFERDATAARBPROC Data,
                               PFNGLDELETEBUFFERSARBPROC Delete);
    bool GetCompiledVertexArray() const { return CompiledVertexArray; }
    bool GetVertexBufferObject() const { return VertexBufferObject; }

    // Ignores the file; no part of the engine reads a header.
    static MeshHeader GetMeshHeader(std::string FileName);

protected:
    // Kept for the meshes; no draw path calls them.
    bool CompiledVertexArray = false;
    PFNGLLOCKARRAYSEXTPROC LockArrays = nullptr;
    PFNGLUNLOCKARRAYSEXTPROC UnlockArrays = nullptr;
    bool VertexBufferObject = false;
    PFNGLGENBUFFERSARBPROC GenBuffers = nullptr;
    PFNGLBINDBUFFERARBPROC BindBuffer = nullptr;
    PFNGLBUFFERDATAARBPROC BufferData = nullptr;
    PFNGLDELETEBUFFERSARBPROC DeleteBuffers = nullptr;
    bool ShowTBN = false;
};

#endif
