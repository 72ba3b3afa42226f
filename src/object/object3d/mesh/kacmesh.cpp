/*
 * Sets the base mesh defaults: the constructor sets name, kind and id -1, and Draw shows a fixed
 * test shape. The two setters store extension entry points together with a flag that says they
 * were handed over.
 */
#include "object/object3d/mesh/kacmesh.h"

#include "common/kaccallstack.h"
#include "common/kaobjecttype.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagermaterial.h"

using namespace Kalvadan;

namespace
{
struct KaCTestCorner
{
    // U and V are texture coordinates; X, Y and Z are the position. Each run of four corners is
    // one quad.
    float U, V, X, Y, Z;
};

// Six quads; the third is a wide one at y = 10 above the unit cube.
const KaCTestCorner TestCorners[24] = {
    {0, 0, -1, -1, 1},    {1, 0, 1, -1, 1},    {1, 1, 1, 1, 1},     {0, 1, -1, 1, 1},
    {1, 0, -1, -1, -1},   {1, 1, -1, 1, -1},   {0, 1, 1, 1, -1},    {0, 0, 1, -1, -1},
    {0, 1, -10, 10, -10}, {0, 0, -10, 10, 10}, {1, 0, 10, 10, 10},  {1, 1, 10, 10, -10},
    {1, 1, -1, -1, -1},   {0, 1, 1, -1, -1},   {0, 0, 1, -1, 1},    {1, 0, -1, -1, 1},
    {1, 0, 1, -1, -1},    {1, 1, 1, 1, -1},    {0, 1, 1, 1, 1},     {0, 0, 1, -1, 1},
    {0, 0, -1, -1, -1},   {1, 0, -1, -1, 1},   {1, 1, -1, 1, 1},    {0, 1, -1, 1, -1},
};
}

KaCMesh::KaCMesh()
KA_GUARD_BEGIN
    SetName("KaCMesh");
    SetType(KAOBJECT_3D_MESH);
    SetId(-1);
KA_GUARD_END("KaCMesh::KaCMesh(void)")

void KaCMesh::Draw()
{
    KA_GUARD_BEGIN
    glDisable(GL_LIGHTING);
    KaCManagerMaterial *const Materials = GET_MANAGER_MATERIAL;
    // Without a material manager the quads draw with whatever texture is bound.
    if (Materials != nullptr)
        Materials->SetCurrentObject(std::string("MATERIAL_TEST"));
    glBegin(GL_QUADS);
    for (const KaCTestCorner &Corner : TestCorners)
    {
        glTexCoord2f(Corner.U, Corner.V);
        glVertex3f(Corner.X, Corner.Y, Corner.Z);
    }
    glEnd();
    KA_GUARD_END("void KaCMesh::Draw(void)")
}

void KaCMesh::SetCompiledVertexArray(PFNGLLOCKARRAYSEXTPROC Lock, PFNGLUNLOCKARRAYSEXTPROC Unlock)
{
    LockArrays = Lock;
    UnlockArrays = Unlock;
    // The flag is set whatever the pointers are, null included.
    CompiledVertexArray = true;
}

void KaCMesh::SetVertexBufferObject(PFNGLGENBUFFERSARBPROC Gen, PFNGLBINDBUFFERARBPROC Bind,
                                    PFNGLBUFFERDATAARBPROC Data, PFNGLDELETEBUFFERSARBPROC Delete)
{
    GenBuffers = Gen;
    BindBuffer = Bind;
    BufferData = Data;
    DeleteBuffers = Delete;
    VertexBufferObject = true;
}

MeshHeader KaCMesh::GetMeshHeader(std::string FileName)
{
    (void)FileName;
    // The value is always 1, whatever the name.
    return MeshHeader{1};
}
