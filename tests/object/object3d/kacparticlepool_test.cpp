// The particle pool's arithmetic: when a burst is due and how many it makes, which record
// a creation takes, when a life runs out, and the life's conversion to ticks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "object/object3d/kacparticlepool.h"

namespace
{
// The three fields the pool reads and writes on each record. Reviving a record at Now sets Birth
// to Now and Alive to true, as the full-pool case checks for record 42.
struct KaCTestRecord
{
    int32_t Life = 0;
    int32_t Birth = 0;
    bool Alive = false;
};

// A pool of Size dead records whose creations revive at the time Now with the life
// LifeOf gives their record, or Life.
class KaCPoolRun
{
public:
    // A negative Size leaves no records but still goes into EmitterMaxParticle as given, so the
    // "negative maximum" case runs the pool with a negative maximum.
    KaCPoolRun(int32_t Size, int32_t Life) : Life(Life)
    {
        // Clamped because a negative int32_t converted to size_t would ask for an enormous vector.
        Pool.Records.resize(Size > 0 ? Size : 0);
        Pool.EmitterMaxParticle = Size;
    }

    // One update at Now: retirements, then the burst; the number created.
    int Update(uint32_t Now, float Rate)
    {
        // Retire runs before the burst, so a record freed in this update can be revived by the
        // same burst. In the full-pool case, record 42 retires at 600 and is made again at 600.
        Pool.Retire(Now, [this](size_t i) { Retired.push_back(i); });
        // Read after the retirements, so the difference returned counts only the creations.
        const int32_t Before = Pool.NumberParticleActif;
        // The creation callback revives the lowest dead record and does nothing when FirstDead
        // gives -1. A burst larger than the free room therefore cannot make more than the free
        // room.
        Pool.Burst(Now, [Rate] { return Rate; }, [this, Now] {
            const int64_t Index = Pool.FirstDead();
            if (Index >= 0)
                Pool.Revive(static_cast<size_t>(Index), Now, LifeFor(static_cast<size_t>(Index)));
        });
        return Pool.NumberParticleActif - Before;
    }

    // The life from LifeOf when the index has an entry, otherwise the run's common Life.
    int32_t LifeFor(size_t Index) const
    {
        const auto Found = LifeOf.find(Index);
        return Found != LifeOf.end() ? Found->second : Life;
    }

    KaCParticlePool<KaCTestRecord> Pool;
    std::vector<size_t> Retired;
    int32_t Life;
    // Per-index lives, used to make one chosen record retire earlier than the rest.
    std::map<size_t, int32_t> LifeOf;
};
}

// The burst count is the number of whole k with 0 <= k < Rate. So 2.5 gives k = 0, 1, 2, three
// creations. A zero, negative or NaN rate makes none, and a huge or infinite rate stops when the
// pool of 50 is full.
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
        // A life of 1000 keeps every particle made at tick 11 alive, so nothing retires during the
        // one update.
        KaCPoolRun Run(Case.Size, 1000);
        // The last creation time starts at 0: the first update after 10 ticks bursts.
        EXPECT_EQ(Case.Expected, Run.Update(11, Case.Rate)) << Case.What;
        // LastTimeCreateParticle moves to the update's time only when something is made; otherwise
        // it keeps its starting 0.
        EXPECT_EQ(Case.Expected > 0 ? 11 : 0, Run.Pool.LastTimeCreateParticle) << Case.What;
    }
}

TEST(KaCParticlePoolTest, ABurstComesInTheFirstUpdateMoreThanTheIntervalAfterTheLast)
{
    KaCPoolRun Run(200, 1000);
    EXPECT_EQ(0, Run.Update(10, 1.0f)) << "10 ticks after 0 is not more than 10";
    EXPECT_EQ(1, Run.Update(11, 1.0f));
    // The last creation was at 11, so 21 is only 10 ticks after it and 22 is the first update that
    // bursts.
    EXPECT_EQ(0, Run.Update(21, 1.0f));
    EXPECT_EQ(1, Run.Update(22, 1.0f));
    // With the interval at 0, one tick past the last creation is enough, but a second update in
    // the same tick still makes nothing.
    Run.Pool.EmitterCreationTime = 0;
    EXPECT_EQ(0, Run.Update(22, 1.0f)) << "nothing twice in one tick";
    EXPECT_EQ(1, Run.Update(23, 1.0f));
}

TEST(KaCParticlePoolTest, AFullPoolCreatesExactlyOneInTheFrameOneRetires)
{
    KaCPoolRun Run(200, 1000);
    // Interval 0 lets every tick burst seven. Ticks 1 to 6 make records 0 to 41, so record 42 is
    // born at tick 7.
    Run.Pool.EmitterCreationTime = 0;
    // Made at 7, seven a tick: retires from 557 on.
    Run.LifeOf[42] = 550;
    // Ticks 1 to 28 make 196 particles, and tick 29 fills the last four.
    for (uint32_t Now = 1; Run.Pool.NumberParticleActif < 200; ++Now)
        Run.Update(Now, 7.0f);
    EXPECT_EQ(200, Run.Pool.NumberParticleActif);
    const int32_t LastCreation = Run.Pool.LastTimeCreateParticle;
    // At 500 no record has reached its end. Record 42 ends at 557 and the others at 1001 or later,
    // so the full pool makes nothing.
    EXPECT_EQ(0, Run.Update(500, 7.0f));
    EXPECT_EQ(LastCreation, Run.Pool.LastTimeCreateParticle) << "nothing made: the time stays";

    // At 600 only record 42 has run out. The burst of seven then finds exactly one dead record.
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
        // A pool of one record, revived at the case's Birth with the case's life.
        KaCPoolRun Run(1, Case.Life);
        const uint32_t Birth = Case.Birth;
        // Birth is more than the starting interval after the initial last creation time of 0, so
        // the burst fires. Its callback revives record 0 directly.
        Run.Pool.Burst(Birth, [] { return 1.0f; }, [&Run, Birth] { Run.Pool.Revive(0, Birth, Run.Life); });
        ASSERT_EQ(1, Run.Pool.NumberParticleActif) << Case.What;
        // A value of 0 in StillAlive or Retired marks a check that the case skips.
        if (Case.StillAlive != 0)
        {
            Run.Pool.Retire(Case.StillAlive, [](size_t) {});
            EXPECT_TRUE(Run.Pool.Records[0].Alive) << Case.What;
        }
        if (Case.Retired != 0)
        {
            // In the wrap case, Birth + 50 overflows uint32_t to a small time, and the record
            // still retires there. For a life of -1, the record is still alive 0x7fffffff ticks
            // after its birth.
            Run.Pool.Retire(Case.Retired, [](size_t) {});
            EXPECT_FALSE(Run.Pool.Records[0].Alive) << Case.What;
            EXPECT_EQ(0, Run.Pool.NumberParticleActif) << Case.What;
        }
    }
}

