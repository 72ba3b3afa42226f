/*
 * Owns the loaded action areas in the inherited registry and drives them: messages reset, reload,
 * load or list them, and each Draw call runs every area's own Draw. Init must run before messages
 * arrive, since it adds the kernel and action-area groups.
 */
#include "manager/managerobject/kacmanageractionarea.h"

#include <memory>

#include "common/kaccallstack.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"

using Kalvadan::KaId;

KaCManagerActionArea *KaCManagerActionArea::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerActionArea>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerActionArea* KaCManagerActionArea::CreateSingleton(void)")
}

KaCManagerActionArea::KaCManagerActionArea()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerActionArea"))
KA_GUARD_END("KaCManagerActionArea::KaCManagerActionArea(void)")

void KaCManagerActionArea::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCActionArea *>::Init();
    SetPriority(2);
    AddGroup(GROUP_KERNEL);
    AddGroup(GROUP_MANAGER_ACTIONAREA);
    WriteInitLine(KaInitLine::ConsoleOnly);
    KA_GUARD_END("void KaCManagerActionArea::Init(void)")
}

void KaCManagerActionArea::Reset()
{
}

void KaCManagerActionArea::Reload()
{
    KA_GUARD_BEGIN
    for (const auto &Entry : ObjectMap)
        Entry.second->Reload();
    SharedData->FluxConsol << std::string("KaCManagerActionArea reloaded");
    SharedData->FluxConsol.Endl();
    KA_GUARD_END("void KaCManagerActionArea::Reload(void)")
}

void KaCManagerActionArea::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    const int Id = MessagePtr->GetId();
    // The shared base handler answers kernel messages first; when it takes the id, none of the
    // action-area branches run.
    if (AnswerKernelMessage(Id))
        return;
    if (Id == MANAGER_ACTIONAREA_RESET)
        Reset();
    else if (Id == MANAGER_ACTIONAREA_RELOAD)
        Reload();
    else if (Id == MANAGER_ACTIONAREA_LOAD)
        Load(MessagePtr->GetParameterNumberAsString(0));
    else if (Id == MANAGER_ACTIONAREA_LIST)
        ListObjects("Action Area name:");
    KA_GUARD_END("void KaCManagerActionArea::InputMessage(KaCMessage *MessagePtr)")
}

void KaCManagerActionArea::Draw()
{
    KA_GUARD_BEGIN
    for (const auto &Entry : ObjectMap)
        Entry.second->Draw();
    KA_GUARD_END("void KaCManagerActionArea::Draw(void)")
}

KaId KaCManagerActionArea::Load(std::string FileName)
{
    std::unique_ptr<KaCActionArea> Area(new KaCActionArea());
    // A refused file returns before AddOwned, so the unique_ptr deletes the area and the registry
    // stays unchanged.
    if (!Area->LoadFile(FileName))
        return -1;
    return AddOwned(std::move(Area));
}
