/*
 * Gives a sound the name KaCSound and the sound kind; COM setup, loading, playing and stopping do
 * no work, and the two checks report success.
 */
#include "object/resource/kacsound.h"

#include "common/kaccallstack.h"

using namespace Kalvadan;

KaCSound::KaCSound()
KA_GUARD_BEGIN
    SetName("KaCSound");
    SetType(KAOBJECT_RESSOURCE_SOUND);
KA_GUARD_END("KaCSound::KaCSound(void)")

KaCSound::KaCSound(const char *FileName)
KA_GUARD_BEGIN
KA_GUARD_END("KaCSound::KaCSound(char *FileName)")

KaCSound::~KaCSound()
{
}

bool KaCSound::InitCom()
{
    return true;
}

bool KaCSound::Load(const char *FileName)
{
    return true;
}

void KaCSound::Play()
{
}

void KaCSound::Stop()
{
}
