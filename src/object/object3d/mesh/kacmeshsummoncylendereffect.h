// A stack of open cylinder rings, additive and unlit, whose texture scrolls with the time
// since start, faster or slower ring by ring. Read from a ".sucy" tagged-line file; the
// shape is rebuilt in immediate mode at every draw.
#ifndef KACMESHSUMMONCYLENDEREFFECT_H
#define KACMESHSUMMONCYLENDEREFFECT_H

#include <cstdint>
#include <string>

#include "math/kacvec2d.h"
#include "math/kacvec3d.h"
#include "object/object3d/mesh/kacmesh.h"

class KaCMeshSummonCylenderEffect : public KaCMesh
{
public:
    KaCMeshSummonCylenderEffect();
    ~KaCMeshSummonCylenderEffect() override {}

    void Draw() override;
    using KaCMesh::Draw;
    // The rings at T ticks since start.
    void DrawAt(uint32_t T);
    bool Reload() override;
    // Reads the file as named; throws KaCExpFileNotFound when it does not open and
    // KaCExpFileReadError for more than 360 faces or 255 circles, keeping the values it had.
    bool LoadFile(std::string FileName) override;

    // The texture translation that ring Ring adds at T (the rings before it add theirs).
    KaCVec2D RingShift(int32_t Ring, uint32_t T) const;

    int32_t NumberFace = 4;
    float Rayon = 10.0f;
    float Height = 150.0f;
    int32_t NumberCircle = 5;
    float SizeBetwenCircle = 2.0f;
    std::string Texture = "wave";
    KaCVec2D TextureMouving{0.0f, -0.0001f};
    KaCVec2D TextureNextMouving{0.0f, 0.00005f};
    float StartBlending = 0.1f;
    float BlendingStep = 0.5f;
    KaCVec3D Color{0.2f, 0.2f, 0.8f};

private:
    void DrawRing(int32_t Ring, uint32_t T) const;
};

#endif
