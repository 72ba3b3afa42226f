/*
 * Owns particle systems read from files and drives them through the manager template's registry.
 * Load builds a system and registers it only when its file reads without error. A system that
 * fails after registering parts elsewhere is parked in FailedSystems, and otherwise only its
 * emitter's position is released. Draw and Reload walk the registry in order, and InputMessage
 * hands kernel ids to the template before looking at this manager's own ids.
 */
#include "manager/managerobject/kacmanagerparticleengine.h"

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"

using Kalvadan::KaId;

KaCManagerPatricleEngine *KaCManagerPatricleEngine::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerPatricleEngine>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerPatricleEngine* KaCManagerPatricleEngine::CreateSingleton(void)")
}

KaCManagerPatricleEngine::KaCManagerPatricleEngine()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerPatricleEngine"))
KA_GUARD_END("KaCManagerPatricleEngine::KaCManagerPatricleEngine(void)")

void KaCManagerPatricleEngine::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCParticleEngine *>::Init();
    SetPriority(2);
    AddGroup(GROUP_KERNEL);
    AddGroup(GROUP_MANAGER_PARTICLEENGINE);
    WriteInitLine();
    KA_GUARD_END("void KaCManagerPatricleEngine::Init(void)")
}

void KaCManagerPatricleEngine::Reset()
{
    KA_GUARD_BEGIN
    SharedData->FluxConsol << std::string("KaCManagerPatricleEngine Reset");
    SharedData->FluxConsol.Endl();
    KA_GUARD_END("void KaCManagerPatricleEngine::Reset(void)")
}

void KaCManagerPatricleEngine::Reload()
{
    KA_GUARD_BEGIN
    for (const auto &Entry : ObjectMap)
        Entry.second->Reload();
    KA_GUARD_END("void KaCManagerPatricleEngine::Reload(void)")
}

void KaCManagerPatricleEngine::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    if (AnswerKernelMessage(MessagePtr->GetId()))
        return;
    const int Id = MessagePtr->GetId();
    if (Id == MANAGER_PARTICLEENGINE_RESET)
        Reset();
    else if (Id == MANAGER_PARTICLEENGINE_RELOAD)
        Reload();
    KA_GUARD_END("void KaCManagerPatricleEngine::InputMessage(KaCMessage *MessagePtr)")
}

void KaCManagerPatricleEngine::Draw()
{
    KA_GUARD_BEGIN
    for (const auto &Entry : ObjectMap)
        Entry.second->Draw();
    KA_GUARD_END("void KaCManagerPatricleEngine::Draw(void)")
}

// The system's own call-stack records are written before a failure ends here.
KaId KaCManagerPatricleEngine::Load(std::string FileName)
{
    // The unique_ptr keeps the system until AddOwned takes it, so a throw from LoadFile leaves it
    // here for the checks after the catch blocks.
    std::unique_ptr<KaCParticleEngine> System(new KaCParticleEngine());
    try
    {
        System->LoadFile(FileName);
        return AddOwned(std::move(System));
    }
    catch (const KaCExpFileNotFound &Failure)
    {
        SharedData->Log << "KaCManagerPatricleEngine::KaCExpFileNotFound->" << Failure.Text << std::endl;
    }
    catch (...)
    {
        SharedData->Log << "KaCManagerPatricleEngine KaCeption loading KaCParticleEngine" << std::endl;
    }
    // A parked system lives as long as the manager; any other system is destroyed when the
    // function returns.
    if (System->HasRegisteredParts())
        FailedSystems.push_back(std::move(System));
    else if (KaCEntity *Emitter = System->GetEmitter())
        Emitter->ReleasePosition();
    // Both a missing file and any other exception end here with -1.
    return -1;
}
