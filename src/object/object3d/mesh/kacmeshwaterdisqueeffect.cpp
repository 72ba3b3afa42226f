/*
 * Draws a stack of flat, unlit, additive discs whose texture scrolls with time, and reads their
 * settings from a tagged-line file. LoadFile passes ReadEffectKeys to the shared EffectLoadFile
 * helper. Draw takes the time since start, and DrawAt sets one placement for all discs inside
 * EffectDrawSaved before DrawLayer emits each disc. DrawLayer changes the texture matrix for its
 * own disc and loads the identity when it is done.
 */
#include "object/object3d/mesh/kacmeshwaterdisqueeffect.h"

#include <GL/gl.h>

#include "common/kaccallstack.h"
#include "common/kacfilein.h"
#include "common/kaobjecttype.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagertexture.h"
#include "math/kacgeometry.h"
#include "object/object3d/mesh/kacmesheffectdraw.h"

using namespace Kalvadan;

KaCMeshWaterDisqueEffect::KaCMeshWaterDisqueEffect()
KA_GUARD_BEGIN
    SetName("KaCMeshWaterDisqueEffect");
    SetType(KAOBJECT_3D_MESH_WATER_DISQUE_EFFECT);
    SetId(-1);
KA_GUARD_END("KaCMeshWaterDisqueEffect::KaCMeshWaterDisqueEffect(void)")

namespace
{
// Some of these tags contain spaces, such as "Number Face" and "Size Betwen Layer", while the
// texture and colour tags do not.
void ReadEffectKeys(KaCFileIn &File, KaCMeshWaterDisqueEffect &Read)
{
    File.ReadInt("Number Face", &Read.NumberFace);
    File.ReadInt("Number Layer", &Read.NumberLayer);
    File.ReadFloat("Rayon", &Read.Rayon);
    File.ReadFloat("Size Betwen Layer", &Read.SizeBetwenLayer);
    File.ReadString("Texture", &Read.Texture);
    File.ReadVec2D("TextureMouving", &Read.TextureMouving);
    File.ReadVec2D("TextureNextMouving", &Read.TextureNextMouving);
    File.ReadVec3D("Color", &Read.Color);
}
}

bool KaCMeshWaterDisqueEffect::LoadFile(std::string FileName)
{
    KA_GUARD_BEGIN
    EffectLoadFile(*this, FileName, "KaCMeshWaterDisqueEffect", ReadEffectKeys, &KaCMeshWaterDisqueEffect::NumberLayer,
                   "layers");
    // Recorded only after EffectLoadFile returns, so Reload reads the last file that got this far.
    this->FileName = FileName;
    return true;
    KA_GUARD_END("bool KaCMeshWaterDisqueEffect::LoadFile(std::string FileName)")
}

bool KaCMeshWaterDisqueEffect::Reload()
{
    KA_GUARD_BEGIN
    return LoadFile(FileName);
    KA_GUARD_END("bool KaCMeshWaterDisqueEffect::Reload(void)")
}

// Disc Layer moves by T times (TextureMouving plus Layer times TextureNextMouving). With the
// defaults at T = 1000, disc 0 moves v by -0.4 and disc 2 by -0.6.
KaCVec2D KaCMeshWaterDisqueEffect::LayerShift(int32_t Layer, uint32_t T) const
{
    const float Ticks = static_cast<float>(T);
    const float Index = static_cast<float>(Layer);
    return KaCVec2D(Ticks * (Index * TextureNextMouving.x + TextureMouving.x),
                    Ticks * (Index * TextureNextMouving.y + TextureMouving.y));
}

void KaCMeshWaterDisqueEffect::Draw()
{
    KA_GUARD_BEGIN
    DrawAt(EffectTimeSinceStart());
    KA_GUARD_END("void KaCMeshWaterDisqueEffect::Draw(void)")
}

void KaCMeshWaterDisqueEffect::DrawAt(uint32_t T)
{
    KA_GUARD_BEGIN
    EffectDrawSaved(true, [this, T]() {
        glDisable(GL_LIGHTING);
        glColor4f(Color.x, Color.y, Color.z, 0.2f);
        glEnable(GL_TEXTURE_2D);
        // The placement is set once for every disc. In OpenGL's order the -53-degree turn about z
        // reaches the vertices first, then the -90-degree turn about x, then the lift of 25.
        glTranslatef(0.0f, 25.0f, 0.0f);
        glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
        glRotatef(-53.0f, 0.0f, 0.0f, 1.0f);
        for (int32_t Layer = 0; Layer < NumberLayer; ++Layer)
            DrawLayer(Layer, T);
        glDisable(GL_TEXTURE_2D);
    });
    KA_GUARD_END("void KaCMeshWaterDisqueEffect::DrawAt(uint32_t T)")
}

// Each disc starts from a clean texture matrix.
void KaCMeshWaterDisqueEffect::DrawLayer(int32_t Layer, uint32_t T) const
{
    // The discs sit very close together: with the default spacing of 0.001, disc 4 is only 0.004
    // above disc 0.
    const float Y = static_cast<float>(Layer) * SizeBetwenLayer;
    const KaCVec2D Shift = LayerShift(Layer, T);
    glMatrixMode(GL_TEXTURE);
    glTranslatef(Shift.x, Shift.y, 0.0f);
    glRotatef(45.0f, 0.0f, 0.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    KaCManagerTexture *const Textures = GET_MANAGER_TEXTURE;
    if (Textures != nullptr)
        Textures->SetCurrentObject(Texture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (NumberFace > 0)
    {
        glBegin(GL_QUADS);
        for (int32_t Face = 0; Face < NumberFace; ++Face)
        {
            int32_t A = 0;
            int32_t B = 0;
            // Each quad repeats the centre as its first and last corner, so it draws as a wedge
            // from the centre to edges B and A.
            EffectFaceAngles(NumberFace, Face, &A, &B);
            glColor4f(Color.x, Color.y, Color.z, 0.2f);
            glTexCoord2f(1.0f, 1.0f);
            glVertex3f(0.0f, Y, 0.0f);
            // The rim corners are black with zero alpha, which under GL_ONE, GL_ONE blending adds
            // nothing to what is behind.
            glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
            glTexCoord2f(0.0f, 1.0f);
            glVertex3f(Rayon * static_cast<float>(CosTable[B]), Y, Rayon * static_cast<float>(SinTable[B]));
            glTexCoord2f(1.0f, 0.0f);
            glVertex3f(Rayon * static_cast<float>(CosTable[A]), Y, Rayon * static_cast<float>(SinTable[A]));
            glColor4f(Color.x, Color.y, Color.z, 0.2f);
            glTexCoord2f(0.0f, 0.0f);
            glVertex3f(0.0f, Y, 0.0f);
        }
        glEnd();
    }
    // The reset also runs when NumberFace is zero, which keeps the next disc from inheriting this
    // disc's shift.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}
