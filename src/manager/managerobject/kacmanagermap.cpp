#include "manager/managerobject/kacmanagermap.h"

#include <string>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacshareddata.h"
#include "manager/kacsingleton.h"

KaCManagerMap *KaCManagerMap::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return KaCreateSingleton<KaCManagerMap>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerMap* KaCManagerMap::CreateSingleton(void)")
}

KaCManagerMap::KaCManagerMap()
KA_GUARD_BEGIN
KA_GUARD_END("KaCManagerMap::KaCManagerMap(void)")

// A destructor cannot pass a failure on: its record is written, then the program ends.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
KaCManagerMap::~KaCManagerMap()
{
    KA_GUARD_BEGIN
    KaForgetSingleton(this);
    KA_GUARD_END("KaCManagerMap::~KaCManagerMap(void)")
}
#pragma GCC diagnostic pop

void KaCManagerMap::Init()
{
    KA_GUARD_BEGIN
    SetPriority(2);
    KaCManagerObject<KaCMap *>::Init();
    SharedData->FluxConsol << std::string("KaCManagerMap::INIT SUCESS");
    SharedData->FluxConsol.Endl();
    KA_GUARD_END("void KaCManagerMap::Init(void)")
}

void KaCManagerMap::Draw()
{
    KA_GUARD_BEGIN
    if (CurrentId == -1)
        return;
    KaCMap *Current = GetCurrentObject();
    if (Current == nullptr)
        return;
    try
    {
        Current->Draw();
    }
    catch (...)
    {
        throw KaCExpDraw();
    }
    KA_GUARD_END("void KaCManagerMap::Draw(void)")
}
