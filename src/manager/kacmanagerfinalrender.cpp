#include "manager/kacmanagerfinalrender.h"

#include <string>

#include "common/kaccallstack.h"
#include "common/kacshareddata.h"
#include "manager/kacsingleton.h"

KaCManagerFinalRender *KaCManagerFinalRender::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return KaCreateSingleton<KaCManagerFinalRender>(KaSingletonForm::Return);
    KA_GUARD_END("KaCManagerFinalRender* KaCManagerFinalRender::CreateSingleton(void)")
}

KaCManagerFinalRender::KaCManagerFinalRender()
KA_GUARD_BEGIN
KA_GUARD_END("KaCManagerFinalRender::KaCManagerFinalRender(void)")

// A destructor cannot pass a failure on: its record is written, then the program ends.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
KaCManagerFinalRender::~KaCManagerFinalRender()
{
    KA_GUARD_BEGIN
    KaForgetSingleton(this);
    KA_GUARD_END("KaCManagerFinalRender::~KaCManagerFinalRender(void)")
}
#pragma GCC diagnostic pop

void KaCManagerFinalRender::Init()
{
    KA_GUARD_BEGIN
    SetPriority(2);
    SharedData->FluxConsol << std::string("KaCManagerFinalRender::INIT SUCESS");
    SharedData->FluxConsol.Endl();
    SharedData->Log << "KaCManagerFinalRender::INIT SUCESS" << std::endl;
    KA_GUARD_END("void KaCManagerFinalRender::Init(void)")
}

void KaCManagerFinalRender::Reset()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerFinalRender::Reset(void)")
}

void KaCManagerFinalRender::Reload()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerFinalRender::Reload(void)")
}
