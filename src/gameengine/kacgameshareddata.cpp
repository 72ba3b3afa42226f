/*
 * Builds and tears down the game's single shared-data object: CreateSingleton goes through the
 * common singleton helper, the constructor points Self at the new object, and the destructor
 * removes the helper's record of it.
 */
#include "gameengine/kacgameshareddata.h"

#include "common/kaccallstack.h"
#include "common/kacsingleton.h"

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

KaCGameSharedData::~KaCGameSharedData(void)
{
    KA_DESTRUCTOR_GUARD_BEGIN
    // The instance pointer is cleared too, so that nothing answers a freed object.
    KaForgetSingleton(this);
    KA_DESTRUCTOR_GUARD_END("KaCGameSharedData::~KaCGameSharedData(void)")
}
