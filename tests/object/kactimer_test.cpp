// The timer's firing rule, driven with chosen times, and its ".Tim" reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "object/kactimer.h"
#include "support/datapackfixture.h"
#include "support/enginetree.h"

namespace
{
// Pops every queued message off the shared queue. Each check can then tell from an empty or
// non-empty result whether the last tick pushed anything.
std::vector<KaCMessage> DrainQueue()
{
    std::vector<KaCMessage> Messages;
    while (SharedData->FluxMessage.GetSize() > 0)
        Messages.push_back(SharedData->FluxMessage.Pop());
    return Messages;
}

// Builds the text of a ".Tim" file with its keys in the order the reader expects. The default
// message is KERNEL_QUIT with no parameters. The file's start time of 7.5 is not what Load keeps:
// the start time comes from Load's argument.
std::string TimerFile(const std::string &First, const std::string &Count, const std::string &Delay,
                      const std::string &Message = "<IDMessage>KERNEL_QUIT<#IDMessage><Number Param>0<#Number Param>")
{
    return "<Object name>Beat<#Object name>\n"
           "<Object type>1<#Object type>\n"
           "<Start Time>7.5<#Start Time>\n"
           "<First Execution>" + First + "<#First Execution>\n"
           "<Number Execution>" + Count + "<#Number Execution>\n"
           "<Delay Between Execution>" + Delay + "<#Delay Between Execution>\n"
           "<Message>" + Message + "<#Message>\n";
}

// Registers the timer path with extension "Tim" before each test, so Load("Beat") resolves to
// ../Data/Base/Timer/Beat.Tim.
class KaCTimerTest : public DataPackFixture
{
protected:
    void SetUp() override
    {
        DataPackFixture::SetUp();
        Paths->AddObjectPath(Kalvadan::KAOBJECT_TIMER, "../Data/Base/Timer/", "Tim");
    }
    // Writes into the timer folder used by the path registered in SetUp.
    void WriteTimer(const std::string &Name, const std::string &Content) { Write("Data/Base/Timer/" + Name, Content); }
};
}

TEST(KaCTimerTick, FiresAtItsTimesOnly)
{
    // Tick pushes onto the engine's shared message queue, so the globals must exist before any
    // timer ticks.
    UseEngineGlobals();
    struct Case
    {
        const char *Label;
        int First;
        int Count;
        int Delay;
        std::vector<unsigned int> Ticks;
        std::vector<unsigned int> Fired;
    };
    // First 100, count 3, delay 50 fires at 100, 150 and 200, and the count is spent by 250. A
    // first check at 400 fires once and moves the next time to 150, not to 450, so checks at 401
    // and 402 fire too. A count of -1 is endless, and with delay 0 the next time stays at 10, so
    // every later check fires, including the repeated 11. Only -1 means endless: -2 never fires.
    const Case Cases[] = {
        {"three firings half a second apart", 100, 3, 50,
         {0, 50, 99, 100, 101, 149, 150, 180, 199, 200, 250, 300, 1000},
         {100, 150, 200}},
        {"a late check fires once and catches up one delay a check", 100, 3, 50, {400, 401, 402, 403}, {400, 401, 402}},
        {"endless with no delay fires at every check", 10, -1, 0, {0, 9, 10, 11, 11, 500}, {10, 11, 11, 500}},
        {"zero executions never fire", 0, 0, 0, {0, 10, 1000}, {}},
        {"other negative counts never fire", 0, -2, 0, {0, 10, 1000}, {}},
        {"a negative first execution is out of reach", -5, 3, 0, {0, 1000, 100000000}, {}},
        {"first execution 0 is due at once", 0, 1, 0, {0, 1}, {0}},
    };
    for (const Case &c : Cases)
    {
        // Each case starts from an empty queue so messages left by a previous case are not counted
        // as a firing.
        DrainQueue();
        KaCTimer Timer;
        Timer.SetNextExecution(c.First);
        Timer.SetNumberExecution(c.Count);
        Timer.SetDelay(c.Delay);
        Timer.SetMessage(KaCMessage(KERNEL_QUIT));
        std::vector<unsigned int> Fired;
        for (unsigned int Time : c.Ticks)
        {
            Timer.Tick(Time);
            // A firing is seen only as a message landing on the queue during that tick.
            if (!DrainQueue().empty())
                Fired.push_back(Time);
        }
        EXPECT_EQ(Fired, c.Fired) << c.Label;
    }
}

