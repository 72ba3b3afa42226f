/*
 * Keeps the record bits and the summary bits in step: marking a record dead sets both, and marking
 * it alive clears the summary bit only once its word is empty. So a summary bit is set exactly
 * when its word holds a dead record, and Lowest relies on this.
 */
#include "object/object3d/kacparticlepooldeadset.h"

namespace
{
const size_t WordBits = 64;

uint64_t Bit(size_t Index)
{
    return uint64_t(1) << (Index % WordBits);
}

size_t LowestBit(uint64_t Word)
{
    // __builtin_ctzll is undefined for 0; Lowest calls it only on non-zero words.
    return static_cast<size_t>(__builtin_ctzll(Word));
}
} // namespace

void KaCParticlePoolDeadSet::Reset(size_t NewCount)
{
    Count = NewCount;
    const size_t words = (Count + WordBits - 1) / WordBits;
    Words.assign(words, 0);
    // Example: 65536 records give 1024 words and 16 summary words.
    Summary.assign((words + WordBits - 1) / WordBits, 0);
}

void KaCParticlePoolDeadSet::MarkDead(size_t Index)
{
    const size_t word = Index / WordBits;
    Words[word] |= Bit(Index);
    Summary[word / WordBits] |= Bit(word);
}

void KaCParticlePoolDeadSet::MarkAlive(size_t Index)
{
    const size_t word = Index / WordBits;
    Words[word] &= ~Bit(Index);
    if (Words[word] == 0)
        Summary[word / WordBits] &= ~Bit(word);
}

int64_t KaCParticlePoolDeadSet::Lowest() const
{
    for (size_t s = 0; s < Summary.size(); ++s)
    {
        if (Summary[s] == 0)
            continue;
        const size_t word = s * WordBits + LowestBit(Summary[s]);
        return static_cast<int64_t>(word * WordBits + LowestBit(Words[word]));
    }
    return -1;
}
