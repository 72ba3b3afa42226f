/*
 * Draws a dome or sphere sky as triangle strips over a grid of vertices built once per file read.
 * LoadFile reads the size, camera-centre flag, dome flag and material name, loads the material and
 * then generates the mesh with Size built into the vertices. SetSize or SetDome afterwards change
 * nothing drawn until the next LoadFile. Draw applies the one material and draws one strip per
 * pair of adjacent columns, but only once HasMesh finds a full grid.
 */
#include "object/object3d/kacskydome.h"

#include <GL/gl.h>

#include <cmath>

#include "common/kaccallstack.h"
#include "common/kacfilein.h"
#include "common/kacfileout.h"
#include "math/kacdegrees.h"

using namespace Kalvadan;

namespace
{
const char *const Extension = ".skyd";
const float Pi = 3.14159265358979f;
const int MeshRows = 12;
// Rows and columns are counts of steps: the grid holds Rows + 1 vertices per column and Columns +
// 1 columns.
const int MeshColumns = 24;
// Columns run to 360 degrees inclusive, so the last one closes the circle.
const int LastColumnAngle = 361;
// Strip pairs whose next-column vertex lies below this height are not drawn.
const float LowestDrawnHeight = -1.0f;
}

KaCSkyDome::KaCSkyDome()
KA_GUARD_BEGIN
    SetDefaults();
KA_GUARD_END("KaCSkyDome::KaCSkyDome(void)")

KaCSkyDome::KaCSkyDome(std::string FileName)
KA_GUARD_BEGIN
    SetDefaults();
    KaCSkyDome::LoadFile(FileName);
KA_GUARD_END("KaCSkyDome::KaCSkyDome(std::string FileName)")

void KaCSkyDome::SetDefaults()
{
    SetName("KaCSkyDome");
    SetType(KAOBJECT_3D_SKY_DOME);
    SetId(-1);
    CameraCenter = true;
    Size = 1000.0f;
    Dome = true;
    Color = KaCVec4D(1.0f, 1.0f, 1.0f, 1.0f);
    // Zero rows and columns keep HasMesh false until a file has been read.
    Rows = 0;
    Columns = 0;
}

bool KaCSkyDome::LoadFile(std::string FileName)
{
    KA_GUARD_BEGIN
    LoadKeys(FileName, Extension, [this](KaCFileIn &File) {
        File.ReadFloat("Size", &Size);
        File.ReadBool("Camera center", &CameraCenter);
        File.ReadBool("Dome", &Dome);
        File.ReadString("Material dome", &MaterialName);
    });
    LoadMaterial(MaterialName);
    GenerateMesh();
    return true;
    KA_GUARD_END("bool KaCSkyDome::LoadFile(std::string FileName)")
}

bool KaCSkyDome::SaveFile(std::string FileName)
{
    KA_GUARD_BEGIN
    return SaveKeys(FileName, Extension, [this](KaCFileOut &File) {
        bool Written = File.WriteFloat("Size", &Size);
        Written = File.WriteBool("Camera center", &CameraCenter) && Written;
        Written = File.WriteBool("Dome", &Dome) && Written;
        return File.WriteString("Material dome", &MaterialName) && Written;
    });
    KA_GUARD_END("bool KaCSkyDome::SaveFile(std::string FileName)")
}

// Angles step in whole degrees: rows by 90 / 12 = 7 (dome, down to 84 degrees) or
// 180 / 12 = 15 (sphere), columns by 361 / 24 = 15. A file read again replaces the mesh.
void KaCSkyDome::GenerateMesh()
{
    Rows = MeshRows;
    Columns = MeshColumns;
    Vertices.clear();
    TextureCoords.clear();
    const int Limit = Dome ? 90 : 180;
    const int RowStep = Limit / Rows;
    // The integer division comes first: 361 / 24 is 15, so columns fall at 0, 15, ..., 360, which
    // makes 25 columns.
    const float ColumnStep = static_cast<float>(LastColumnAngle / Columns);
    for (int Theta = 0; Theta < LastColumnAngle + 1; Theta = static_cast<int>(Theta + ColumnStep))
        for (int Phi = 0; Phi < Limit + 1; Phi += RowStep)
        {
            const float T = DegreesToRadians(static_cast<float>(Theta));
            const float P = DegreesToRadians(static_cast<float>(Phi));
            // Theta goes round the vertical axis and Phi goes down from the zenith. Phi 0 gives
            // (0, Size, 0) for every column.
            Vertices.emplace_back(Size * std::sin(P) * std::cos(T), Size * std::cos(P),
                                  Size * std::sin(P) * std::sin(T));
            // v runs from 0 at the zenith to -1 at Phi 90 degrees and -2 at Phi 180 degrees.
            TextureCoords.emplace_back(T * Pi / 19.7f, -2.0f * P / Pi, 0.0f);
        }
}

bool KaCSkyDome::HasMesh() const
{
    // For the dome and the sphere alike this is 25 * 13 = 325 entries once a file has been read.
    const size_t Needed = static_cast<size_t>(Columns + 1) * static_cast<size_t>(Rows + 1);
    return Rows > 0 && Columns > 0 && Vertices.size() >= Needed && TextureCoords.size() >= Needed;
}

// The size is already in the vertices: no scaling.
void KaCSkyDome::Draw()
{
    KA_GUARD_BEGIN
    BeginDraw();
    try
    {
        ApplyMaterial(MaterialName);
        if (HasMesh())
            for (int c = 0; c < Columns; ++c)
                DrawStrip(c);
    }
    catch (...)
    {
        glPopMatrix();
        throw;
    }
    glPopMatrix();
    KA_GUARD_END("void KaCSkyDome::Draw(void)")
}

// From the zenith down, between column c and the next one.
void KaCSkyDome::DrawStrip(int Column) const
{
    const size_t Ring = static_cast<size_t>(Rows + 1);
    const size_t First = static_cast<size_t>(Column) * Ring;
    glColor4f(Color.x, Color.y, Color.z, Color.w);
    glBegin(GL_TRIANGLE_STRIP);
    DrawPair(First);
    // Each step adds this column's row k and then the next column's row k, so the strip zigzags
    // between the two columns.
    for (size_t k = 1; k <= static_cast<size_t>(Rows); ++k)
    {
        // In dome mode with a positive Size every vertex has y of at least Size * cos 84 degrees,
        // so nothing is skipped. In a sphere, the rows below height -1 are skipped.
        if (Vertices[First + Ring + k].y < LowestDrawnHeight)
            continue;
        DrawPair(First + k);
        DrawPair(First + Ring + k);
    }
    glEnd();
}

void KaCSkyDome::DrawPair(size_t Index) const
{
    const KaCVec3D &Coord = TextureCoords[Index];
    const KaCVec3D &Vertex = Vertices[Index];
    glTexCoord2f(Coord.x, Coord.y);
    glVertex3f(Vertex.x, Vertex.y, Vertex.z);
}
