// A sky plane: a flat textured square of half-extent Size at Height above the camera,
// with a water plane fixed in the world at height -5 below it; both textures scroll a
// little with every draw. Read from and written to ".skyp" files.
#ifndef KACSKYPLANE_H
#define KACSKYPLANE_H

#include <string>

#include "object/object3d/kacsky.h"

class KaCSkyPlane : public KaCSky
{
public:
    // Height 1500.
    KaCSkyPlane();
    // Height 1800, then LoadFile(FileName); throws what LoadFile throws.
    explicit KaCSkyPlane(std::string FileName);
    ~KaCSkyPlane() override {}

    void Draw() override;
    // ".skyp" is appended to a name without "."; the file comes from the sky plane search
    // paths (KaCExpFileNotFound). Its material loads on first use.
    bool LoadFile(std::string FileName) override;
    bool SaveFile(std::string FileName) override;

    float GetHeight() const { return Height; }
    void SetHeight(float NewHeight) { Height = NewHeight; }
    std::string GetMaterialName() const { return MaterialName; }
    void SetMaterialName(std::string Name) { MaterialName = Name; }
    float GetOffsetU() const { return OffsetU; }
    float GetOffsetV() const { return OffsetV; }

private:
    void SetDefaults(float StartHeight);
    void DrawSky() const;
    void DrawWater() const;

    float Height;
    std::string MaterialName;
    float OffsetU;
    float OffsetV;
};

#endif
