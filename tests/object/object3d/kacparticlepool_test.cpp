// The particle pool's arithmetic: when a burst is due and how many it makes, which record
// a creation takes, when a life runs out, and the life's conversion to ticks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "object/object3d/kacparticlepool.h"

namespace
{
struct KaCTestRecord
{
    int32_t Life = 0;
    int32_t Birth = 0;
    bool Alive = false;
};

// A pool of Size dead records whose creations revive with Life at the time Now.
class KaCPoolRun
{
public:
    KaCPoolRun(int32_t Size, int32_t Life) : Life(Life)
    {
        Pool.Records.resize(Size > 0 ? Size : 0);
        Pool.EmitterMaxParticle = Size;
    }

    // One update at Now: retirements, then the burst; the number created.
    int Update(uint32_t Now, float Rate)
    {
        Pool.Retire(Now, [this](size_t i) { Retired.push_back(i); });
        const int32_t Before = Pool.NumberParticleActif;
        Pool.Burst(Now, [Rate] { return Rate; }, [this, Now] {
            const int64_t Index = Pool.FirstDead();
            if (Index >= 0)
                Pool.Revive(static_cast<size_t>(Index), Now, this->Life);
        });
        return Pool.NumberParticleActif - Before;
    }

    KaCParticlePool<KaCTestRecord> Pool;
    std::vector<size_t> Retired;
    int32_t Life;
};
}

TEST(KaCParticlePoolTest, TheRateGivesTheBurstAndTheIntervalItsTime)
{
    struct
    {
        const char *What;
        int32_t Size;
        float Rate;
        int Expected;
    } Cases[] = {
        {"rate 1", 200, 1.0f, 1},
        {"rate 2.5 makes k = 0, 1, 2", 200, 2.5f, 3},
        {"rate 3 makes three", 200, 3.0f, 3},
        {"rate 0", 200, 0.0f, 0},
        {"negative rate", 200, -4.0f, 0},
        {"NaN rate", 200, std::nanf(""), 0},
        {"no room: maximum 0", 0, 5.0f, 0},
        {"negative maximum", -3, 5.0f, 0},
        {"a huge rate fills the pool and stops", 50, 1e30f, 50},
        {"an infinite rate fills the pool and stops", 50, std::numeric_limits<float>::infinity(), 50},
    };
    for (const auto &Case : Cases)
    {
        KaCPoolRun Run(Case.Size, 1000);
        // The last creation time starts at 0: the first update after 10 ticks bursts.
        EXPECT_EQ(Case.Expected, Run.Update(11, Case.Rate)) << Case.What;
        EXPECT_EQ(Case.Expected > 0 ? 11 : 0, Run.Pool.LastTimeCreateParticle) << Case.What;
    }
}

TEST(KaCParticlePoolTest, ABurstComesInTheFirstUpdateMoreThanTheIntervalAfterTheLast)
{
    KaCPoolRun Run(200, 1000);
    EXPECT_EQ(0, Run.Update(10, 1.0f)) << "10 ticks after 0 is not more than 10";
    EXPECT_EQ(1, Run.Update(11, 1.0f));
    EXPECT_EQ(0, Run.Update(21, 1.0f));
    EXPECT_EQ(1, Run.Update(22, 1.0f));
    Run.Pool.EmitterCreationTime = 0;
    EXPECT_EQ(0, Run.Update(22, 1.0f)) << "nothing twice in one tick";
    EXPECT_EQ(1, Run.Update(23, 1.0f));
}

