/*
 * Owns loading screens built straight from file names and keeps at most one current. InputMessage
 * lets the kernel handler answer first, then handles this manager's commands. Jumps to the first
 * or last frame act on the current screen directly, while next and previous go through
 * StepCurrent, whose false answer clears CurrentId. Draw forwards to the current screen and does
 * nothing while none is current.
 */
#include "manager/managerobject/kacmanagerloadingscreen.h"

#include <memory>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"

using namespace Kalvadan;

KaCManagerLoadingScreen *KaCManagerLoadingScreen::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerLoadingScreen>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerLoadingScreen* KaCManagerLoadingScreen::CreateSingleton(void)")
}

KaCManagerLoadingScreen::KaCManagerLoadingScreen()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerLoadingScreen"))
KA_GUARD_END("KaCManagerLoadingScreen::KaCManagerLoadingScreen(void)")

void KaCManagerLoadingScreen::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCLoadingScreen *>::Init();
    SetPriority(2);
    AddGroup(GROUP_KERNEL);
    AddGroup(GROUP_MANAGER_LOADINGSCREEN);
    WriteInitLine(KaInitLine::ConsoleOnly);
    KA_GUARD_END("void KaCManagerLoadingScreen::Init(void)")
}

void KaCManagerLoadingScreen::Reset()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCLoadingScreen *>::Reset();
    KA_GUARD_END("void KaCManagerLoadingScreen::Reset(void)")
}

void KaCManagerLoadingScreen::Reload()
{
    // Reload rereads nothing; loaded screens stay as they are.
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerLoadingScreen::Reload(void)")
}

// MANAGER_LOADINGSCREEN_LIST has the template's listing, which writes nothing.
void KaCManagerLoadingScreen::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    if (AnswerKernelMessage(MessagePtr->GetId()))
        return;
    // Read once before the switch; only the first-frame and last-frame cases use it.
    KaCLoadingScreen *Current = GetCurrentObject();
    switch (MessagePtr->GetId())
    {
    case MANAGER_LOADINGSCREEN_RESET:
        Reset();
        break;
    case MANAGER_LOADINGSCREEN_RELOAD:
        Reload();
        break;
    case MANAGER_LOADINGSCREEN_LOAD:
        Load(MessagePtr->GetParameterNumberAsString(0));
        break;
    case MANAGER_LOADINGSCREEN_LIST:
        List();
        break;
    case MANAGER_LOADINGSCREEN_FIRST_FRAME:
        if (Current != nullptr)
            Current->First();
        break;
    case MANAGER_LOADINGSCREEN_LAST_FRAME:
        if (Current != nullptr)
            Current->Last();
        break;
    case MANAGER_LOADINGSCREEN_NEXT_FRAME:
        StepCurrent(&KaCLoadingScreen::Next);
        break;
    case MANAGER_LOADINGSCREEN_PREVIOUS_FRAME:
        StepCurrent(&KaCLoadingScreen::Previous);
        break;
    default:
        break;
    }
    KA_GUARD_END("void KaCManagerLoadingScreen::InputMessage(KaCMessage *MessagePtr)")
}

void KaCManagerLoadingScreen::StepCurrent(bool (KaCLoadingScreen::*Step)())
{
    KaCLoadingScreen *Current = GetCurrentObject();
    // Example: on the last frame, NEXT_FRAME makes Next answer false, so CurrentId becomes -1 and
    // each following Draw returns at once until another screen is made current.
    if (Current != nullptr && !(Current->*Step)())
        CurrentId = -1;
}

void KaCManagerLoadingScreen::Draw()
{
    KA_GUARD_BEGIN
    KaCLoadingScreen *Current = GetCurrentObject();
    if (Current == nullptr)
        return;
    try
    {
        Current->Draw();
    }
    catch (...)
    {
        // The original exception is dropped; callers see only KaCExpDraw naming this manager.
        throw KaCExpDraw("KaCManagerLoadingScreen::Draw");
    }
    KA_GUARD_END("void KaCManagerLoadingScreen::Draw(void)")
}

KaId KaCManagerLoadingScreen::Load(std::string FileName)
{
    KA_GUARD_BEGIN
    return AddOwned(std::unique_ptr<KaCLoadingScreen>(new KaCLoadingScreen(FileName)));
    KA_GUARD_END("Kalvadan::KaId KaCManagerLoadingScreen::Load(std::string FileName)")
}

KaId KaCManagerLoadingScreen::LoadAndSetCurrent(std::string FileName)
{
    KA_GUARD_BEGIN
    const KaId Id = Load(FileName);
    // Reached only when Load returned, so a throwing read leaves the current screen unchanged.
    SetCurrentObject(Id);
    return Id;
    KA_GUARD_END("Kalvadan::KaId KaCManagerLoadingScreen::LoadAndSetCurrent(std::string FileName)")
}
