#include "flux/kacflux.h"

#include "common/kaccallstack.h"

KaCFlux::KaCFlux()
KA_GUARD_BEGIN
KA_GUARD_END("KaCFlux::KaCFlux(void)")

// A destructor cannot pass a failure on: its record is written, then the program ends.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
KaCFlux::~KaCFlux()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("KaCFlux::~KaCFlux(void)")
}
#pragma GCC diagnostic pop
