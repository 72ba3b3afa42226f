/*
 * Loads, saves and draws a single textured rectangle centred on Position, sized by Size and turned
 * by Rotation degrees. LoadFile reads the identity, then Position, Size, Rotation and Material in
 * that order into locals. It commits them only once all have been read. SaveFile writes the same
 * keys in the same order. Draw applies the material and draws the quad around the origin after
 * translating and rotating.
 */
#include "object/object2d/kacsprite.h"

#include <GL/gl.h>

#include "common/kaccallstack.h"
#include "common/kacfilein.h"
#include "common/kacfileout.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagermaterial.h"

using namespace Kalvadan;

namespace
{
const char *const SpriteExtension = ".spr";
}

KaCSprite::KaCSprite()
KA_GUARD_BEGIN
    Position = KaCVec2D(100.0f, 100.0f);
    Size = KaCVec2D(50.0f, 50.0f);
    MaterialName = "MATERIAL_ERROR";
    Visible = true;
    SetName("KaCSprite");
    SetType(KAOBJECT_2D_SPRITE);
    SetId(-1);
KA_GUARD_END("KaCSprite::KaCSprite(void)")

KaCSprite::KaCSprite(std::string FileName) : KaCSprite()
{
    KA_GUARD_BEGIN
    LoadFile(FileName);
    KA_GUARD_END("KaCSprite::KaCSprite(std::string FileName)")
}

KaCSprite::~KaCSprite()
{
}

bool KaCSprite::LoadFile(std::string FileName)
{
    KA_GUARD_BEGIN
    KaCFileIn File;
    std::string Name;
    int Kind = GetType();
    OpenContentFile(File, FileName, GetType(), SpriteExtension, Name, Kind);
    KaCVec2D ReadPosition;
    KaCVec2D ReadSize;
    float ReadRotation = 0.0f;
    std::string Material;
    Require(File.ReadVec2D("Position", &ReadPosition), File, "Position");
    Require(File.ReadVec2D("Size", &ReadSize), File, "Size");
    Require(File.ReadFloat("Rotation", &ReadRotation), File, "Rotation");
    Require(File.ReadString("Material", &Material), File, "Material");
    SetName(Name);
    SetType(static_cast<KaObject>(Kind));
    // A load does not touch Visible, so a hidden sprite stays hidden after it.
    Position = ReadPosition;
    Size = ReadSize;
    Rotation = ReadRotation;
    MaterialName = Material;
    return true;
    KA_GUARD_END("bool KaCSprite::LoadFile(std::string FileName)")
}

bool KaCSprite::SaveFile(std::string FileName)
{
    KA_GUARD_BEGIN
    return SaveContentFile(FileName, SpriteExtension, "KaCSprite", [this](KaCFileOut &File) {
        return File.WriteVec2D("Position", &Position) && File.WriteVec2D("Size", &Size) &&
               File.WriteFloat("Rotation", &Rotation) && File.WriteString("Material", &MaterialName);
    });
    KA_GUARD_END("bool KaCSprite::SaveFile(std::string FileName)")
}

// In the y-down view a positive rotation turns the sprite clockwise on screen.
void KaCSprite::Draw()
{
    KA_GUARD_BEGIN
    if (!Visible)
        return;
    // The matrix is popped on both the normal and the exception path, so a throw never leaves the
    // push unmatched.
    glPushMatrix();
    try
    {
        glTranslatef(Position.x, Position.y, 0.0f);
        // Degrees about the z axis, applied after the translation, so the sprite turns about its
        // own centre.
        glRotatef(Rotation, 0.0f, 0.0f, 1.0f);
        KaCManagerMaterial *Materials = GET_MANAGER_MATERIAL;
        if (Materials != nullptr)
            Materials->SetCurrentObject(MaterialName);
        // Size (50, 50) gives corners (-25, -25) to (25, 25) around the translated centre.
        DrawPictureQuad(-Size.x / 2.0f, -Size.y / 2.0f, Size.x / 2.0f, Size.y / 2.0f);
    }
    catch (...)
    {
        glPopMatrix();
        throw;
    }
    glPopMatrix();
    KA_GUARD_END("void KaCSprite::Draw(void)")
}
