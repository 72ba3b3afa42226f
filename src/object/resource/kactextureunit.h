// One texture unit of a material: the texture named by the material file, its id once
// built, the placement values kept from the file, and the coordinate array a mesh writes
// for the next apply.
#ifndef KACTEXTUREUNIT_H
#define KACTEXTUREUNIT_H

#include <string>

#include "common/kaobjecttype.h"
#include "math/kacvec2d.h"

class KaCTextureUnit
{
public:
    // "NONE" (off), a texture file name, or on the first unit "NORMALIZECUBEMAP".
    std::string TextureName = "NONE";
    Kalvadan::KaId TextureId = -1;
    // The name and texture manager options TextureId was made from, so that a rebuild
    // keeps it instead of registering the same file again.
    std::string BuiltName;
    int BuiltOptions = -1;
    // Kept from the file; nothing applies them.
    KaCVec2D Position;
    KaCVec2D Rotation;
    KaCVec2D PositionSpeed;
    KaCVec2D RotationSpeed;
    bool Active = false;
    bool CubeMap = false;
    // Two floats a corner, owned by the mesh; cleared by every apply.
    float *TextureCoord = nullptr;
};

#endif
