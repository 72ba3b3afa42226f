/*
 * Gives a sound area its name, kind and id -1; Draw only enters and leaves the guard macros.
 */
#include "object/object3d/kacsoundarea.h"

#include "common/kaccallstack.h"

KaCSoundArea::KaCSoundArea()
KA_GUARD_BEGIN
    SetName("KaCSoundArea");
    SetType(Kalvadan::KAOBJECT_3D_SOUND_AREA);
    SetId(-1);
KA_GUARD_END("KaCSoundArea::KaCSoundArea(void)")

void KaCSoundArea::Draw()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCSoundArea::Draw(void)")
}
