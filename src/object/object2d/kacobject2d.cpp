#include "object/object2d/kacobject2d.h"

#include "common/kaccallstack.h"

using namespace Kalvadan;

KaCObject2D::KaCObject2D()
KA_GUARD_BEGIN
    SetName("KaCObject2D");
    SetType(KAOBJECT_2D);
    SetId(-1);
KA_GUARD_END("KaCObject2D::KaCObject2D(void)")

KaCObject2D::~KaCObject2D()
{
}