TEST(KaCParticlePoolTest, AFullPoolCreatesExactlyOneInTheFrameOneRetires)
{
    KaCPoolRun Run(200, 1000);
    Run.Pool.EmitterCreationTime = 0;
    for (uint32_t Now = 1; Run.Pool.NumberParticleActif < 200; ++Now)
        Run.Update(Now, 7.0f);
    EXPECT_EQ(200, Run.Pool.NumberParticleActif);
    const int32_t LastCreation = Run.Pool.LastTimeCreateParticle;
    EXPECT_EQ(0, Run.Update(500, 7.0f));
    EXPECT_EQ(LastCreation, Run.Pool.LastTimeCreateParticle) << "nothing made: the time stays";

    Run.Pool.Records[42].Life = 10;
    Run.Update(600, 7.0f);
    ASSERT_EQ(std::vector<size_t>{42}, Run.Retired);
    EXPECT_EQ(200, Run.Pool.NumberParticleActif);
    EXPECT_TRUE(Run.Pool.Records[42].Alive) << "the freed record is the first dead one";
    EXPECT_EQ(600, Run.Pool.Records[42].Birth);
    EXPECT_EQ(600, Run.Pool.LastTimeCreateParticle);
}

TEST(KaCParticlePoolTest, ALifeRunsOutAtOrAfterBirthPlusLife)
{
    struct
    {
        const char *What;
        int32_t Life;
        uint32_t Birth;
        uint32_t StillAlive;
        uint32_t Retired;
    } Cases[] = {
        {"life 50", 50, 100, 149, 150},
        {"life 0 retires at the next update", 0, 100, 0, 101},
        {"a negative life is never reached", -1, 100, 100 + 0x7fffffffu, 0},
        {"the clock wraps past 2^32", 50, 0xfffffff0u, 0xfffffff0u + 49, 0xfffffff0u + 50},
    };
    for (const auto &Case : Cases)
    {
        KaCPoolRun Run(1, Case.Life);
        const uint32_t Birth = Case.Birth;
        Run.Pool.Burst(Birth, [] { return 1.0f; }, [&Run, Birth] { Run.Pool.Revive(0, Birth, Run.Life); });
        ASSERT_EQ(1, Run.Pool.NumberParticleActif) << Case.What;
        if (Case.StillAlive != 0)
        {
            Run.Pool.Retire(Case.StillAlive, [](size_t) {});
            EXPECT_TRUE(Run.Pool.Records[0].Alive) << Case.What;
        }
        if (Case.Retired != 0)
        {
            Run.Pool.Retire(Case.Retired, [](size_t) {});
            EXPECT_FALSE(Run.Pool.Records[0].Alive) << Case.What;
            EXPECT_EQ(0, Run.Pool.NumberParticleActif) << Case.What;
        }
    }
}

TEST(KaCParticlePoolTest, CreationTakesTheFirstDeadRecordWithinTheMaximum)
{
    KaCParticlePool<KaCTestRecord> Pool;
    Pool.Records.resize(5);
    Pool.EmitterMaxParticle = 3;
    Pool.Records[0].Alive = true;
    Pool.NumberParticleActif = 1;
    EXPECT_EQ(1, Pool.FirstDead());
    Pool.Records[1].Alive = Pool.Records[2].Alive = true;
    Pool.NumberParticleActif = 3;
    EXPECT_EQ(-1, Pool.FirstDead()) << "records past the maximum are never revived";
    Pool.NumberParticleActif = 2;
    EXPECT_EQ(-1, Pool.FirstDead());
}

TEST(KaCParticlePoolTest, ALifeBecomesTicksWithoutOverflow)
{
    const int32_t Max = std::numeric_limits<int32_t>::max();
    const int32_t Min = std::numeric_limits<int32_t>::min();
    struct
    {
        float Life;
        int32_t Ticks;
    } Cases[] = {{50.0f, 50}, {0.9f, 0}, {-0.9f, 0}, {-3.5f, -3}, {std::nanf(""), 0}, {1e20f, Max},
                 {-1e20f, Min}, {std::numeric_limits<float>::infinity(), Max},
                 {-std::numeric_limits<float>::infinity(), Min}};
    for (const auto &Case : Cases)
        EXPECT_EQ(Case.Ticks, KaParticleLifeTicks(Case.Life)) << Case.Life;
}
