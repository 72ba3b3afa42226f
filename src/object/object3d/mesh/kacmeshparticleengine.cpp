/*
 * The constructor probes the point extensions once, and SetDrawMode only accepts sprite modes if
 * they were found. SetTexture resolves a GL texture id through the texture manager. Draw sets
 * additive blending and switches off depth writes, then dispatches on DrawMode. Quads size and
 * turn each live particle from its life, while both point modes give every live particle the same
 * attenuated size.
 */
#include "object/object3d/mesh/kacmeshparticleengine.h"

#include "common/kaccallstack.h"
#include "common/kacshareddata.h"
#include "common/kaobjecttype.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagertexture.h"
#include "manager/managerobject/kacmanagertime.h"
#include "object/resource/kactexture.h"
#include "platform/kacglproc.h"

using namespace Kalvadan;

KaCMeshParticleEngine::KaCMeshParticleEngine()
KA_GUARD_BEGIN
    SetName("KaCMeshParticleEngine");
    SetType(KAOBJECT_3D_MESH_PARTICLE_ENGINE);
    SetId(-1);
    // The sprite draws call the ARB pointers without checking them, which is safe only because
    // SetDrawMode refuses modes 1 and 2 unless both pointers resolved here.
    CheckExtensions();
KA_GUARD_END("KaCMeshParticleEngine::KaCMeshParticleEngine(void)")

KaCMeshParticleEngine::KaCMeshParticleEngine(std::string FileName) : KaCMeshParticleEngine()
{
    KA_GUARD_BEGIN
    SetTexture(FileName);
    KA_GUARD_END("KaCMeshParticleEngine::KaCMeshParticleEngine(std::string FileName)")
}

void KaCMeshParticleEngine::CheckExtensions(void)
{
    KA_GUARD_BEGIN
    const std::string Extensions = KaGetExtensionString();
    if (Extensions.find("GL_ARB_point_parameters") != std::string::npos)
    {
        PointParameterfARB = reinterpret_cast<PFNGLPOINTPARAMETERFARBPROC>(KaGetProcAddress("glPointParameterfARB"));
        PointParameterfvARB = reinterpret_cast<PFNGLPOINTPARAMETERFVARBPROC>(KaGetProcAddress("glPointParameterfvARB"));
        PointParametersARB = PointParameterfARB != nullptr && PointParameterfvARB != nullptr;
        if (!PointParametersARB)
            SharedData->Log << "One or more GL_EXT_point_parameters functions were not found" << std::endl;
    }
    if (Extensions.find("GL_NV_point_sprite") != std::string::npos)
    {
        PointParameteriNV = reinterpret_cast<PFNGLPOINTPARAMETERINVPROC>(KaGetProcAddress("glPointParameteriNV"));
        PointParameterivNV = reinterpret_cast<PFNGLPOINTPARAMETERIVNVPROC>(KaGetProcAddress("glPointParameterivNV"));
        // The flag is set only when both NV entry points resolved.
        PointSpriteNV = PointParameteriNV != nullptr && PointParameterivNV != nullptr;
        if (!PointSpriteNV)
            SharedData->Log << "One or more GL_NV_point_sprite functions were not found" << std::endl;
        SharedData->Log << "-------------------------------------- GL_NV_point_sprite functions-------------------"
                        << std::endl;
    }
    KA_GUARD_END("void KaCMeshParticleEngine::CheckExtensions(void)")
}

// Mode 2 uses the same ARB entry points as mode 1.
bool KaCMeshParticleEngine::SetDrawMode(int16_t Mode)
{
    // With no ARB support, Mode 2 gives DrawMode 0 and returns false. An unknown mode such as 5
    // also falls back to the quads and returns false.
    const bool Known = Mode == 0 || ((Mode == 1 || Mode == 2) && PointParametersARB);
    DrawMode = Known ? Mode : 0;
    return Known;
}

void KaCMeshParticleEngine::SetTexture(std::string FileName)
{
    KA_GUARD_BEGIN
    TextureName = FileName;
    // The id is cleared first, so a missing manager or texture leaves 0 and Draw binds texture 0.
    TextureId = 0;
    KaCManagerTexture *const Textures = GET_MANAGER_TEXTURE;
    if (Textures == nullptr)
        return;
    // The name is made current before the lookup. When the lookup returns null, the id stays 0.
    Textures->SetCurrentObject(TextureName);
    const KaCTexture *const Texture = Textures->GetObject(TextureName);
    if (Texture != nullptr)
        TextureId = Texture->GetTextureName();
    KA_GUARD_END("void KaCMeshParticleEngine::SetTexture(std::string FileName)")
}

