// The time manager: its messages, timer files through MANAGER_TIME_LOAD, simple timers,
// the listing and the per-frame check.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagerload.h"
#include "manager/managerobject/kacmanagertime.h"
#include "platform/kacticks.h"
#include "support/datapackfixture.h"
#include "support/framedrain.h"
#include "support/timerfile.h"

namespace
{
class KaCManagerTimeTest : public DataPackFixture
{
protected:
    void SetUp() override
    {
        DataPackFixture::SetUp();
        // The timer path is registered before the manager is built, so each later Load by name
        // finds the .Tim files the tests write under the timer folder.
        Paths->AddObjectPath(Kalvadan::KAOBJECT_TIMER, "../Data/Base/Timer/", "Tim");
        Time.reset(new KaCManagerTime());
        Time->Init();
        // The console and the message flux are drained and the results dropped, so each test sees
        // only what its own steps produce; the Init line above, for one, is gone by now.
        ConsoleLines();
        Queue();
    }
    void TearDown() override
    {
        // The manager is freed before the base tear-down, mirroring the order of SetUp.
        Time.reset();
        DataPackFixture::TearDown();
    }

    // Builds a message with the given id and parameters and hands it straight to the manager, with
    // no queue between; anything InputMessage throws reaches the caller, which the
    // missing-parameter test relies on.
    void Send(int Id, const std::vector<std::string> &Parameters = {})
    {
        KaCMessage Message(Id);
        for (const std::string &Parameter : Parameters)
            Message.AddParameter(Parameter);
        Time->InputMessage(&Message);
    }

    // Pops the shared flux until it is empty and returns the messages in pop order; a second call
    // made right away returns an empty vector.
    static std::vector<KaCMessage> Queue()
    {
        std::vector<KaCMessage> Messages;
        while (SharedData->FluxMessage.GetSize() > 0)
            Messages.push_back(SharedData->FluxMessage.Pop());
        return Messages;
    }

    // Writes a timer whose only message is KERNEL_QUIT with no parameters, starting at 0 with no
    // delay between runs; First is its first execution and Count its number of runs, and the reset
    // test passes -1 for a timer that keeps firing.
    void WriteQuitTimer(const std::string &Name, int First, int Count)
    {
        Write("Data/Base/Timer/" + Name + ".Tim",
              "<Object name>" + Name + "<#Object name>\n<Object type>1<#Object type>\n<Start Time>0<#Start Time>\n"
              "<First Execution>" + std::to_string(First) + "<#First Execution>\n"
              "<Number Execution>" + std::to_string(Count) + "<#Number Execution>\n"
              "<Delay Between Execution>0<#Delay Between Execution>\n"
              "<Message><IDMessage>KERNEL_QUIT<#IDMessage><Number Param>0<#Number Param><#Message>\n");
    }

    // Owned here so a test can swap in a fresh manager with reset, which destroys the previous one
    // at that point.
    std::unique_ptr<KaCManagerTime> Time;
};
}

TEST_F(KaCManagerTimeTest, InitListensToItsGroupsAndSaysSoOnTheConsoleOnly)
{
    // The manager from SetUp is replaced so its Init console line is produced again after SetUp
    // drained it.
    Time.reset(new KaCManagerTime());
    Time->Init();
    EXPECT_EQ(Time->GetPriority(), 2);
    EXPECT_TRUE(Time->HasGroup(GROUP_KERNEL));
    EXPECT_TRUE(Time->HasGroup(GROUP_MANAGER_TIME));
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>({"KaCManagerTime::INIT SUCESS"}));
    // Init writes only to the console; the log gains a KaCManagerTime line only once KERNEL_QUIT
    // below produces ShutDown.
    EXPECT_EQ(Log().find("KaCManagerTime"), std::string::npos);
    Send(KERNEL_QUIT);
    EXPECT_TRUE(LogHasLine("KaCManagerTime::ShutDown"));
}

TEST_F(KaCManagerTimeTest, SecondCreateSingletonThrows)
{
    // The fixture's manager is released before the singleton checks; after First is freed, a new
    // CreateSingleton succeeds, so freeing the instance frees the slot.
    Time.reset();
    std::unique_ptr<KaCManagerTime> First(KaCManagerTime::CreateSingleton());
    EXPECT_THROW(KaCManagerTime::CreateSingleton(), KaCExpSingletonCreation);
    First.reset();
    std::unique_ptr<KaCManagerTime> Again(KaCManagerTime::CreateSingleton());
    EXPECT_NE(Again, nullptr);
}

