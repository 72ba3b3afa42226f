/*
 * Empty constructor and destructor of the stream base, each wrapped in the guard macros.
 */
#include "flux/kacflux.h"

#include "common/kaccallstack.h"

KaCFlux::KaCFlux()
KA_GUARD_BEGIN
KA_GUARD_END("KaCFlux::KaCFlux(void)")

KaCFlux::~KaCFlux()
{
    KA_DESTRUCTOR_GUARD_BEGIN
    KA_DESTRUCTOR_GUARD_END("KaCFlux::~KaCFlux(void)")
}