bool KaCMeshParticleEngine::QuadHalfSide(const KaCMeshParticle &Particle, uint32_t Now, float *HalfSide)
{
    const uint32_t Life = static_cast<uint32_t>(Particle.Life);
    // A zero life is never drawn. That also ensures QuadAngle, called only after this returns
    // true, never divides by zero.
    if (Life == 0)
        return false;
    const uint32_t Birth = static_cast<uint32_t>(Particle.Birth);
    // The subtraction is unsigned. With Birth 1000 and Life 500, Now 1200 gives 300 ticks
    // remaining, and Now 1600 wraps to a huge value.
    const uint32_t Remaining = Birth + Life - Now;
    float Side = Particle.Size;
    if (Particle.DecreaseOnLife)
    {
        // With Size 2, Life 500 and 300 ticks remaining, the side is 2 / 500 * 300 = 1.2.
        Side = Remaining == 0 ? 0.0f : Particle.Size / static_cast<float>(Life) * static_cast<float>(Remaining);
        // Not yet shrunk: born this tick, or run out and not yet retired (Remaining wraps).
        if (!(Side < Particle.Size))
            return false;
    }
    else if (Particle.SizeProgress != 0.0f)
    {
        // Growth from Size 1 to SizeProgress 3 over Life 500 gives 2 after 250 ticks. After 600
        // ticks it gives 3.4, which the clamp below cuts to 3. Shrinking from 3 to 1 reaches 0
        // after 750 ticks and is then culled below.
        Side = static_cast<float>(Now - Birth) * (Particle.SizeProgress - Particle.Size) / static_cast<float>(Life) +
               Particle.Size;
        // A growing size stops at its end value; a shrinking one is not limited.
        if (Particle.Size < Particle.SizeProgress && Side >= Particle.SizeProgress)
            Side = Particle.SizeProgress;
    }
    // A side that is zero or negative is skipped rather than drawn inside out.
    if (Side <= 0.0f)
        return false;
    *HalfSide = Side;
    return true;
}

float KaCMeshParticleEngine::QuadAngle(const KaCMeshParticle &Particle, uint32_t Now)
{
    // Age wraps the same unsigned way. The angle is linear: Rotation 0 to 90 over Life 500 gives
    // 45 degrees at Age 250, and the angle keeps turning past RotationProgress after the life
    // ends.
    const uint32_t Age = Now - static_cast<uint32_t>(Particle.Birth);
    return static_cast<float>(Age) * (Particle.RotationProgress - Particle.Rotation) /
               static_cast<float>(static_cast<uint32_t>(Particle.Life)) +
           Particle.Rotation;
}

void KaCMeshParticleEngine::Draw()
{
    KA_GUARD_BEGIN
    Draw(0);
    KA_GUARD_END("void KaCMeshParticleEngine::Draw(void)")
}

