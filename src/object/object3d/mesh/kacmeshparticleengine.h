// The particle renderer: draws a particle system's whole pool in one call, as
// camera-facing textured quads (mode 0) or as point sprites through the
// GL_ARB_point_parameters entry points (modes 1 and 2), additive and without depth
// writes. The particle system registers it with the mesh manager as its emitter's mesh
// and writes the pool and the emitter's position; the renderer owns neither.
#ifndef KACMESHPARTICLEENGINE_H
#define KACMESHPARTICLEENGINE_H

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <string>
#include <vector>

#include "math/kacvec3d.h"
#include "object/object3d/mesh/kacmesh.h"
#include "object/object3d/mesh/kacmeshparticle.h"

class KaCMeshParticleEngine : public KaCMesh
{
public:
    KaCMeshParticleEngine();
    // The same, then the texture of that name.
    explicit KaCMeshParticleEngine(std::string FileName);
    ~KaCMeshParticleEngine() override {}

    void Draw() override;
    // Nothing without a pool or an emitter position; the key frame is ignored.
    void Draw(int KeyFrame) override;

    void CheckExtensions(void);
    // False, and quads, when the mode is unknown or needs the missing point parameters.
    bool SetDrawMode(int16_t Mode);
    int16_t GetDrawMode() const { return DrawMode; }
    void SetTexture(std::string FileName);
    unsigned int GetTextureId() const { return TextureId; }
    const std::string &GetTextureName() const { return TextureName; }
    bool GetPointParametersARB() const { return PointParametersARB; }
    bool GetPointSpriteNV() const { return PointSpriteNV; }

    // The half side of a quad at the engine time Now; false when the record is not drawn
    // (no life, born this tick or run out with a shrinking size, or no size left).
    static bool QuadHalfSide(const KaCMeshParticle &Particle, uint32_t Now, float *HalfSide);
    // Degrees about (1, 1, 1) at Now, not limited; the life must not be 0.
    static float QuadAngle(const KaCMeshParticle &Particle, uint32_t Now);

    // Written by the particle system.
    KaCVec3D *EmitterPosition = nullptr;
    std::vector<KaCMeshParticle> *ParticleList = nullptr;

private:
    void DrawQuads(void) const;
    void DrawPointSpritesARB(void) const;
    void DrawPointSpritesFade(void) const;
    void DrawPoints(void) const;

    unsigned int TextureId = 0;
    bool PointParametersARB = false;
    bool PointSpriteNV = false;
    int16_t DrawMode = 0;
    PFNGLPOINTPARAMETERFARBPROC PointParameterfARB = nullptr;
    PFNGLPOINTPARAMETERFVARBPROC PointParameterfvARB = nullptr;
    PFNGLPOINTPARAMETERINVPROC PointParameteriNV = nullptr;
    PFNGLPOINTPARAMETERIVNVPROC PointParameterivNV = nullptr;
    std::string TextureName = "particle/particle";
};

#endif
