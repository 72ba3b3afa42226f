/*
 * Each effect helper is standalone. The face angles are pure arithmetic and the clock reads the
 * time manager when it exists. The count check logs and then throws. The saved draw wraps a body
 * in attribute and matrix pushes and undoes them on both the normal and the throwing path.
 */
#include "object/object3d/mesh/kacmesheffectdraw.h"

#include <GL/gl.h>

#include "common/kacexception.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagertime.h"

void EffectFaceAngles(int32_t NumberFace, int32_t Face, int32_t *Start, int32_t *End)
{
    // Whole-degree division: with NumberFace 7, Step is 51, so faces 0 to 5 are 51 degrees wide
    // and face 6 runs from 306 to 0, covering the 54 degrees left over.
    const int32_t Step = 360 / NumberFace;
    *Start = Face * Step;
    *End = Face == NumberFace - 1 ? 0 : (Face + 1) * Step;
}

uint32_t EffectTimeSinceStart(void)
{
    const KaCManagerTime *const Time = GET_MANAGER_TIME;
    return Time != nullptr ? static_cast<uint32_t>(Time->GetTimeSinceStart()) : 0;
}

void EffectCheckCounts(const char *Class, const std::string &FileName, int32_t NumberFace, int32_t NumberStacked,
                       const char *Stacked)
{
    // Both limits go through one loop, faces first, so when both counts are too large only the
    // face count is logged and thrown for.
    const struct
    {
        int32_t Count;
        int32_t Max;
        const char *What;
    } Limits[] = {{NumberFace, EffectMaxFaceCount, "faces"}, {NumberStacked, EffectMaxStackCount, Stacked}};
    for (const auto &Limit : Limits)
    {
        if (Limit.Count <= Limit.Max)
            continue;
        SharedData->Log << Class << "::LoadFile more than " << Limit.Max << " " << Limit.What << ": " << FileName
                        << std::endl;
        throw KaCExpFileReadError(FileName);
    }
}

namespace
{
// The modelview pop has to happen while the modelview stack is selected, and it has to come before
// the attribute pop so the pops mirror the pushes in reverse.
void RestoreMatrices(bool PopModelview)
{
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    if (PopModelview)
        glPopMatrix();
    glPopAttrib();
}
}

void EffectDrawSaved(bool PushModelview, const std::function<void()> &Body)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    if (PushModelview)
    {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
    }
    try
    {
        Body();
    }
    catch (...)
    {
        // Restoring before the rethrow keeps the attribute stack and the modelview stack balanced
        // for whoever catches.
        RestoreMatrices(PushModelview);
        throw;
    }
    RestoreMatrices(PushModelview);
}