// Each step is one tick: an update's retirements, then "r" revives the first dead
// record and notes its index (-1: none), "fill" revives until none is left, and "kN"
// checks that record N has just retired. A record is revived (or made live before the
// first step) with the life that ends it at its next "kN", so the kills go through the
// pool's own retirement.
TEST(KaCParticlePoolTest, CreationRevivesTheFirstDeadRecordByIndex)
{
    struct
    {
        const char *What;
        int32_t Size;
        int32_t Max;
        std::vector<size_t> LiveAtStart;
        const char *Steps;
        std::vector<int64_t> Revived;
    } Cases[] = {
        {"a new pool in index order", 4, 4, {}, "r r r r r", {0, 1, 2, 3, -1}},
        {"a retired record comes before the higher dead ones", 6, 6, {}, "r r r r k1 r r", {0, 1, 2, 3, 1, 4}},
        {"lowest first whatever the order of retirement", 6, 6, {}, "fill k3 k0 k4 r r r r", {0, 3, 4, -1}},
        {"records past the maximum are never revived", 5, 3, {}, "r r r r k1 r r", {0, 1, 2, -1, 1, -1}},
        {"records live when the pool is built are passed over", 5, 3, {0, 2}, "r r k0 r", {1, -1, 0}},
        {"a maximum of 0 revives nothing", 3, 0, {}, "r", {-1}},
        {"across words of 64 and summary words of 4,096", 5000, 5000, {}, "fill k4097 k63 k4999 k4095 k64 r r r r r r",
         {63, 64, 4095, 4097, 4999, -1}},
        {"the same record again and again", 130, 130, {}, "fill k127 r k127 r k0 k127 r r r", {127, 127, 0, 127, -1}},
    };
    for (const auto &Case : Cases)
    {
        std::vector<std::string> Steps;
        std::istringstream Words(Case.Steps);
        for (std::string Step; Words >> Step;)
            Steps.push_back(Step);
        // Ticks from step First to the next "k<Index>", or a life that outlasts the case.
        auto LifeUntilKill = [&Steps](size_t Index, size_t First) {
            for (size_t s = First + 1; s < Steps.size(); ++s)
                if (Steps[s] == "k" + std::to_string(Index))
                    return static_cast<int32_t>(s - First);
            // Far longer than any case's steps, so the record outlives the case.
            return 1000000;
        };
        // The run's common Life is never used, since every revival here passes its own life.
        KaCPoolRun Run(Case.Size, 0);
        // Set after construction so that records past Max exist in the pool but are never revived.
        Run.Pool.EmitterMaxParticle = Case.Max;
        for (const size_t i : Case.LiveAtStart)
        {
            Run.Pool.Records[i].Alive = true;
            // Start records keep Birth 0. The +1 makes birth plus life land on tick s + 1 of the
            // kill step s. In the case "passed over", with live records {0, 2}, step 0 revives 1,
            // step 1 finds none under the maximum of 3, and record 0 retires at step 2.
            Run.Pool.Records[i].Life = LifeUntilKill(i, 0) + 1;
        }
        // Kept equal by hand to the records made live above.
        Run.Pool.NumberParticleActif = static_cast<int32_t>(Case.LiveAtStart.size());
        std::vector<int64_t> Revived;
        for (size_t s = 0; s < Steps.size(); ++s)
        {
            // Step s runs at tick s + 1, one tick per step, so the first step already comes after
            // the start records' birth at 0.
            const uint32_t Now = static_cast<uint32_t>(s + 1);
            // Retiring first means that at a "kN" step the record has already been killed by the
            // pool's own retirement.
            Run.Pool.Retire(Now, [](size_t) {});
            auto ReviveFirst = [&Run, &LifeUntilKill, Now, s] {
                const int64_t Index = Run.Pool.FirstDead();
                if (Index >= 0)
                    Run.Pool.Revive(static_cast<size_t>(Index), Now, LifeUntilKill(static_cast<size_t>(Index), s));
                return Index;
            };
            if (Steps[s] == "r")
                Revived.push_back(ReviveFirst());
            else if (Steps[s] == "fill")
                while (ReviveFirst() >= 0)
                    continue;
            else
                ASSERT_FALSE(Run.Pool.Records[std::stoul(Steps[s].substr(1))].Alive) << Case.What << ": " << Steps[s];
        }
        EXPECT_EQ(Case.Revived, Revived) << Case.What;
    }
}

// The life is truncated toward zero (0.9 gives 0, -3.5 gives -3). NaN gives 0, and values beyond
// int32_t clamp to its limits.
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