TEST_F(KaCManagerTimeTest, ClockCountsTenMillisecondUnitsOfTheTickCount)
{
    // GetTime is read between two tick counts divided by ten, so it must fall between them; tick
    // counts 12345 and 12347 would bound it to 1234.
    const uint32_t Before = GetTickCount() / 10u;
    const int Now = KaCManagerTime::GetTime();
    const uint32_t After = GetTickCount() / 10u;
    EXPECT_LE(Before, static_cast<uint32_t>(Now));
    EXPECT_LE(static_cast<uint32_t>(Now), After);
    // The manager was created in SetUp just before, so its time since start is still at most 100.
    EXPECT_LE(Time->GetTimeSinceStart(), 100);
}

TEST_F(KaCManagerTimeTest, SimpleTimerFiresOnceAtTheNextCheckWithItsText)
{
    // A delay of 0 makes the timer due at the first check: adding it queues nothing, and the first
    // CheckMessage queues one MANAGER_TIME_TIMER whose only parameter is the text.
    Send(MANAGER_TIME_ADD_SIMPLE_TIMER, {"0", "hello world"});
    ASSERT_EQ(Time->GetNumberObject(), 1u);
    EXPECT_TRUE(Queue().empty());
    Time->CheckMessage();
    const std::vector<KaCMessage> Fired = Queue();
    ASSERT_EQ(Fired.size(), 1u);
    EXPECT_EQ(Fired[0].GetId(), MANAGER_TIME_TIMER);
    EXPECT_EQ(Fired[0].GetOrigin(), MESSAGE_ORIGIN_DEFAULT);
    ASSERT_EQ(Fired[0].GetNumberParameter(), 1);
    EXPECT_EQ(Fired[0].GetParameterNumberAsString(0), "hello world");
    // A second check queues nothing because the timer runs once, yet the spent timer stays
    // registered under the name KaCTimer.
    Time->CheckMessage();
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(Time->GetNumberObject(), 1u);
    EXPECT_EQ(Time->GetFirstObject()->GetName(), "KaCTimer");
}

TEST_F(KaCManagerTimeTest, SimpleTimerFarAheadStaysSilent)
{
    // A delay of 100000 is far beyond a check made at once, so nothing fires.
    Send(MANAGER_TIME_ADD_SIMPLE_TIMER, {"100000", "later"});
    Time->CheckMessage();
    EXPECT_TRUE(Queue().empty());
}

TEST_F(KaCManagerTimeTest, RequestsLackingParametersRegisterNothing)
{
    // Each request missing a parameter escapes InputMessage as std::out_of_range; nothing is
    // registered, and the call stack log names KaCManagerTime::InputMessage.
    EXPECT_THROW(Send(MANAGER_TIME_ADD_SIMPLE_TIMER, {"0"}), std::out_of_range);
    EXPECT_THROW(Send(MANAGER_TIME_ADD_SIMPLE_TIMER), std::out_of_range);
    EXPECT_THROW(Send(MANAGER_TIME_LOAD), std::out_of_range);
    EXPECT_EQ(Time->GetNumberObject(), 0u);
    EXPECT_NE(Folder.Read("bin/callstack.log").find("KaCManagerTime::InputMessage"), std::string::npos);
}

TEST_F(KaCManagerTimeTest, LoadMessageRegistersTheTimerUnderAUniqueName)
{
    WriteQuitTimer("Quit", 0, 1);
    // The same file loaded by bare name and by name with extension gives two timers; one keeps the
    // name Quit, the other gets a different name, and both fire KERNEL_QUIT on the same check.
    Send(MANAGER_TIME_LOAD, {"Quit"});
    Send(MANAGER_TIME_LOAD, {"Quit.Tim"});
    ASSERT_EQ(Time->GetNumberObject(), 2u);
    std::set<std::string> Names;
    for (const auto &Entry : *Time->GetObjectMap())
        Names.insert(Entry.second->GetName());
    EXPECT_EQ(Names.size(), 2u);
    EXPECT_EQ(Names.count("Quit"), 1u);
    Time->CheckMessage();
    const std::vector<KaCMessage> Fired = Queue();
    ASSERT_EQ(Fired.size(), 2u);
    EXPECT_EQ(Fired[0].GetId(), KERNEL_QUIT);
}

TEST_F(KaCManagerTimeTest, LoadOfAMissingOrBrokenFileGivesMinusOne)
{
    // A file lacking the expected tags fails like a missing one: both loads give -1 and the
    // registry stays empty.
    Write("Data/Base/Timer/Broken.Tim", "<Object name>Broken<#Object name>\n<Wrong>1<#Wrong>\n");
    EXPECT_EQ(Time->Load("Missing"), -1);
    EXPECT_EQ(Time->Load("Broken"), -1);
    EXPECT_EQ(Time->GetNumberObject(), 0u);
}