// The entity manager pushes and pops the matrix around each entity; the translation
// back by the emitter's position puts the particles, whose positions are world
// positions, where they are.
void KaCMeshParticleEngine::Draw(int KeyFrame)
{
    KA_GUARD_BEGIN
    if (ParticleList == nullptr || EmitterPosition == nullptr)
        return;
    glBindTexture(GL_TEXTURE_2D, TextureId);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // With the destination weighted by one, colours only add, so the order of the particles does
    // not change the result.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(0.0f, 1.0f, 1.0f, 1.0f);
    glTranslatef(-EmitterPosition->x, -EmitterPosition->y, -EmitterPosition->z);
    // Depth writes are switched off so a quad drawn earlier does not hide particles drawn after it
    // behind its transparent corners.
    glDepthMask(GL_FALSE);
    try
    {
        switch (DrawMode)
        {
        case 1:
            DrawPointSpritesARB();
            break;
        case 2:
            DrawPointSpritesFade();
            break;
        default:
            DrawQuads();
            break;
        }
    }
    catch (...)
    {
        // On a throw only the depth mask is restored before rethrowing. Texturing and blending
        // stay enabled.
        glDepthMask(GL_TRUE);
        throw;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    KA_GUARD_END("void KaCMeshParticleEngine::Draw(int KeyFrame)")
}

void KaCMeshParticleEngine::DrawQuads(void) const
{
    GLfloat View[16];
    // The first two rows of the modelview matrix are the camera's right and up axes in object
    // space, so the quads face the viewer.
    glGetFloatv(GL_MODELVIEW_MATRIX, View);
    const KaCVec3D Right(View[0], View[4], View[8]);
    const KaCVec3D Up(View[1], View[5], View[9]);
    // The time is read once, so every particle in this draw is sized and turned at the same
    // instant.
    const uint32_t Now = static_cast<uint32_t>(KaCManagerTime::GetTime());
    for (const KaCMeshParticle &Particle : *ParticleList)
    {
        float Side = 0.0f;
        if (!Particle.Alive || Particle.GetPosition() == nullptr || !QuadHalfSide(Particle, Now, &Side))
            continue;
        const KaCVec3D At = Particle.GetPositionValue();
        // The corners run bottom-left, bottom-right, top-right, top-left to match Coords. With
        // unit, orthogonal right and up axes, each edge is 2 * Side long.
        const KaCVec3D Corners[4] = {(Right + Up) * -Side, (Right - Up) * Side, (Right + Up) * Side,
                                     (Up - Right) * Side};
        static const float Coords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        glPushMatrix();
        glTranslatef(At.x, At.y, At.z);
        // The turn comes after the translation, so the quad spins about the (1,1,1) axis through
        // its own centre. Any angle but 0 tilts it out of the view plane.
        glRotatef(QuadAngle(Particle, Now), 1.0f, 1.0f, 1.0f);
        glColor4f(Particle.Color.x, Particle.Color.y, Particle.Color.z, Particle.Color.w);
        glBegin(GL_QUADS);
        for (int Index = 0; Index < 4; ++Index)
        {
            glTexCoord2f(Coords[Index][0], Coords[Index][1]);
            glVertex3f(Corners[Index].x, Corners[Index].y, Corners[Index].z);
        }
        glEnd();
        glPopMatrix();
    }
}

// The point size comes from the largest size and the distance attenuation; each
// particle's own size, life and rotation play no part.
void KaCMeshParticleEngine::DrawPointSpritesARB(void) const
{
    const GLfloat Quadratic[3] = {0.0f, 0.0f, 0.01f};
    // The size is MaxSize / sqrt(0.01 d^2), so at distance 20 it is half of MaxSize. Below
    // distance 10 the size exceeds MaxSize and is clamped.
    PointParameterfvARB(GL_POINT_DISTANCE_ATTENUATION_ARB, Quadratic);
    GLfloat MaxSize = 0.0f;
    glGetFloatv(GL_POINT_SIZE_MAX_ARB, &MaxSize);
    glPointSize(MaxSize);
    PointParameterfARB(GL_POINT_SIZE_MIN_ARB, 1.0f);
    DrawPoints();
}

// Points that would be smaller than 60 pixels fade instead of shrinking.
void KaCMeshParticleEngine::DrawPointSpritesFade(void) const
{
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // The constant term 1 keeps the divisor at 1 or more, so near points no longer exceed MaxSize.
    // At distance 10 the size is MaxSize / 1.414.
    const GLfloat Quadratic[3] = {1.0f, 0.0f, 0.01f};
    PointParameterfvARB(GL_POINT_DISTANCE_ATTENUATION_ARB, Quadratic);
    GLfloat MaxSize = 0.0f;
    glGetFloatv(GL_POINT_SIZE_MAX_ARB, &MaxSize);
    glPointSize(MaxSize);
    PointParameterfARB(GL_POINT_FADE_THRESHOLD_SIZE_ARB, 60.0f);
    PointParameterfARB(GL_POINT_SIZE_MIN_ARB, 1.0f);
    PointParameterfARB(GL_POINT_SIZE_MAX_ARB, MaxSize);
    DrawPoints();
}

void KaCMeshParticleEngine::DrawPoints(void) const
{
    // Coordinate replacement spreads the texture from 0 to 1 across each sprite. Sprites are
    // switched off after glEnd so later points draw as plain points.
    glTexEnvf(GL_POINT_SPRITE_ARB, GL_COORD_REPLACE_ARB, GL_TRUE);
    glEnable(GL_POINT_SPRITE_ARB);
    glBegin(GL_POINTS);
    for (const KaCMeshParticle &Particle : *ParticleList)
    {
        // Only the alive flag and the position filter points here. A particle's life and size do
        // not hide it as they do in the quad path.
        if (!Particle.Alive || Particle.GetPosition() == nullptr)
            continue;
        const KaCVec3D At = Particle.GetPositionValue();
        glColor4f(Particle.Color.x, Particle.Color.y, Particle.Color.z, Particle.Color.w);
        glVertex3f(At.x, At.y, At.z);
    }
    glEnd();
    glDisable(GL_POINT_SPRITE_ARB);
}
