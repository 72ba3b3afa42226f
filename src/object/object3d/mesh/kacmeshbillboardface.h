// An animated sprite sheet drawn as one square facing the camera: the sheet's texture
// (through a material) is a grid of equal cells shown one at a time, row by row, one
// step whenever more than a fixed number of clock ticks has passed. Read from a ".bbf"
// tagged-line file.
#ifndef KACMESHBILLBOARDFACE_H
#define KACMESHBILLBOARDFACE_H

#include <cstdint>
#include <string>

#include "common/kaobjecttype.h"
#include "object/object3d/mesh/kacmesh.h"

class KaCMeshBillboardFace : public KaCMesh
{
public:
    // The billboard's kind has no name of its own.
    static constexpr Kalvadan::KaObject BillboardKind = static_cast<Kalvadan::KaObject>(339);

    KaCMeshBillboardFace();
    ~KaCMeshBillboardFace() override {}

    // The current cell around the origin in the camera's plane, then one step of the
    // sheet by the engine clock.
    void Draw() override;
    using KaCMesh::Draw;
    // Reads the file again (the current cell back to the first); true.
    bool Reload() override;
    // Reads the seven keys from the file as named (no search path); true. Throws
    // KaCExpFileNotFound when it does not open.
    bool LoadFile(std::string FileName) override;

    // One step when Now - LastChange is more than ChangeTime (unsigned ticks): along the
    // row, then to the next row, then back to the first cell. LastChange becomes Now.
    void StepCell(uint32_t Now);
    // Texture coordinates of the current cell: left, bottom, right, top. A sheet of 0 or
    // fewer columns (rows) is one cell wide (high).
    void GetCellRect(float Rect[4]) const;

    Kalvadan::KaId GetMaterialId() const { return MaterialId; }
    uint32_t GetChangeTime() const { return ChangeTime; }
    uint32_t GetLastChange() const { return LastChange; }
    int32_t GetNumberFrameX() const { return NumberFrameX; }
    int32_t GetNumberFrameY() const { return NumberFrameY; }
    float GetFrameX() const { return FrameX; }
    float GetFrameY() const { return FrameY; }
    float GetSize() const { return Size; }

private:
    void ReadKeys(const std::string &FileName);

    Kalvadan::KaId MaterialId = 0;
    uint32_t ChangeTime = 0;
    uint32_t LastChange = 0;
    int32_t NumberFrameX = 0;
    int32_t NumberFrameY = 0;
    float FrameX = 0.0f;
    float FrameY = 0.0f;
    float Size = 0.0f;
};

#endif
