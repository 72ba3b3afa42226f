#include "manager/kacmanagerpvs.h"

#include <string>

#include "common/kaccallstack.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagertable.h"

namespace
{
// The entity manager's Draw, run once that manager is part of the build; until then
// the step draws nothing.
void (*const EntityDraw)(KaCManager *Manager) = nullptr;
}

KaCManagerPVS *KaCManagerPVS::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerPVS>(KaSingletonForm::Return);
    KA_GUARD_END("KaCManagerPVS* KaCManagerPVS::CreateSingleton(void)")
}

KaCManagerPVS::KaCManagerPVS()
KA_GUARD_BEGIN_WITH(KaCManager("KaCManagerPVS"))
KA_GUARD_END("KaCManagerPVS::KaCManagerPVS(void)")

void KaCManagerPVS::Init()
{
    KA_GUARD_BEGIN
    SetPriority(2);
    WriteInitLine();
    KA_GUARD_END("void KaCManagerPVS::Init(void)")
}

void KaCManagerPVS::Draw(void)
{
    KA_GUARD_BEGIN
    KaCManager *Entities = ManagerTable[MANAGER_ENTITY];
    if (EntityDraw != nullptr && Entities != nullptr)
        EntityDraw(Entities);
    KA_GUARD_END("void KaCManagerPVS::Draw(void)")
}
