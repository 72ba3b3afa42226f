// A stack of flat discs, additive and unlit, fading from the centre to a black rim, whose
// turned texture scrolls with the time since start, faster disc by disc. Read from a
// ".wadi" tagged-line file; the shape is rebuilt in immediate mode at every draw.
#ifndef KACMESHWATERDISQUEEFFECT_H
#define KACMESHWATERDISQUEEFFECT_H

#include <cstdint>
#include <string>

#include "math/kacvec2d.h"
#include "math/kacvec3d.h"
#include "object/object3d/mesh/kacmesh.h"

class KaCMeshWaterDisqueEffect : public KaCMesh
{
public:
    KaCMeshWaterDisqueEffect();
    ~KaCMeshWaterDisqueEffect() override {}

    void Draw() override;
    using KaCMesh::Draw;
    // The discs at T ticks since start.
    void DrawAt(uint32_t T);
    bool Reload() override;
    // Reads the file as named; throws KaCExpFileNotFound when it does not open and
    // KaCExpFileReadError for more than 360 faces or 255 layers, keeping the values it had.
    bool LoadFile(std::string FileName) override;

    // The texture translation of disc Layer at T, applied before its 45-degree turn.
    KaCVec2D LayerShift(int32_t Layer, uint32_t T) const;

    int32_t NumberFace = 16;
    int32_t NumberLayer = 5;
    float Rayon = 40.0f;
    float SizeBetwenLayer = 0.001f;
    KaCVec2D TextureMouving{0.0f, -0.0004f};
    KaCVec2D TextureNextMouving{0.0f, -0.0001f};
    std::string Texture = "wave";
    KaCVec3D Color{1.0f, 1.0f, 1.0f};

private:
    void DrawLayer(int32_t Layer, uint32_t T) const;
};

#endif
