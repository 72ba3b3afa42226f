#include "manager/kacmanagerpvs.h"

#include <string>

#include "common/kaccallstack.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagertable.h"
#include "manager/kacsingleton.h"

namespace
{
// The entity manager's Draw, run once that manager is part of the build; until then
// the step draws nothing.
void (*const EntityDraw)(KaCManager *Manager) = nullptr;
}

KaCManagerPVS *KaCManagerPVS::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return KaCreateSingleton<KaCManagerPVS>(KaSingletonForm::Return);
    KA_GUARD_END("KaCManagerPVS* KaCManagerPVS::CreateSingleton(void)")
}

KaCManagerPVS::KaCManagerPVS()
KA_GUARD_BEGIN
KA_GUARD_END("KaCManagerPVS::KaCManagerPVS(void)")

// A destructor cannot pass a failure on: its record is written, then the program ends.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
KaCManagerPVS::~KaCManagerPVS()
{
    KA_GUARD_BEGIN
    KaForgetSingleton(this);
    KA_GUARD_END("KaCManagerPVS::~KaCManagerPVS(void)")
}
#pragma GCC diagnostic pop

void KaCManagerPVS::Init()
{
    KA_GUARD_BEGIN
    SetPriority(2);
    SharedData->FluxConsol << std::string("KaCManagerPVS::INIT SUCESS");
    SharedData->FluxConsol.Endl();
    SharedData->Log << "KaCManagerPVS::INIT SUCESS" << std::endl;
    KA_GUARD_END("void KaCManagerPVS::Init(void)")
}

void KaCManagerPVS::Reset()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerPVS::Reset(void)")
}

void KaCManagerPVS::Reload()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerPVS::Reload(void)")
}

void KaCManagerPVS::Draw(void)
{
    KA_GUARD_BEGIN
    KaCManager *Entities = ManagerTable[MANAGER_ENTITY];
    if (EntityDraw != nullptr && Entities != nullptr)
        EntityDraw(Entities);
    KA_GUARD_END("void KaCManagerPVS::Draw(void)")
}
