/*
 * A key-frame mesh that so far only sets its name, kind and id. Draw() forwards to Draw(0), which
 * this class leaves empty.
 */
#include "object/object3d/mesh/kacmeshanimation.h"

#include "common/kaccallstack.h"
#include "common/kaobjecttype.h"

using namespace Kalvadan;

KaCMeshAnimation::KaCMeshAnimation()
KA_GUARD_BEGIN
    SetName("KaCMeshAnimation");
    SetType(KAOBJECT_3D_MESH_ANIMATION);
    SetId(-1);
KA_GUARD_END("KaCMeshAnimation::KaCMeshAnimation(void)")

KaCMeshAnimation::KaCMeshAnimation(std::string Name) : KaCMeshAnimation()
{
    KA_GUARD_BEGIN
    LoadFile(Name);
    KA_GUARD_END("KaCMeshAnimation::KaCMeshAnimation(std::string Name)")
}

void KaCMeshAnimation::Draw()
{
    KA_GUARD_BEGIN
    Draw(0);
    KA_GUARD_END("void KaCMeshAnimation::Draw(void)")
}
