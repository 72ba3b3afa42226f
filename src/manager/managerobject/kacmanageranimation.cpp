/*
 * Owns the loaded animations in the inherited registry and advances them: each Proceed call runs
 * Step on every one, and the messages reset, reload or load. Init has to run first so the manager
 * joins the kernel and animation groups; unlike the action-area manager, it writes its init line
 * without the console-only form.
 */
#include "manager/managerobject/kacmanageranimation.h"

#include <memory>

#include "common/kaccallstack.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"

KaCManagerAnimation *KaCManagerAnimation::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerAnimation>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerAnimation* KaCManagerAnimation::CreateSingleton(void)")
}

KaCManagerAnimation::KaCManagerAnimation()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerAnimation"))
KA_GUARD_END("KaCManagerAnimation::KaCManagerAnimation(void)")

void KaCManagerAnimation::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCAnimation *>::Init();
    SetPriority(2);
    AddGroup(GROUP_KERNEL);
    AddGroup(GROUP_MANAGER_ANIMATION);
    WriteInitLine();
    KA_GUARD_END("void KaCManagerAnimation::Init(void)")
}

void KaCManagerAnimation::Reset()
{
}

void KaCManagerAnimation::Reload()
{
    KA_GUARD_BEGIN
    for (const auto &Entry : ObjectMap)
        Entry.second->Reload();
    SharedData->FluxConsol << std::string("KaCManagerAnimation reloaded");
    SharedData->FluxConsol.Endl();
    KA_GUARD_END("void KaCManagerAnimation::Reload(void)")
}

void KaCManagerAnimation::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    const int Id = MessagePtr->GetId();
    if (AnswerKernelMessage(Id))
        return;
    if (Id == MANAGER_ANIMATION_RESET)
        Reset();
    else if (Id == MANAGER_ANIMATION_RELOAD)
        Reload();
    else if (Id == MANAGER_ANIMATION_LOAD)
        Load(MessagePtr->GetParameterNumberAsString(0));
    KA_GUARD_END("void KaCManagerAnimation::InputMessage(KaCMessage *MessagePtr)")
}

void KaCManagerAnimation::Proceed(void)
{
    KA_GUARD_BEGIN
    for (const auto &Entry : ObjectMap)
        Entry.second->Step();
    KA_GUARD_END("void KaCManagerAnimation::Proceed(void)")
}

void KaCManagerAnimation::Load(std::string FileName)
{
    KA_GUARD_BEGIN
    std::unique_ptr<KaCAnimation> Animation(new KaCAnimation());
    // AddOwned runs only after LoadFile returns; if LoadFile throws, the unique_ptr deletes the
    // animation before anything is registered.
    Animation->LoadFile(FileName);
    AddOwned(std::move(Animation));
    KA_GUARD_END("void KaCManagerAnimation::Load(std::string FileName)")
}
