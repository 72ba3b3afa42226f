/*
 * Draws a flat sky square at Height inside the shared camera-centred set-up, then a water square
 * fixed in world coordinates. After both, it advances the two texture offsets that make the
 * textures scroll. LoadFile reads size, height, camera-centre flag and material name; unlike the
 * box and dome it does not call LoadMaterial. SaveFile writes the same four keys in the same
 * order.
 */
#include "object/object3d/kacskyplane.h"

#include <GL/gl.h>

#include "common/kaccallstack.h"
#include "common/kacfilein.h"
#include "common/kacfileout.h"

using namespace Kalvadan;

namespace
{
const char *const Extension = ".skyp";
const char *const WaterMaterial = "MWATER";
// A world height: the water is drawn after the camera-centred matrix has been popped.
const float WaterHeight = -5.0f;
// Per drawn frame, whatever the time it took.
const float OffsetStep = 0.0001f;
}

KaCSkyPlane::KaCSkyPlane()
KA_GUARD_BEGIN
    SetDefaults(1500.0f);
KA_GUARD_END("KaCSkyPlane::KaCSkyPlane(void)")

KaCSkyPlane::KaCSkyPlane(std::string FileName)
KA_GUARD_BEGIN
    SetDefaults(1800.0f);
    KaCSkyPlane::LoadFile(FileName);
KA_GUARD_END("KaCSkyPlane::KaCSkyPlane(std::string FileName)")

void KaCSkyPlane::SetDefaults(float StartHeight)
{
    SetName("KaCSkyPlane");
    SetType(KAOBJECT_3D_SKY_PLANE);
    SetId(-1);
    CameraCenter = true;
    Size = 20000.0f;
    Height = StartHeight;
    MaterialName = "MATERIAL_SKYBOX_TOP";
    OffsetU = 0.0f;
    OffsetV = 0.0f;
}

bool KaCSkyPlane::LoadFile(std::string FileName)
{
    KA_GUARD_BEGIN
    LoadKeys(FileName, Extension, [this](KaCFileIn &File) {
        File.ReadFloat("Size", &Size);
        File.ReadFloat("Height", &Height);
        File.ReadBool("Camera center", &CameraCenter);
        File.ReadString("Material", &MaterialName);
    });
    return true;
    KA_GUARD_END("bool KaCSkyPlane::LoadFile(std::string FileName)")
}

bool KaCSkyPlane::SaveFile(std::string FileName)
{
    KA_GUARD_BEGIN
    return SaveKeys(FileName, Extension, [this](KaCFileOut &File) {
        bool Written = File.WriteFloat("Size", &Size);
        Written = File.WriteFloat("Height", &Height) && Written;
        Written = File.WriteBool("Camera center", &CameraCenter) && Written;
        return File.WriteString("Material", &MaterialName) && Written;
    });
    KA_GUARD_END("bool KaCSkyPlane::SaveFile(std::string FileName)")
}

void KaCSkyPlane::Draw()
{
    KA_GUARD_BEGIN
    BeginDraw();
    try
    {
        ApplyMaterial(MaterialName);
        DrawSky();
    }
    catch (...)
    {
        glPopMatrix();
        throw;
    }
    glPopMatrix();
    // Lighting stays off and the colour stays white from BeginDraw unless the material changes
    // them, because popping the matrix restores neither.
    ApplyMaterial(WaterMaterial);
    DrawWater();
    // Advanced only after both planes are drawn, so each frame shows the offsets the previous
    // frames left. A throw skips the advance.
    OffsetU += OffsetStep;
    OffsetV += OffsetStep;
    KA_GUARD_END("void KaCSkyPlane::Draw(void)")
}

void KaCSkyPlane::DrawSky() const
{
    const float S = Size;
    const float U = OffsetU;
    const float V = OffsetV;
    glBegin(GL_QUADS);
    glTexCoord2f(1.0f + U, 1.0f + V);
    glVertex3f(S, Height, -S);
    glTexCoord2f(1.0f + U, V);
    glVertex3f(S, Height, S);
    glTexCoord2f(U, V);
    glVertex3f(-S, Height, S);
    glTexCoord2f(U, 1.0f + V);
    glVertex3f(-S, Height, -S);
    glEnd();
}

// Not moved with the camera: the water stays where the world has it.
void KaCSkyPlane::DrawWater() const
{
    const float S = Size;
    // The water scrolls twenty times as fast as the sky, over a texture repeated 100 times across
    // the square.
    const float U = 20.0f * OffsetU;
    glBegin(GL_QUADS);
    glTexCoord2f(U, 100.0f);
    glVertex3f(-S, WaterHeight, -S);
    glTexCoord2f(U, 0.0f);
    glVertex3f(-S, WaterHeight, S);
    glTexCoord2f(U + 100.0f, 0.0f);
    glVertex3f(S, WaterHeight, S);
    glTexCoord2f(U + 100.0f, 100.0f);
    glVertex3f(S, WaterHeight, -S);
    glEnd();
}
