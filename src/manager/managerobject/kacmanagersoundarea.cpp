#include "manager/managerobject/kacmanagersoundarea.h"

#include <string>

#include "common/kaccallstack.h"
#include "common/kacshareddata.h"
#include "manager/kacsingleton.h"

KaCManagerSoundArea *KaCManagerSoundArea::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return KaCreateSingleton<KaCManagerSoundArea>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerSoundArea* KaCManagerSoundArea::CreateSingleton(void)")
}

KaCManagerSoundArea::KaCManagerSoundArea()
KA_GUARD_BEGIN
KA_GUARD_END("KaCManagerSoundArea::KaCManagerSoundArea(void)")

// A destructor cannot pass a failure on: its record is written, then the program ends.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
KaCManagerSoundArea::~KaCManagerSoundArea()
{
    KA_GUARD_BEGIN
    KaForgetSingleton(this);
    KA_GUARD_END("KaCManagerSoundArea::~KaCManagerSoundArea(void)")
}
#pragma GCC diagnostic pop

void KaCManagerSoundArea::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCSoundArea *>::Init();
    SetPriority(2);
    SharedData->FluxConsol << std::string("KaCManagerSoundArea::INIT SUCESS");
    SharedData->FluxConsol.Endl();
    KA_GUARD_END("void KaCManagerSoundArea::Init(void)")
}

void KaCManagerSoundArea::Reset()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerSoundArea::Reset(void)")
}

void KaCManagerSoundArea::Reload()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerSoundArea::Reload(void)")
}

void KaCManagerSoundArea::Draw()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerSoundArea::Draw(void)")
}
