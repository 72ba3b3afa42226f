/*
 * Draws a cube sky: six quads of the unit cube, each textured with its own material, scaled by
 * Size inside the camera-centred matrix that the shared sky set-up pushes. LoadFile reads the
 * size, the camera-centre flag and six material names in face order through the shared reader,
 * then loads each material. SaveFile writes the same keys in the same order. The face tables here
 * and the Face enum share one order, and FACE_COUNT sizes both.
 */
#include "object/object3d/kacskybox.h"

#include <GL/gl.h>

#include "common/kaccallstack.h"
#include "common/kacfilein.h"
#include "common/kacfileout.h"

using namespace Kalvadan;

namespace
{
const char *const Extension = ".skyb";

// Indexed by Face: entry i is the key of Materials[i] in both reading and writing.
const char *const MaterialKeys[KaCSkyBox::FACE_COUNT] = {
    "Material Front", "Material Back", "Material Top", "Material Bottom", "Material Right", "Material Left",
};

// One corner of a face of the unit cube: its texture coordinate and position.
struct KaCSkyCorner
{
    // S and T are texture coordinates in 0..1. X, Y and Z are a corner at plus or minus 1, so
    // after scaling by Size 1000 a face spans -1000..1000.
    float S, T;
    float X, Y, Z;
};

// Front, back, top, bottom, right, left: the faces turn their front side inwards.
const KaCSkyCorner FaceCorners[KaCSkyBox::FACE_COUNT][4] = {
    {{0, 1, -1, 1, 1}, {1, 1, 1, 1, 1}, {1, 0, 1, -1, 1}, {0, 0, -1, -1, 1}},
    {{0, 0, 1, -1, -1}, {0, 1, 1, 1, -1}, {1, 1, -1, 1, -1}, {1, 0, -1, -1, -1}},
    {{1, 1, 1, 1, -1}, {1, 0, 1, 1, 1}, {0, 0, -1, 1, 1}, {0, 1, -1, 1, -1}},
    {{1, 0, -1, -1, 1}, {0, 0, 1, -1, 1}, {0, 1, 1, -1, -1}, {1, 1, -1, -1, -1}},
    {{0, 0, 1, -1, 1}, {0, 1, 1, 1, 1}, {1, 1, 1, 1, -1}, {1, 0, 1, -1, -1}},
    {{0, 1, -1, 1, -1}, {1, 1, -1, 1, 1}, {1, 0, -1, -1, 1}, {0, 0, -1, -1, -1}},
};
}

KaCSkyBox::KaCSkyBox()
KA_GUARD_BEGIN
    SetDefaults();
KA_GUARD_END("KaCSkyBox::KaCSkyBox(void)")

KaCSkyBox::KaCSkyBox(std::string FileName)
KA_GUARD_BEGIN
    SetDefaults();
    KaCSkyBox::LoadFile(FileName);
KA_GUARD_END("KaCSkyBox::KaCSkyBox(std::string FileName)")

void KaCSkyBox::SetDefaults()
{
    SetName("KaCSkyBox");
    SetType(KAOBJECT_3D_SKY_BOX);
    SetId(-1);
    CameraCenter = true;
    Size = 1000.0f;
}

bool KaCSkyBox::LoadFile(std::string FileName)
{
    KA_GUARD_BEGIN
    LoadKeys(FileName, Extension, [this](KaCFileIn &File) {
        File.ReadFloat("Size", &Size);
        File.ReadBool("Camera center", &CameraCenter);
        for (int i = 0; i < FACE_COUNT; ++i)
            File.ReadString(MaterialKeys[i], &Materials[i]);
    });
    // This runs after the file is read, so the names it held are the ones loaded. A name the file
    // lacked is the one already in Materials.
    for (const std::string &Material : Materials)
        LoadMaterial(Material);
    return true;
    KA_GUARD_END("bool KaCSkyBox::LoadFile(std::string FileName)")
}

bool KaCSkyBox::SaveFile(std::string FileName)
{
    KA_GUARD_BEGIN
    return SaveKeys(FileName, Extension, [this](KaCFileOut &File) {
        bool Written = File.WriteFloat("Size", &Size);
        // The write comes before && Written, so every key is still attempted after one fails. The
        // result is false if any write failed.
        Written = File.WriteBool("Camera center", &CameraCenter) && Written;
        for (int i = 0; i < FACE_COUNT; ++i)
            Written = File.WriteString(MaterialKeys[i], &Materials[i]) && Written;
        return Written;
    });
    KA_GUARD_END("bool KaCSkyBox::SaveFile(std::string FileName)")
}

void KaCSkyBox::Draw()
{
    KA_GUARD_BEGIN
    BeginDraw();
    try
    {
        // Scales the unit cube to half-extent Size. It acts only inside the pushed matrix, so the
        // pop undoes it.
        glScalef(Size, Size, Size);
        DrawFaces();
    }
    catch (...)
    {
        // Pops before rethrowing, so the matrix BeginDraw pushed never stays on the stack.
        glPopMatrix();
        throw;
    }
    glPopMatrix();
    KA_GUARD_END("void KaCSkyBox::Draw(void)")
}

void KaCSkyBox::DrawFaces() const
{
    for (int i = 0; i < FACE_COUNT; ++i)
    {
        ApplyMaterial(Materials[i]);
        glBegin(GL_QUADS);
        for (const KaCSkyCorner &Corner : FaceCorners[i])
        {
            glTexCoord2f(Corner.S, Corner.T);
            glVertex3f(Corner.X, Corner.Y, Corner.Z);
        }
        glEnd();
    }
}
