// A sprite: a textured rectangle over the scene, centred on a screen point, with a size,
// a rotation about the screen normal and a material, read from ".spr" files.
#ifndef KACSPRITE_H
#define KACSPRITE_H

#include <string>

#include "math/kacvec2d.h"
#include "object/object2d/kacobject2d.h"

class KaCSprite : public KaCObject2D
{
public:
    // Centre (100, 100), size (50, 50), rotation 0, material "MATERIAL_ERROR", visible;
    // name "KaCSprite", kind KAOBJECT_2D_SPRITE.
    KaCSprite();
    // The same, then LoadFile(FileName); throws what LoadFile throws.
    explicit KaCSprite(std::string FileName);
    ~KaCSprite() override;

    // The caller has entered a 2D view with its origin at the top-left corner; the
    // modelview matrix is as it was afterwards, whatever happens.
    void Draw() override;
    // ".spr" is appended to a name without a "."; the file comes from the sprite search
    // paths (KaCExpFileNotFound). A file that ends before its last key throws
    // KaCExpFileReadError, a line without its key KaCExpStringNotFound; either way the
    // sprite keeps what it held.
    bool LoadFile(std::string FileName) override;
    bool SaveFile(std::string FileName) override;

    KaCVec2D GetSize() const { return Size; }
    float GetRotation() const { return Rotation; }
    const std::string &GetMaterialName() const { return MaterialName; }

private:
    KaCVec2D Size;
    float Rotation = 0.0f;
    std::string MaterialName;
};

#endif
