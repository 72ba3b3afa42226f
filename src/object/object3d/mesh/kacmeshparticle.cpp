#include "object/object3d/mesh/kacmeshparticle.h"

#include "common/kaccallstack.h"

using namespace Kalvadan;

KaCMeshParticle::KaCMeshParticle()
KA_GUARD_BEGIN
    SetName("KaCMeshParticle");
    SetType(KAOBJECT_3D_MESH_PARTICLE);
    SetId(-1);
KA_GUARD_END("KaCMeshParticle::KaCMeshParticle(void)")

void KaCMeshParticle::Draw()
{
    Draw(0);
}
