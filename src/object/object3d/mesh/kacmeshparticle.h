// One particle record of a particle system's pool: a mesh only by descent, it draws
// nothing. Its position is the vector it shares with its particle entity, so a copy
// (the pool stores records by value) still moves with that entity.
#ifndef KACMESHPARTICLE_H
#define KACMESHPARTICLE_H

#include <cstdint>

#include "common/kaobjecttype.h"
#include "math/kacvec4d.h"
#include "object/object3d/mesh/kacmesh.h"

class KaCMeshParticle : public KaCMesh
{
public:
    KaCMeshParticle();
    KaCMeshParticle(const KaCMeshParticle &other) = default;
    KaCMeshParticle &operator=(const KaCMeshParticle &other) = default;
    ~KaCMeshParticle() override {}

    void Draw() override;
    void Draw(int KeyFrame) override {}

    // Written by the particle system when it revives the record.
    int32_t Life = 0;   // ticks
    int32_t Birth = 0;  // engine time of the last revival
    Kalvadan::KaId EntityId = -1;
    bool Alive = false;
    KaCVec4D Color{0.0f, 0.0f, 0.0f, 0.0f};
    float Size = 0.0f;             // half side at birth
    float SizeProgress = 0.0f;     // half side at the end of the life; 0 keeps Size
    float Rotation = 0.0f;         // degrees at birth
    float RotationProgress = 0.0f; // degrees at the end of the life
    bool DecreaseOnLife = false;   // shrinks from Size to 0 over the life
};

#endif
