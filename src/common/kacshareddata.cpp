#include "common/kacshareddata.h"

#include "common/kaccallstack.h"
#include "common/kacsingleton.h"

KaCSharedData *SharedData = nullptr;

KaCSharedData *KaCSharedData::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return KaCreateSingleton<KaCSharedData>(KaSingletonForm::Return);
    KA_GUARD_END("KaCSharedData* KaCSharedData::CreateSingleton(void)")
}

KaCSharedData::KaCSharedData(void)
KA_GUARD_BEGIN
    Self = this;
    CameraPosition = nullptr;
    ViewVector = nullptr;
    FacesDrawn = 0;
    WriteOnScreen = nullptr;
    WriteDirectOnScreen = nullptr;
KA_GUARD_END("KaCSharedData::KaCSharedData(void)")

KaCSharedData::~KaCSharedData(void)
{
    KA_DESTRUCTOR_GUARD_BEGIN
    KaForgetSingleton(this);
    // The end of any blackboard, not only the instance, lets a later CreateSingleton
    // build a new one.
    KaCSingletonState<KaCSharedData>::Created = false;
    KA_DESTRUCTOR_GUARD_END("KaCSharedData::~KaCSharedData(void)")
}