TEST(KaCTimerTick, PushesACopyOfItsMessageAndCountsDown)
{
    UseEngineGlobals();
    DrainQueue();
    // Without SetNextExecution the timer is due at time 0, since Tick(0) fires.
    KaCTimer Timer;
    KaCMessage Message(MANAGER_TIME_TIMER);
    // The parameter shows that the queued message carries the timer's parameters, not only its id.
    Message.AddParameter(std::string("ping"));
    Timer.SetMessage(Message);
    Timer.SetNumberExecution(2);
    Timer.SetDelay(5);
    // One firing of two: the count goes 2 to 1, and the next execution becomes 0 + 5 = 5.
    Timer.Tick(0);
    EXPECT_EQ(Timer.GetNumberExecution(), 1);
    EXPECT_EQ(Timer.GetNextExecution(), 5);
    const std::vector<KaCMessage> Pushed = DrainQueue();
    ASSERT_EQ(Pushed.size(), 1u);
    EXPECT_EQ(Pushed[0].GetId(), MANAGER_TIME_TIMER);
    ASSERT_EQ(Pushed[0].GetNumberParameter(), 1);
    EXPECT_EQ(Pushed[0].GetParameterNumberAsString(0), "ping");
}

TEST(KaCTimerTick, ALargeDelayWrapsInsteadOfOverflowing)
{
    UseEngineGlobals();
    DrainQueue();
    KaCTimer Timer;
    // 400000000 + 2000000000 = 2400000000 is above INT_MAX (2147483647), so the stored next
    // execution wraps below zero.
    Timer.SetNextExecution(400000000);
    Timer.SetNumberExecution(-1);
    Timer.SetDelay(2000000000);
    Timer.Tick(400000000);
    // Past the int range: negative as an int, hence never due again.
    EXPECT_LT(Timer.GetNextExecution(), 0);
    // Only the first tick fires, so exactly one message is queued across both ticks.
    Timer.Tick(429496729);
    EXPECT_EQ(DrainQueue().size(), 1u);
}

TEST_F(KaCTimerTest, LoadReadsEveryKeyAndTruncatesTheTimes)
{
    // The times 12.9 and 50.7 are read as ints by dropping the fraction, giving 12 and 50.
    WriteTimer("Beat.Tim", TimerFile("12.9", "3", "50.7",
                                     "<IDMessage>MANAGER_TIME_TIMER<#IDMessage><Number Param>1<#Number Param>"
                                     "<Param:0>tock<#Param:0>"));
    KaCTimer Timer;
    // Start time 4321 comes from the argument. The file name kept is the full resolved path.
    ASSERT_TRUE(Timer.Load("Beat", 4321));
    EXPECT_EQ(Timer.GetName(), "Beat");
    EXPECT_EQ(Timer.GetType(), Kalvadan::KAOBJECT_TIMER);
    EXPECT_EQ(Timer.GetStartTime(), 4321);
    EXPECT_EQ(Timer.GetNextExecution(), 12);
    EXPECT_EQ(Timer.GetNumberExecution(), 3);
    EXPECT_EQ(Timer.GetDelay(), 50);
    EXPECT_EQ(Timer.GetFileName(), "../Data/Base/Timer/Beat.Tim");
    EXPECT_EQ(Timer.GetMessage().GetId(), MANAGER_TIME_TIMER);
    ASSERT_EQ(Timer.GetMessage().GetNumberParameter(), 1);
    EXPECT_EQ(Timer.GetMessage().GetParameterNumberAsString(0), "tock");
}

TEST_F(KaCTimerTest, ANameWithAnyDotIsUsedUnchanged)
{
    // "pack.v2/Beat" has a dot only in its folder part. It is still used unchanged, so its file is
    // written without an extension.
    WriteTimer("Beat.Tim", TimerFile("1", "1", "0"));
    WriteTimer("pack.v2/Beat", TimerFile("2", "1", "0"));
    struct Case
    {
        const char *Name;
        bool Loads;
        int First;
    };
    // "Beat" gets ".Tim" appended. Any name containing a dot gets nothing appended, so "Beat.tim"
    // does not reach Beat.Tim. A failed load leaves the next execution at its default of 0.
    const Case Cases[] = {
        {"Beat", true, 1},
        {"Beat.Tim", true, 1},
        {"pack.v2/Beat", true, 2},
        {"Beat.tim", false, 0},
        {"Missing", false, 0},
    };
    for (const Case &c : Cases)
    {
        KaCTimer Timer;
        EXPECT_EQ(Timer.Load(c.Name, 0), c.Loads) << c.Name;
        EXPECT_EQ(Timer.GetNextExecution(), c.First) << c.Name;
    }
}

