/*
 * Gives sky objects their common drawing set-up and file handling. BeginDraw turns lighting off,
 * sets white, pushes a matrix and centres on the current camera, so the caller must pop that
 * matrix after drawing. LoadKeys and SaveKeys deal with the file extension and the name and type
 * lines, and take the keys of a specific sky as a callback. The material helpers do nothing when
 * no material manager is there.
 */
#include "object/object3d/kacsky.h"

#include <GL/gl.h>

#include "common/kaccallstack.h"
#include "common/kacfilein.h"
#include "common/kacfileout.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagercamera.h"
#include "manager/managerobject/kacmanagermaterial.h"
#include "manager/managerobject/kacmanagerobjectpath.h"

using namespace Kalvadan;

KaCSky::KaCSky()
KA_GUARD_BEGIN
    CameraCenter = true;
    Size = 1000.0f;
    SetName("KaCSky");
    SetType(KAOBJECT_3D_SKY);
    SetId(-1);
KA_GUARD_END("KaCSky::KaCSky(void)")

void KaCSky::Draw()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCSky::Draw(void)")
}

bool KaCSky::LoadFile(std::string FileName)
{
    return true;
}

bool KaCSky::SaveFile(std::string FileName)
{
    return true;
}

void KaCSky::BeginDraw() const
{
    glDisable(GL_LIGHTING);
    glColor3f(1.0f, 1.0f, 1.0f);
    glPushMatrix();
    const KaCVec3D *Camera = CurrentCameraPosition();
    if (CameraCenter && Camera != nullptr)
        glTranslatef(Camera->x, Camera->y, Camera->z);
}

// The view is drawn from the current camera, so that is the one the sky stands around:
// the position stored at start-up stays behind once another camera flies off, and the
// sky would then be left and, past the far plane, lost.
const KaCVec3D *KaCSky::CurrentCameraPosition()
{
    KaCManagerCamera *Cameras = GET_MANAGER_CAMERA;
    // This is null when there is no camera manager or no current camera; BeginDraw then leaves the
    // sky where it is.
    KaCCamera *Current = Cameras != nullptr ? Cameras->GetCurrentObject() : nullptr;
    return Current != nullptr ? Current->GetPosition() : nullptr;
}

std::string KaCSky::WithExtension(std::string FileName, const char *Extension)
{
    // Any dot counts, even one in a directory, so "../sky" gets no extension.
    if (FileName.find('.') == std::string::npos)
        FileName += Extension;
    return FileName;
}

void KaCSky::LoadKeys(std::string FileName, const char *Extension, const std::function<void(KaCFileIn &)> &ReadKeys)
{
    FileName = WithExtension(FileName, Extension);
    KaCFileIn File(KaCManagerObjectPath::FindObjectFile(GetType(), FileName));
    // Stores the path the search found, not the name that was given.
    this->FileName = File.FileName;
    ReadIdentity(File);
    ReadKeys(File);
    File.Close();
}

bool KaCSky::WriteIdentity(KaCFileOut &File) const
{
    const std::string Name = GetName();
    const int Kind = GetType();
    const bool NameWritten = File.WriteString("Object name", &Name);
    // The name result is stored first, so the type is written even if the name write failed.
    return File.WriteInt("Object type", &Kind) && NameWritten;
}

bool KaCSky::SaveKeys(std::string FileName, const char *Extension,
                      const std::function<bool(KaCFileOut &)> &WriteKeys) const
{
    try
    {
        KaCFileOut File;
        if (!File.Open(WithExtension(FileName, Extension)))
            return false;
        const bool IdentityWritten = WriteIdentity(File);
        // WriteKeys is called before the && and runs even when the identity write failed.
        return WriteKeys(File) && IdentityWritten;
    }
    catch (...)
    {
        // Any exception while opening or writing reports false instead of leaving the call.
        return false;
    }
}

void KaCSky::LoadMaterial(const std::string &Name)
{
    KaCManagerMaterial *Materials = GET_MANAGER_MATERIAL;
    if (Materials != nullptr)
        Materials->Load(Name);
}

void KaCSky::ApplyMaterial(const std::string &Name)
{
    KaCManagerMaterial *Materials = GET_MANAGER_MATERIAL;
    if (Materials != nullptr)
        Materials->SetCurrentObject(Name);
}
