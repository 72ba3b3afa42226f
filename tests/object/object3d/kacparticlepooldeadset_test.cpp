// The dead-record set against a plain ordered set: the lowest dead index and the live
// ones in order after any run of marks, on sizes at and around the edges of its words
// and summary words.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "object/object3d/kacparticlepooldeadset.h"

TEST(KaCParticlePoolDeadSetTest, TheLowestIsTheLowestDeadIndex)
{
    const size_t Sizes[] = {1, 63, 64, 65, 4095, 4096, 4097, 10000};
    std::mt19937 Random(11);
    for (const size_t Size : Sizes)
    {
        KaCParticlePoolDeadSet Dead;
        Dead.Reset(Size);
        std::set<size_t> Expected;
        EXPECT_EQ(-1, Dead.Lowest()) << Size << ": a new set has every record alive";
        for (int Step = 0; Step < 20000; ++Step)
        {
            // Marks cluster at the low end half of the time, where the lowest one moves.
            const size_t Range = Random() % 2 == 0 ? std::min<size_t>(Size, 70) : Size;
            const size_t Index = Random() % Range;
            if (Random() % 2 == 0)
            {
                Dead.MarkDead(Index);
                Expected.insert(Index);
            }
            else
            {
                Dead.MarkAlive(Index);
                Expected.erase(Index);
            }
            const int64_t Lowest = Expected.empty() ? -1 : static_cast<int64_t>(*Expected.begin());
            ASSERT_EQ(Lowest, Dead.Lowest()) << Size << " after step " << Step;
            if (Step % 1000 != 0)
                continue;
            std::vector<size_t> Live, ExpectedLive;
            Dead.ForEachLive([&Live](size_t i) { Live.push_back(i); });
            for (size_t i = 0; i < Size; ++i)
                if (Expected.count(i) == 0)
                    ExpectedLive.push_back(i);
            ASSERT_EQ(ExpectedLive, Live) << Size << " after step " << Step;
        }
        Dead.Reset(Size);
        EXPECT_EQ(-1, Dead.Lowest()) << Size << ": a reset set has every record alive";
    }
}
