#include "gameengine/kacgameshareddata.h"

#include "common/kaccallstack.h"
#include "manager/kacsingleton.h"

KaCGameSharedData *KaCGameSharedData::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return KaCreateSingleton<KaCGameSharedData>(KaSingletonForm::Return);
    KA_GUARD_END("KaCGameSharedData* KaCGameSharedData::CreateSingleton(void)")
}

KaCGameSharedData::KaCGameSharedData(void)
KA_GUARD_BEGIN
    Self = this;
KA_GUARD_END("KaCGameSharedData::KaCGameSharedData(void)")

// A destructor cannot pass a failure on: its record is written, then the program ends.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
KaCGameSharedData::~KaCGameSharedData(void)
{
    KA_GUARD_BEGIN
    // The instance pointer is cleared too, so that nothing answers a freed object.
    KaForgetSingleton(this);
    KA_GUARD_END("KaCGameSharedData::~KaCGameSharedData(void)")
}
#pragma GCC diagnostic pop
