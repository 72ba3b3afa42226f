/*
 * Keeps the engine clock in 10 ms units and owns the timers made from files or from
 * add-simple-timer messages. Init records StartTime, and CheckMessage hands every timer the time
 * elapsed since then, so the ticks timers see start from the manager's initialisation.
 * InputMessage first lets AnswerKernelMessage consume kernel messages, then dispatches the time
 * messages to Reset, Reload, ListTimers, AddSimpleTimer and Load. Timers are built in a unique_ptr
 * and pass to the registry only through AddOwned.
 */
#include "manager/managerobject/kacmanagertime.h"

#include <cstdint>
#include <memory>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "platform/kacticks.h"

using namespace Kalvadan;

KaCManagerTime *KaCManagerTime::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerTime>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerTime* KaCManagerTime::CreateSingleton(void)")
}

KaCManagerTime::KaCManagerTime()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerTime"))
KA_GUARD_END("KaCManagerTime::KaCManagerTime(void)")

void KaCManagerTime::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCTimer *>::Init();
    SetPriority(2);
    AddGroup(GROUP_KERNEL);
    AddGroup(GROUP_MANAGER_TIME);
    // Before Init runs StartTime is 0, so GetTimeSinceStart then equals GetTime.
    StartTime = GetTime();
    WriteInitLine(KaInitLine::ConsoleOnly);
    KA_GUARD_END("void KaCManagerTime::Init(void)")
}

void KaCManagerTime::Reset()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCTimer *>::Reset();
    KA_GUARD_END("void KaCManagerTime::Reset(void)")
}

void KaCManagerTime::Reload()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerTime::Reload(void)")
}

void KaCManagerTime::Draw()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerTime::Draw(void)")
}

void KaCManagerTime::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    if (AnswerKernelMessage(MessagePtr->GetId()))
        return;
    switch (MessagePtr->GetId())
    {
    case MANAGER_TIME_RESET:
        Reset();
        break;
    case MANAGER_TIME_RELOAD:
        Reload();
        break;
    case MANAGER_TIME_LIST:
        ListTimers();
        break;
    case MANAGER_TIME_ADD_SIMPLE_TIMER:
        AddSimpleTimer(*MessagePtr);
        break;
    case MANAGER_TIME_LOAD:
        Load(MessagePtr->GetParameterNumberAsString(0));
        break;
    default:
        break;
    }
    KA_GUARD_END("void KaCManagerTime::InputMessage(KaCMessage *MessagePtr)")
}

// Integer arithmetic throughout: 10 ms a unit, exact however long the counter runs.
int KaCManagerTime::GetTime(void)
{
    // With no shared data yet the counter is queried with render mode -1.
    const uint32_t Ticks = KaGetPlatformTicks(SharedData ? SharedData->RenderInfo.GetRenderMode() : -1);
    // The quotient is at most 429496729, so the cast to int never overflows; 123456 ms gives
    // 12345.
    return static_cast<int>(Ticks / 10u);
}

int KaCManagerTime::GetTimeSinceStart(void) const
{
    // The subtraction is done in uint32_t so it never hits signed overflow; StartTime 1000 and
    // GetTime 1500 give 500, five seconds.
    return static_cast<int>(static_cast<uint32_t>(GetTime()) - static_cast<uint32_t>(StartTime));
}

int KaCManagerTime::GetTimerAge(KaId id)
{
    KaCTimer *Timer = GetObject(id);
    if (Timer == nullptr)
        return 0;
    // The age is measured against the creation time the timer recorded.
    return GetTime() - Timer->GetCreationTime();
}

void KaCManagerTime::CheckMessage(void)
{
    // GetTimeSinceStart is read anew for each timer, and timers tick in registry order.
    for (const auto &Entry : ObjectMap)
        Entry.second->Tick(static_cast<unsigned int>(GetTimeSinceStart()));
}

KaId KaCManagerTime::Load(std::string FileName)
{
    try
    {
        // The unique_ptr frees the timer if its Load fails or throws before AddOwned takes it.
        std::unique_ptr<KaCTimer> Timer(new KaCTimer());
        if (!Timer->Load(FileName, GetTime()))
            return -1;
        return AddOwned(std::move(Timer));
    }
    catch (const KaCExpFileNotFound &Failure)
    {
        SharedData->Log << "KaCManagerTime::KaCExpFileNotFound->" << Failure.Text << std::endl;
    }
    catch (...)
    {
        SharedData->Log << "KaCManagerTime KaCeption loading KaCTimer" << std::endl;
    }
    return -1;
}

// The parameters are read first, so a request that lacks one registers nothing.
void KaCManagerTime::AddSimpleTimer(const KaCMessage &Request)
{
    // Parameter 0 is the first execution time; parameter 1 rides in the message the timer sends
    // when it fires.
    const int FirstExecution = Request.GetParameterNumberAsInt(0);
    KaCMessage Fired(MANAGER_TIME_TIMER);
    Fired.AddParameter(Request.GetParameterNumberAsString(1));
    std::unique_ptr<KaCTimer> Timer(new KaCTimer());
    Timer->SetStartTime(GetTime());
    Timer->SetNextExecution(FirstExecution);
    // One execution: the timer fires once.
    Timer->SetNumberExecution(1);
    Timer->SetMessage(Fired);
    // The new id is not passed back to the sender.
    AddOwned(std::move(Timer));
}

void KaCManagerTime::ListTimers(void)
{
    ListObjects("Time name:");
    SharedData->FluxConsol.Endl();
}
