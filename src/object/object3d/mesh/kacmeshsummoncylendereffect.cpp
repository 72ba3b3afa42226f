/*
 * Draws a stack of open, unlit, additive cylinder rings and reads their shape and texture motion
 * from a tagged-line file. LoadFile passes ReadEffectKeys to the shared EffectLoadFile helper.
 * Draw takes the effect's time since start, and DrawAt runs the ring loop inside EffectDrawSaved.
 * Each DrawRing call binds the texture, adds one more translation to the texture matrix and then
 * emits its quads, so the rings must be drawn in order from 0 and carry texture state from one to
 * the next.
 */
#include "object/object3d/mesh/kacmeshsummoncylendereffect.h"

#include <GL/gl.h>

#include "common/kaccallstack.h"
#include "common/kacfilein.h"
#include "common/kaobjecttype.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagertexture.h"
#include "math/kacgeometry.h"
#include "object/object3d/mesh/kacmesheffectdraw.h"

using namespace Kalvadan;

KaCMeshSummonCylenderEffect::KaCMeshSummonCylenderEffect()
KA_GUARD_BEGIN
    SetName("KaCMeshSummonCylenderEffect");
    SetType(KAOBJECT_3D_MESH_SUMMON_CYLENDER_EFFECT);
    SetId(-1);
KA_GUARD_END("KaCMeshSummonCylenderEffect::KaCMeshSummonCylenderEffect(void)")

namespace
{
void ReadEffectKeys(KaCFileIn &File, KaCMeshSummonCylenderEffect &Read)
{
    File.ReadInt("NumberFace", &Read.NumberFace);
    File.ReadFloat("Rayon", &Read.Rayon);
    File.ReadFloat("Height", &Read.Height);
    File.ReadInt("NumberCircle", &Read.NumberCircle);
    File.ReadFloat("SizeBetwenCircle", &Read.SizeBetwenCircle);
    File.ReadString("Texture", &Read.Texture);
    File.ReadVec2D("TextureMouving", &Read.TextureMouving);
    File.ReadVec2D("TextureNextMouving", &Read.TextureNextMouving);
    File.ReadFloat("StartBlending", &Read.StartBlending);
    File.ReadFloat("BlendingStep", &Read.BlendingStep);
    File.ReadVec3D("Color", &Read.Color);
}
}

bool KaCMeshSummonCylenderEffect::LoadFile(std::string FileName)
{
    KA_GUARD_BEGIN
    EffectLoadFile(*this, FileName, "KaCMeshSummonCylenderEffect", ReadEffectKeys, &KaCMeshSummonCylenderEffect::NumberCircle,
                   "circles");
    // The name is recorded only after EffectLoadFile has returned, so Reload reads the file of the
    // last load that got this far.
    this->FileName = FileName;
    return true;
    KA_GUARD_END("bool KaCMeshSummonCylenderEffect::LoadFile(std::string FileName)")
}

bool KaCMeshSummonCylenderEffect::Reload()
{
    KA_GUARD_BEGIN
    return LoadFile(FileName);
    KA_GUARD_END("bool KaCMeshSummonCylenderEffect::Reload(void)")
}

// Ring Ring moves by T times (TextureMouving minus Ring times TextureNextMouving). With the
// defaults at T = 1000, ring 0 gives v = -0.1 and ring 1 gives -0.15, so ring 1 is drawn with the
// summed -0.25.
KaCVec2D KaCMeshSummonCylenderEffect::RingShift(int32_t Ring, uint32_t T) const
{
    const float Ticks = static_cast<float>(T);
    const float Index = static_cast<float>(Ring);
    return KaCVec2D(Ticks * (TextureMouving.x - Index * TextureNextMouving.x),
                    Ticks * (TextureMouving.y - Index * TextureNextMouving.y));
}

void KaCMeshSummonCylenderEffect::Draw()
{
    KA_GUARD_BEGIN
    DrawAt(EffectTimeSinceStart());
    KA_GUARD_END("void KaCMeshSummonCylenderEffect::Draw(void)")
}

void KaCMeshSummonCylenderEffect::DrawAt(uint32_t T)
{
    KA_GUARD_BEGIN
    EffectDrawSaved(false, [this, T]() {
        glDisable(GL_LIGHTING);
        glEnable(GL_TEXTURE_2D);
        // Culling is off so the faces show from inside the cylinder as well as from outside.
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // With GL_ONE for both factors, each ring adds its colour to what lies behind it, whatever
        // the drawing order.
        glBlendFunc(GL_ONE, GL_ONE);
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        for (int32_t Ring = 0; Ring < NumberCircle; ++Ring)
            DrawRing(Ring, T);
        glDisable(GL_TEXTURE_2D);
    });
    KA_GUARD_END("void KaCMeshSummonCylenderEffect::DrawAt(uint32_t T)")
}

// The texture matrix is not reset between rings: the shifts add up.
void KaCMeshSummonCylenderEffect::DrawRing(int32_t Ring, uint32_t T) const
{
    // The alpha grows ring by ring: with the defaults, ring 0 gets 0.1, ring 1 gets 0.6 and ring 2
    // gets 1.1.
    glColor4f(Color.x, Color.y, Color.z, static_cast<float>(Ring) * BlendingStep + StartBlending);
    KaCManagerTexture *const Textures = GET_MANAGER_TEXTURE;
    if (Textures != nullptr)
        Textures->SetCurrentObject(Texture);
    // The translation is applied before the face check, so a ring with no faces still moves the
    // texture of the rings after it.
    const KaCVec2D Shift = RingShift(Ring, T);
    glMatrixMode(GL_TEXTURE);
    glTranslatef(Shift.x, Shift.y, 0.0f);
    glMatrixMode(GL_MODELVIEW);
    if (NumberFace <= 0)
        return;
    // Rings widen outward: with the defaults, ring 4 has radius 10 + 4 * 2 = 18.
    const float Radius = static_cast<float>(Ring) * SizeBetwenCircle + Rayon;
    glBegin(GL_QUADS);
    for (int32_t Face = 0; Face < NumberFace; ++Face)
    {
        int32_t A = 0;
        int32_t B = 0;
        EffectFaceAngles(NumberFace, Face, &A, &B);
        const float CosA = static_cast<float>(CosTable[A]), SinA = static_cast<float>(SinTable[A]);
        const float CosB = static_cast<float>(CosTable[B]), SinB = static_cast<float>(SinTable[B]);
        // Each face maps the whole texture, with u running from 1 at edge A to 0 at edge B and v
        // from 0 at the base to 1 at Height.
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(Radius * CosA, 0.0f, Radius * SinA);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(Radius * CosA, Height, Radius * SinA);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(Radius * CosB, Height, Radius * SinB);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(Radius * CosB, 0.0f, Radius * SinB);
    }
    glEnd();
}
