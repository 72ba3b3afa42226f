// A sky box: six faces of a cube of half-extent Size around the camera, each drawn with
// its own material, read from and written to ".skyb" files. The six materials are loaded
// with the sky.
#ifndef KACSKYBOX_H
#define KACSKYBOX_H

#include <array>
#include <string>

#include "object/object3d/kacsky.h"

class KaCSkyBox : public KaCSky
{
public:
    // The order of the file's material keys and of the drawing.
    enum Face
    {
        FACE_FRONT = 0, FACE_BACK, FACE_TOP, FACE_BOTTOM, FACE_RIGHT, FACE_LEFT, FACE_COUNT
    };

    KaCSkyBox();
    // The defaults, then LoadFile(FileName); throws what LoadFile throws.
    explicit KaCSkyBox(std::string FileName);
    ~KaCSkyBox() override {}

    void Draw() override;
    // ".skyb" is appended to a name without "."; the file comes from the sky box search
    // paths (KaCExpFileNotFound).
    bool LoadFile(std::string FileName) override;
    bool SaveFile(std::string FileName) override;

    // Face outside 0..5 throws std::out_of_range.
    std::string GetMaterial(int FaceIndex) const { return Materials.at(FaceIndex); }
    void SetMaterial(int FaceIndex, std::string Name) { Materials.at(FaceIndex) = Name; }

private:
    void SetDefaults();
    void DrawFaces() const;

    std::array<std::string, FACE_COUNT> Materials;
};

#endif
