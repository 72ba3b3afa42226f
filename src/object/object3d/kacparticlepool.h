// The bookkeeping of a particle system's pool, apart from what a particle carries:
// which live records have run out their life, when the next burst is due, how many a
// burst makes and which record a creation revives. Record is any type with the int32_t
// fields Life and Birth and the bool Alive (the system's is KaCMeshParticle). Once the
// records are sized, their Alive, Birth and Life change only through Retire and Revive,
// which keep them also in the pool's own compact form: the set of dead records the
// creations take from, and the births and lives the retirements compare, so that an
// update reads a few bytes a record instead of every record's cache line.
#ifndef KACPARTICLEPOOL_H
#define KACPARTICLEPOOL_H

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "object/object3d/kacparticlepooldeadset.h"

// A life in ticks from an animated value, truncated. NaN gives 0 (retired at the next
// update); a value beyond the 32-bit range takes the nearest end, so a negative life
// stays negative and, compared unsigned, is never reached.
inline int32_t KaParticleLifeTicks(float Life)
{
    if (std::isnan(Life))
        return 0;
    if (Life >= static_cast<float>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (Life <= static_cast<float>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(Life);
}

template <class Record>
class KaCParticlePool
{
public:
    // Records are never added or removed once the pool is built; creation revives only
    // the first EmitterMaxParticle of them, retirement covers them all.
    std::vector<Record> Records;
    int32_t NumberParticleActif = 0;
    int32_t LastTimeCreateParticle = 0;
    int32_t EmitterMaxParticle = 200;
    int32_t EmitterCreationTime = 10;

    // Every live record whose age at Now has reached its life (both unsigned) dies, and
    // OnRetired(index) runs for it. Nothing is walked while no record lives.
    template <class Retired>
    void Retire(uint32_t Now, Retired OnRetired)
    {
        if (NumberParticleActif <= 0)
            return;
        IndexRecords();
        Dead.ForEachLive([this, Now, &OnRetired](size_t i) {
            if (Now - Spans[i].Birth < Spans[i].Life)
                return;
            Records[i].Alive = false;
            Dead.MarkDead(i);
            OnRetired(i);
            --NumberParticleActif;
        });
    }

    // Once more than EmitterCreationTime ticks have passed since the last creation:
    // Create() for k = 0, 1, ... while k is below Rate() (asked again before each step,
    // since a creation updates the animated rate). The burst stops when the pool is full
    // or a creation found no record, so a huge rate read from a file costs no more than
    // the pool's size; the last creation time is left to Create, and stays when nothing
    // was made.
    template <class Rate, class Create>
    void Burst(uint32_t Now, Rate CurrentRate, Create CreateParticle)
    {
        if (Now <= static_cast<uint32_t>(LastTimeCreateParticle) + static_cast<uint32_t>(EmitterCreationTime))
            return;
        for (int64_t k = 0; static_cast<float>(k) < CurrentRate(); ++k)
        {
            const int32_t Before = NumberParticleActif;
            if (Before >= EmitterMaxParticle)
                return;
            CreateParticle();
            if (NumberParticleActif == Before)
                return;
        }
    }

    // The first dead record by index among the first EmitterMaxParticle; -1 when the
    // live count has reached the maximum or none is dead.
    int64_t FirstDead()
    {
        if (NumberParticleActif >= EmitterMaxParticle)
            return -1;
        IndexRecords();
        const int64_t First = Dead.Lowest();
        return First < static_cast<int64_t>(EmitterMaxParticle) ? First : -1;
    }

    // Marks record Index live from Now with Life ticks and counts it.
    void Revive(size_t Index, uint32_t Now, int32_t Life)
    {
        IndexRecords();
        Dead.MarkAlive(Index);
        Spans[Index] = {Now, static_cast<uint32_t>(Life)};
        Record &Particle = Records[Index];
        Particle.Birth = static_cast<int32_t>(Now);
        Particle.Life = Life;
        Particle.Alive = true;
        ++NumberParticleActif;
        LastTimeCreateParticle = static_cast<int32_t>(Now);
    }

private:
    // A record's birth and life as the retirement compares them, unsigned.
    struct KaLifeSpan
    {
        uint32_t Birth;
        uint32_t Life;
    };

    // The compact form follows the records' count: the records are filled before the
    // first update, so it is built from them once, on first use.
    void IndexRecords()
    {
        if (Dead.Size() == Records.size())
            return;
        Dead.Reset(Records.size());
        Spans.resize(Records.size());
        for (size_t i = 0; i < Records.size(); ++i)
        {
            Spans[i] = {static_cast<uint32_t>(Records[i].Birth), static_cast<uint32_t>(Records[i].Life)};
            if (!Records[i].Alive)
                Dead.MarkDead(i);
        }
    }

    KaCParticlePoolDeadSet Dead;
    std::vector<KaLifeSpan> Spans;
};

#endif
