/*
 * Sets the name, type and id of the level-of-detail mesh. Both draws end in the empty keyed draw,
 * so nothing is sent to GL.
 */
#include "object/object3d/mesh/kacmeshlod.h"

#include "common/kaccallstack.h"
#include "common/kaobjecttype.h"

using namespace Kalvadan;

KaCMeshLOD::KaCMeshLOD()
KA_GUARD_BEGIN
    SetName("KaCMeshLOD");
    SetType(KAOBJECT_3D_MESH_LOD);
    SetId(-1);
KA_GUARD_END("KaCMeshLOD::KaCMeshLOD(void)")

KaCMeshLOD::KaCMeshLOD(std::string Name) : KaCMeshLOD()
{
    KA_GUARD_BEGIN
    LoadFile(Name);
    KA_GUARD_END("KaCMeshLOD::KaCMeshLOD(std::string Name)")
}

void KaCMeshLOD::Draw()
{
    KA_GUARD_BEGIN
    Draw(0);
    KA_GUARD_END("void KaCMeshLOD::Draw(void)")
}
