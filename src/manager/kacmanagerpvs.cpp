/*
 * Creates the PVS manager and runs its Draw step, which forwards to the entity manager's Draw
 * whenever that manager exists.
 */
#include "manager/kacmanagerpvs.h"

#include <string>

#include "common/kaccallstack.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerentity.h"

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
    KaCManagerEntity *Entities = GET_MANAGER_ENTITY;
    // Without an entity manager the step draws nothing and raises no failure.
    if (Entities != nullptr)
        Entities->Draw();
    KA_GUARD_END("void KaCManagerPVS::Draw(void)")
}
