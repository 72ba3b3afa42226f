/*
 * Gives 2D objects their default identity and the pieces their files and draws share. These are a
 * textured quad, an open step that searches the kind's paths and reads the identity keys, and a
 * check that turns a missing key into KaCExpFileReadError. The last is a save wrapper that writes
 * the identity keys before the caller's own keys.
 */
#include "object/object2d/kacobject2d.h"

#include <GL/gl.h>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacfilein.h"
#include "common/kacfileout.h"
#include "common/kacshareddata.h"
#include "manager/managerobject/kacmanagerobjectpath.h"

using namespace Kalvadan;

namespace
{
std::string WithExtension(std::string FileName, const char *Extension)
{
    // Any dot counts, so with ".int" the name "menu" becomes "menu.int" while "menu.v2" stays as
    // it is.
    if (FileName.find('.') == std::string::npos)
        FileName += Extension;
    return FileName;
}
}

KaCObject2D::KaCObject2D()
KA_GUARD_BEGIN
    SetName("KaCObject2D");
    SetType(KAOBJECT_2D);
    SetId(-1);
KA_GUARD_END("KaCObject2D::KaCObject2D(void)")

KaCObject2D::~KaCObject2D()
{
}

void KaCObject2D::DrawPictureQuad(float Left, float Top, float Right, float Bottom)
{
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(Left, Top);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(Left, Bottom);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(Right, Bottom);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(Right, Top);
    glEnd();
}

void KaCObject2D::OpenContentFile(KaCFileIn &File, std::string FileName, KaObject SearchKind,
                                  const char *Extension, std::string &Name, int &Kind)
{
    // Every 2D file starts with these identity keys; the values go only into Name and Kind, so the
    // object itself is untouched here.
    File.Open(KaCManagerObjectPath::FindObjectFile(SearchKind, WithExtension(FileName, Extension)));
    Require(File.ReadString("Object name", &Name), File, "Object name");
    Require(File.ReadInt("Object type", &Kind), File, "Object type");
}

void KaCObject2D::Require(bool Read, const KaCFileIn &File, const std::string &Key)
{
    if (!Read)
        throw KaCExpFileReadError(File.FileName + ": the file ends before \"" + Key + "\"");
}

bool KaCObject2D::SaveContentFile(std::string FileName, const char *Extension, const char *ClassName,
                                  const std::function<bool(KaCFileOut &)> &WriteKeys) const
{
    // The && chain stops at the first failed step, and an exception from any step is swallowed, so
    // the caller sees only false and the log line.
    try
    {
        KaCFileOut File;
        const std::string ObjectName = GetName();
        const int Kind = GetType();
        if (File.Open(WithExtension(FileName, Extension)) && File.WriteString("Object name", &ObjectName) &&
            File.WriteInt("Object type", &Kind) && WriteKeys(File))
            return true;
    }
    catch (...)
    {
    }
    SharedData->Log << "Error " << ClassName << "::SaveFile " << FileName;
    return false;
}
