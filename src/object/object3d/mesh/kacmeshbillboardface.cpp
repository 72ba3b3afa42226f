/*
 * Animates a sprite sheet on a camera-facing square. LoadFile remembers the name and reads the
 * keys, and Reload reads the same name again; both reset the cell and its timer. Draw takes the
 * camera axes from the modelview, draws the current cell with the loaded material, then calls
 * StepCell with the engine clock. A step therefore shows only on the next draw.
 */
#include "object/object3d/mesh/kacmeshbillboardface.h"

#include <GL/gl.h>

#include "common/kaccallstack.h"
#include "common/kacfilein.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagermaterial.h"
#include "manager/managerobject/kacmanagertime.h"
#include "math/kacvec3d.h"

using namespace Kalvadan;

namespace
{
float CellSize(int32_t Count)
{
    // A count of 4 gives 0.25 of the texture per cell; 0 or fewer gives 1, the whole texture.
    return Count > 0 ? 1.0f / static_cast<float>(Count) : 1.0f;
}

// The index of the last column (row): a sheet of 0 or fewer has one, at 0.
float LastCell(int32_t Count)
{
    return Count > 1 ? static_cast<float>(Count - 1) : 0.0f;
}
}

KaCMeshBillboardFace::KaCMeshBillboardFace()
KA_GUARD_BEGIN
    SetName("KaCMeshBillboardFace");
    SetType(BillboardKind);
    SetId(-1);
KA_GUARD_END("KaCMeshBillboardFace::KaCMeshBillboardFace(void)")

bool KaCMeshBillboardFace::LoadFile(std::string FileName)
{
    KA_GUARD_BEGIN
    this->FileName = FileName;
    ReadKeys(FileName);
    return true;
    KA_GUARD_END("bool KaCMeshBillboardFace::LoadFile(std::string FileName)")
}

bool KaCMeshBillboardFace::Reload(void)
{
    KA_GUARD_BEGIN
    ReadKeys(FileName);
    return true;
    KA_GUARD_END("bool KaCMeshBillboardFace::Reload(void)")
}

// A file that ends early leaves the remaining values as they were.
void KaCMeshBillboardFace::ReadKeys(const std::string &Name)
{
    KA_GUARD_BEGIN
    KaCFileIn File(Name);
    std::string Text;
    int Value = 0;
    // Keys are read in file order. Value and Text are shared, so each is used only when its read
    // reports success.
    if (File.ReadString("Object name", &Text))
        SetName(Text);
    // The file may replace BillboardKind with any other kind.
    if (File.ReadInt("Object type", &Value))
        SetType(static_cast<KaObject>(Value));
    if (File.ReadString("Material", &Text))
    {
        KaCManagerMaterial *const Materials = GET_MANAGER_MATERIAL;
        if (Materials != nullptr)
            MaterialId = Materials->Load(Text);
    }
    File.ReadInt("Number Frame X", &NumberFrameX);
    File.ReadInt("Number Frame Y", &NumberFrameY);
    File.ReadFloat("Size", &Size);
    if (File.ReadInt("Change time", &Value))
        ChangeTime = static_cast<uint32_t>(Value);
    // These are reset whatever the file held, so Reload starts from the first cell. It steps at
    // the first draw whose clock value exceeds ChangeTime.
    FrameX = 0.0f;
    FrameY = 0.0f;
    LastChange = 0;
    File.Close();
    KA_GUARD_END("void KaCMeshBillboardFace::ReadKeys(const std::string &Name)")
}

void KaCMeshBillboardFace::GetCellRect(float Rect[4]) const
{
    const float Width = CellSize(NumberFrameX);
    const float Height = CellSize(NumberFrameY);
    // For FrameX 2 of 4 columns, left is 0.5 and right is 0.75.
    Rect[0] = FrameX * Width;
    Rect[1] = FrameY * Height;
    Rect[2] = (FrameX + 1.0f) * Width;
    Rect[3] = (FrameY + 1.0f) * Height;
}

void KaCMeshBillboardFace::Draw()
{
    KA_GUARD_BEGIN
    // The camera's right and up directions in object space: the first two rows.
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    const KaCVec3D Right(m[0], m[4], m[8]);
    const KaCVec3D Up(m[1], m[5], m[9]);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    KaCManagerMaterial *const Materials = GET_MANAGER_MATERIAL;
    if (Materials != nullptr)
        Materials->SetCurrentObject(MaterialId);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // The corners are bottom-left, bottom-right, top-right and top-left around the origin, each
    // Size along both axes, so the square is 2 * Size wide.
    const KaCVec3D Corners[4] = {(Right + Up) * -Size, (Right - Up) * Size, (Right + Up) * Size, (Up - Right) * Size};
    float Cell[4];
    GetCellRect(Cell);
    const float Coords[4][2] = {{Cell[0], Cell[1]}, {Cell[2], Cell[1]}, {Cell[2], Cell[3]}, {Cell[0], Cell[3]}};
    glBegin(GL_QUADS);
    for (int Index = 0; Index < 4; ++Index)
    {
        glTexCoord2f(Coords[Index][0], Coords[Index][1]);
        glVertex3f(Corners[Index].x, Corners[Index].y, Corners[Index].z);
    }
    glEnd();
    StepCell(static_cast<uint32_t>(KaCManagerTime::GetTime()));
    KA_GUARD_END("void KaCMeshBillboardFace::Draw(void)")
}

void KaCMeshBillboardFace::StepCell(uint32_t Now)
{
    // The difference is unsigned. With ChangeTime 100 and LastChange 1000, Now 1100 does not step
    // and Now 1101 does. A Now below LastChange wraps to a large difference and steps.
    if (Now - LastChange <= ChangeTime)
        return;
    if (FrameX < LastCell(NumberFrameX))
        FrameX += 1.0f;
    else
    {
        FrameX = 0.0f;
        // With 4 by 2 cells, (3, 0) goes to (0, 1) and (3, 1) goes back to (0, 0).
        FrameY = FrameY < LastCell(NumberFrameY) ? FrameY + 1.0f : 0.0f;
    }
    LastChange = Now;
}
