// What the two effect meshes share: the faces of a ring of whole-degree angles, the clock
// their textures scroll by, the check of the counts read from a file, and a draw that
// leaves the attributes, the texture matrix and the matrix mode as it found them even
// when it fails.
#ifndef KACMESHEFFECTDRAW_H
#define KACMESHEFFECTDRAW_H

#include <cstdint>
#include <functional>
#include <string>

#include "common/kacfilein.h"
#include "common/kaobjecttype.h"

// The largest face count a ring can be cut into: one face a whole degree.
const int32_t EffectMaxFaceCount = 360;
// The most rings or discs an effect stacks. They add their colour onto the same pixels,
// and each one that shows at all adds at least one step of an 8-bit channel: past 255 of
// them nothing more can show, only the draw grows longer.
const int32_t EffectMaxStackCount = 255;

// Face Face of NumberFace (above 0) runs from Start to End degrees, steps of
// 360 div NumberFace; the last face ends at 0 to close the ring.
void EffectFaceAngles(int32_t NumberFace, int32_t Face, int32_t *Start, int32_t *End);

// Ticks since the time manager started; 0 before it exists.
uint32_t EffectTimeSinceStart(void);

// Throws KaCExpFileReadError, after a log line naming Class, the limit passed and the
// file, when NumberFace is above EffectMaxFaceCount or NumberStacked (the rings or discs,
// called Stacked in the line) above EffectMaxStackCount.
void EffectCheckCounts(const char *Class, const std::string &FileName, int32_t NumberFace, int32_t NumberStacked,
                       const char *Stacked);

// Reads an effect file into a copy of Effect ("Object name", "Object type", then the
// effect's own keys through ReadKeys), checks its face count and its count of rings or
// discs (the field Stack, called Stacked in the log) and only then keeps it, so a
// rejected file changes nothing. Throws KaCExpFileNotFound when the file does not open.
template <class Effect>
void EffectLoadFile(Effect &Target, const std::string &FileName, const char *Class,
                    void (*ReadKeys)(KaCFileIn &File, Effect &Read), int32_t Effect::*Stack, const char *Stacked)
{
    KaCFileIn File(FileName);
    Effect Read(Target);
    std::string Name;
    int Kind = 0;
    if (File.ReadString("Object name", &Name))
        Read.SetName(Name);
    if (File.ReadInt("Object type", &Kind))
        Read.SetType(static_cast<Kalvadan::KaObject>(Kind));
    ReadKeys(File, Read);
    File.Close();
    EffectCheckCounts(Class, FileName, Read.NumberFace, Read.*Stack, Stacked);
    Target = Read;
}

// Body between a push of every attribute (and of the modelview matrix when asked) and
// their pops; the texture matrix is identity and the modelview matrix selected again
// afterwards, also when Body throws.
void EffectDrawSaved(bool PushModelview, const std::function<void()> &Body);

#endif
