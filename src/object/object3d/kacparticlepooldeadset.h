// The dead records of a particle pool by index: one bit a record, and one summary bit
// for each word of 64 records that holds a dead one. The lowest dead record is then
// found by reading the summary and one word, not by walking the live records before
// it, so a creation costs the same in a pool of 65,536 as in one of 1,000; the live
// records are walked from the bits alone.
#ifndef KACPARTICLEPOOLDEADSET_H
#define KACPARTICLEPOOLDEADSET_H

#include <cstddef>
#include <cstdint>
#include <vector>

class KaCParticlePoolDeadSet
{
public:
    // Count records, none of them dead. Allocates; marking and finding never do.
    void Reset(size_t Count);
    size_t Size() const { return Count; }

    void MarkDead(size_t Index);
    void MarkAlive(size_t Index);
    // The lowest dead index; -1 when every record lives.
    int64_t Lowest() const;
    // Visit(index) for every live record in index order. Visit may mark the record
    // it is given dead.
    template <class Visitor> void ForEachLive(Visitor Visit) const
    {
        for (size_t w = 0; w < Words.size(); ++w)
        {
            const size_t first = w * 64;
            uint64_t live = ~Words[w];
            if (Count - first < 64)
                live &= (uint64_t(1) << (Count - first)) - 1;
            for (; live != 0; live &= live - 1)
                Visit(first + static_cast<size_t>(__builtin_ctzll(live)));
        }
    }

private:
    // Bit i % 64 of Words[i / 64]: record i is dead.
    std::vector<uint64_t> Words;
    // Bit w % 64 of Summary[w / 64]: Words[w] is not 0.
    std::vector<uint64_t> Summary;
    size_t Count = 0;
};

#endif