TEST_F(KaCTimerTest, AFileEndingEarlyLoadsWhatItHolds)
{
    // The file ends after Number Execution. Load still succeeds, leaving the delay at 0 and the
    // message with id 0.
    WriteTimer("Short.Tim", "<Object name>Short<#Object name>\n<Object type>1<#Object type>\n"
                            "<Start Time>0<#Start Time>\n<First Execution>30<#First Execution>\n"
                            "<Number Execution>2<#Number Execution>\n");
    KaCTimer Timer;
    ASSERT_TRUE(Timer.Load("Short", 0));
    EXPECT_EQ(Timer.GetNextExecution(), 30);
    EXPECT_EQ(Timer.GetNumberExecution(), 2);
    EXPECT_EQ(Timer.GetDelay(), 0);
    EXPECT_EQ(Timer.GetMessage().GetId(), 0);
}

TEST_F(KaCTimerTest, ABadLineOrAnImpossibleTimeFailsTheLoad)
{
    struct Case
    {
        const char *Label;
        std::string Content;
        int FirstAfter;
    };
    // Keys are read in a fixed order, and values read before a failure are kept. In the first case
    // Delay appears where Number Execution is due, yet First Execution 40 stays. 1e12 does not fit
    // an int, so First stays 0. -3e10 fails at the delay after First has already become 5.
    const Case Cases[] = {
        {"a key out of order", "<Object name>Bad<#Object name>\n<Object type>1<#Object type>\n"
                               "<Start Time>0<#Start Time>\n<First Execution>40<#First Execution>\n"
                               "<Delay Between Execution>3<#Delay Between Execution>\n",
         40},
        {"a first execution no int holds", TimerFile("1e12", "1", "0"), 0},
        {"a delay no int holds", TimerFile("5", "1", "-3e10"), 5},
    };
    for (const Case &c : Cases)
    {
        WriteTimer("Bad.Tim", c.Content);
        KaCTimer Timer;
        EXPECT_FALSE(Timer.Load("Bad", 0)) << c.Label;
        EXPECT_EQ(Timer.GetNextExecution(), c.FirstAfter) << c.Label;
    }
}

TEST_F(KaCTimerTest, ReloadReadsIntsAndKeepsTheExecutionsLeft)
{
    WriteTimer("Beat.Tim", TimerFile("10", "3", "5",
                                     "<IDMessage>MANAGER_TIME_TIMER<#IDMessage><Number Param>1<#Number Param>"
                                     "<Param:0>tock<#Param:0>"));
    KaCTimer Timer;
    ASSERT_TRUE(Timer.Load("Beat", 0));
    // The executions left are set to 1 so Reload can be seen keeping them instead of the file's 9.
    Timer.SetNumberExecution(1);
    WriteTimer("Beat.Tim", TimerFile("25.9", "9", "7.2",
                                     "<IDMessage>MANAGER_TIME_TIMER<#IDMessage><Number Param>1<#Number Param>"
                                     "<Param:0>tick<#Param:0>"));
    // Reload rereads the times (25.9 becomes 25, 7.2 becomes 7) and replaces the message parameter
    // with "tick", but keeps the count of executions left.
    EXPECT_TRUE(Timer.Reload());
    EXPECT_EQ(Timer.GetNextExecution(), 25);
    EXPECT_EQ(Timer.GetDelay(), 7);
    EXPECT_EQ(Timer.GetNumberExecution(), 1);
    ASSERT_EQ(Timer.GetMessage().GetNumberParameter(), 1);
    EXPECT_EQ(Timer.GetMessage().GetParameterNumberAsString(0), "tick");

    // With the file gone, Reload throws KaCExpFileNotFound rather than returning false.
    std::filesystem::remove(Folder.GetPath() / "Data/Base/Timer/Beat.Tim");
    EXPECT_THROW(Timer.Reload(), KaCExpFileNotFound);
}
