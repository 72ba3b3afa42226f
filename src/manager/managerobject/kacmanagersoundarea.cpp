/*
 * Creates the sound-area manager as a singleton that throws on a second creation, and initialises
 * it at priority 2 with a console-only start-up line. Reset, Reload and Draw run only their guard
 * macros, so the manager does nothing after Init.
 */
#include "manager/managerobject/kacmanagersoundarea.h"

#include <string>

#include "common/kaccallstack.h"
#include "common/kacshareddata.h"

KaCManagerSoundArea *KaCManagerSoundArea::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerSoundArea>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerSoundArea* KaCManagerSoundArea::CreateSingleton(void)")
}

KaCManagerSoundArea::KaCManagerSoundArea()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerSoundArea"))
KA_GUARD_END("KaCManagerSoundArea::KaCManagerSoundArea(void)")

void KaCManagerSoundArea::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCSoundArea *>::Init();
    SetPriority(2);
    WriteInitLine(KaInitLine::ConsoleOnly);
    KA_GUARD_END("void KaCManagerSoundArea::Init(void)")
}

void KaCManagerSoundArea::Reset()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerSoundArea::Reset(void)")
}

void KaCManagerSoundArea::Reload()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerSoundArea::Reload(void)")
}

void KaCManagerSoundArea::Draw()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerSoundArea::Draw(void)")
}
