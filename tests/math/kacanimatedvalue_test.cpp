/*
 * These tests check how KaCAnimatedValue::Update moves Current for a given clock time. A set
 * Constant flag keeps Current fixed. Random draws a value in [Min, Max] and does not record the
 * time. Progress adds ProgressValue once ProgressTime units have passed since LastTime, then at a
 * limit either restarts or reverses the step. Stepper builds a progressing value, and RunSequence
 * feeds it a table of times, checking the state after each call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "math/kacanimatedvalue.h"

namespace
{
// Init 0, Min 0, Max 1, stepping 0.25 every 10 clock units.
KaCAnimatedValue Stepper(bool Restart)
{
    // Constant is cleared because, as ModeFlagsInOrder shows, a set Constant flag keeps Current
    // fixed whatever other flags are set.
    KaCAnimatedValue v;
    v.Constant = false;
    v.Progress = true;
    v.Max = 1;
    v.ProgressValue = 0.25f;
    v.ProgressTime = 10;
    v.RestartOnMax = Restart;
    v.RestartOnMin = Restart;
    return v;
}

// One expected state: the time passed to Update, then the Current, ProgressValue and LastTime
// expected right after that call.
struct KaStep
{
    unsigned int Time;
    float Current, ProgressValue;
    unsigned int LastTime;
};

// v is taken by value, so each table runs on its own copy and each step starts from the state the
// previous step left; the table order is the call order.
void RunSequence(KaCAnimatedValue v, const KaStep *Steps, int Count)
{
    for (int i = 0; i < Count; ++i)
    {
        const KaStep &s = Steps[i];
        v.Update(s.Time);
        SCOPED_TRACE(testing::Message() << "step " << i << " at time " << s.Time);
        EXPECT_FLOAT_EQ(v.Current, s.Current);
        EXPECT_FLOAT_EQ(v.ProgressValue, s.ProgressValue);
        EXPECT_EQ(v.LastTime, s.LastTime);
    }
}
}

TEST(KaCAnimatedValue, DefaultsStayConstantAtZero)
{
    KaCAnimatedValue v;
    EXPECT_EQ(v.Init, 0.0f);
    EXPECT_TRUE(v.Constant);
    EXPECT_FALSE(v.Random);
    EXPECT_FALSE(v.Progress);
    EXPECT_EQ(v.ProgressTime, 1);
    EXPECT_EQ(v.LastTime, 0u);
    EXPECT_TRUE(v.RestartOnMax);
    EXPECT_TRUE(v.RestartOnMin);
    // The largest unsigned time is included; LastTime staying 0 shows a constant value never
    // records the clock.
    const unsigned int Times[] = {0, 1, 100, 4294967295u};
    for (unsigned int t : Times)
    {
        v.Update(t);
        EXPECT_EQ(v.Current, 0.0f);
        EXPECT_EQ(v.LastTime, 0u);
    }
}

TEST(KaCAnimatedValue, ProgressRestartingAtBothLimits)
{
    // At 5 only 5 units have passed since LastTime 0, so nothing moves; at 10 the first step lands
    // and LastTime becomes 10; at 15 only 5 units have passed again.
    const KaStep Steps[] = {
        {5, 0, 0.25f, 0},    {10, 0.25f, 0.25f, 10}, {15, 0.25f, 0.25f, 10}, {20, 0.5f, 0.25f, 20},
        {30, 0.75f, 0.25f, 30},
        // 1 reaches Max and restarts at Init 0, which is not above Min: restarts again.
        {40, 0, 0.25f, 40},
        {45, 0, 0.25f, 40},
        // One step per call however long the gap.
        {1000, 0.25f, 0.25f, 1000},
    };
    RunSequence(Stepper(true), Steps, sizeof(Steps) / sizeof(Steps[0]));
}

TEST(KaCAnimatedValue, ProgressTurningBackAtBothLimits)
{
    // Without restart, the step at 40 makes Current exactly 1 = Max, so ProgressValue flips to
    // -0.25; at 80 Current reaches 0 = Min and it flips back.
    const KaStep Steps[] = {
        {10, 0.25f, 0.25f, 10}, {20, 0.5f, 0.25f, 20},   {30, 0.75f, 0.25f, 30}, {40, 1, -0.25f, 40},
        {50, 0.75f, -0.25f, 50}, {60, 0.5f, -0.25f, 60}, {70, 0.25f, -0.25f, 70}, {80, 0, 0.25f, 80},
        {90, 0.25f, 0.25f, 90},
    };
    RunSequence(Stepper(false), Steps, sizeof(Steps) / sizeof(Steps[0]));
}

TEST(KaCAnimatedValue, ProgressIsNeverClampedToTheLimits)
{
    KaCAnimatedValue v = Stepper(false);
    // 0.375 does not divide the range: the third step gives 1.125, above Max, which is kept while
    // the direction flips; three steps down then land exactly on 0.
    v.ProgressValue = 0.375f;
    const KaStep Steps[] = {
        {10, 0.375f, 0.375f, 10}, {20, 0.75f, 0.375f, 20},   {30, 1.125f, -0.375f, 30},
        {40, 0.75f, -0.375f, 40}, {50, 0.375f, -0.375f, 50}, {60, 0, 0.375f, 60},
    };
    RunSequence(v, Steps, sizeof(Steps) / sizeof(Steps[0]));
}

TEST(KaCAnimatedValue, ClockEdges)
{
    // A negative interval read from a file never elapses.
    KaCAnimatedValue Never = Stepper(true);
    // Stored here, -1 acts as an interval of 4294967295 units: from LastTime 0, 4294967294 is one
    // short and only 4294967295 elapses.
    Never.ProgressTime = -1;
    const unsigned int Times[] = {10, 1000000, 4294967294u};
    for (unsigned int t : Times)
    {
        Never.Update(t);
        EXPECT_EQ(Never.Current, 0.0f) << t;
    }
    Never.Update(4294967295u);
    EXPECT_EQ(Never.Current, 0.25f);

    // The clock wraps past 2^32: 4294967290 + 10 is 4.
    KaCAnimatedValue Wrap = Stepper(true);
    // The elapsed time is taken with unsigned wrap: 3 - 4294967290 gives 9, one short of 10, so
    // only the call at 4 steps.
    Wrap.LastTime = 4294967290u;
    Wrap.Update(3);
    EXPECT_EQ(Wrap.Current, 0.0f);
    Wrap.Update(4);
    EXPECT_EQ(Wrap.Current, 0.25f);
    EXPECT_EQ(Wrap.LastTime, 4u);

    // A NaN passes both limit tests unchanged.
    KaCAnimatedValue Broken = Stepper(true);
    // Comparisons with NaN are false, so neither limit branch runs and the step direction stays
    // positive.
    Broken.Current = std::numeric_limits<float>::quiet_NaN();
    Broken.Update(10);
    EXPECT_TRUE(std::isnan(Broken.Current));
    EXPECT_EQ(Broken.ProgressValue, 0.25f);
}

TEST(KaCAnimatedValue, ModeFlagsInOrder)
{
    KaCAnimatedValue Random;
    Random.Constant = false;
    Random.Random = true;
    Random.Progress = true; // Random wins over Progress
    Random.Min = 2;
    Random.Max = 5;
    for (int i = 0; i < 100; ++i)
    {
        Random.Update(7); // the same time every call
        EXPECT_GE(Random.Current, 2.0f);
        EXPECT_LE(Random.Current, 5.0f);
        EXPECT_EQ(Random.LastTime, 0u);
    }

    KaCAnimatedValue Both = Random;
    // Constant is checked before Random, so the copied random settings have no effect.
    Both.Constant = true;
    Both.Current = 3.5f;
    for (unsigned int t = 0; t < 50; t += 10)
    {
        Both.Update(t);
        EXPECT_EQ(Both.Current, 3.5f);
    }

    KaCAnimatedValue Still = Stepper(true);
    // With neither Random nor Progress set, Update leaves Current and LastTime alone.
    Still.Progress = false;
    Still.Update(100);
    EXPECT_EQ(Still.Current, 0.0f);
    EXPECT_EQ(Still.LastTime, 0u);
}