// A timer firing every frame whose message loads its own file, through the load manager
// or the time manager's message, would double every frame: that load is refused and
// named once, and the one timer loaded by hand goes on firing.
TEST_F(KaCManagerTimeTest, ATimerNeverLoadsItsOwnFileThroughItsMessage)
{
    // Both timers start at 0 with -1 runs and no delay, so each fires every frame; Self asks the
    // load manager for its file, Own asks the time manager.
    Write("Data/Base/Timer/Self.Tim", TimerFile("Self", 0, -1, 0, "MANAGER_LOAD_LOAD", "Self.Tim"));
    Write("Data/Base/Timer/Own.Tim", TimerFile("Own", 0, -1, 0, "MANAGER_TIME_LOAD", "Own"));
    // The manager table is pointed at this test's managers; the time entry is saved and put back
    // at the end, and the load entry is cleared.
    KaCManager *const Saved = ManagerTable[MANAGER_TIME];
    KaCManagerLoad Loader;
    ManagerTable[MANAGER_LOAD] = &Loader;
    for (const std::string Name : {"Self", "Own"})
    {
        SCOPED_TRACE(Name);
        // A fresh manager each round, so the timer count and the single log line belong to that
        // round alone.
        Time.reset(new KaCManagerTime());
        Time->Init();
        ManagerTable[MANAGER_TIME] = Time.get();
        ASSERT_NE(Loader.LoadFile(Name + ".Tim"), -1);
        // Each frame, CheckMessage queues the timer's message and DrainFrame hands every queued
        // message to both managers; one message a frame shows that the refused load added no
        // second timer.
        for (int Frame = 0; Frame < 6; ++Frame)
        {
            Time->CheckMessage();
            EXPECT_EQ(DrainFrame([&](KaCMessage &Handled) {
                          Loader.InputMessage(&Handled);
                          Time->InputMessage(&Handled);
                      }),
                      1);
        }
        EXPECT_EQ(Time->GetNumberObject(), 1u);
        // Over six frames the refusal is logged once, not once per frame.
        EXPECT_EQ(CountOf(LogLines(), "KaCManagerLoad::File loaded again by its own messages, refused :"
                                      "../Data/Base/Timer/" + Name + ".Tim"),
                  1);
    }
    ManagerTable[MANAGER_TIME] = Saved;
    ManagerTable[MANAGER_LOAD] = nullptr;
}

TEST_F(KaCManagerTimeTest, ResetSilencesEveryTimer)
{
    WriteQuitTimer("Loop", 0, -1);
    // The manager's own reset and the kernel reset each clear every timer; Loop is loaded again at
    // the start of each pass, and without the reset it would queue KERNEL_QUIT at the next check.
    for (const int Id : {MANAGER_TIME_RESET, KERNEL_RESET})
    {
        const Kalvadan::KaId Loaded = Time->Load("Loop");
        ASSERT_NE(Loaded, -1);
        Send(Id);
        EXPECT_EQ(Time->GetNumberObject(), 0u) << Id;
        Time->CheckMessage();
        EXPECT_TRUE(Queue().empty()) << Id;
    }
}

TEST_F(KaCManagerTimeTest, ListWritesOneLinePerTimerThenAnEmptyLine)
{
    Send(MANAGER_TIME_LIST);
    // With no timers the listing is only its closing empty line.
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>({""}));

    WriteQuitTimer("Quit", 500, 1);
    const Kalvadan::KaId First = Time->Load("Quit");
    Send(MANAGER_TIME_ADD_SIMPLE_TIMER, {"500", "x"});
    // The simple timer's id is read as the last key of the ordered map, which the test takes to be
    // the entry just added.
    const Kalvadan::KaId Second = Time->GetObjectMap()->rbegin()->first;
    Send(MANAGER_TIME_LIST);
    // One line per timer in map order, name then id, then the empty line.
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>({"Time name:Quit Object ID:" + std::to_string(First),
                                                        "Time name:KaCTimer Object ID:" + std::to_string(Second),
                                                        ""}));
}

TEST_F(KaCManagerTimeTest, TimerAgeCountsFromTheTimersCreation)
{
    Send(MANAGER_TIME_ADD_SIMPLE_TIMER, {"500", "x"});
    const Kalvadan::KaId id = Time->GetObjectMap()->begin()->first;
    EXPECT_GE(Time->GetTimerAge(id), 0);
    EXPECT_LE(Time->GetTimerAge(id), 100);
    // An id with no timer gives an age of 0 rather than an error.
    EXPECT_EQ(Time->GetTimerAge(id + 1000), 0);
}
