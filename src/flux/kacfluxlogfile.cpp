#include "flux/kacfluxlogfile.h"

#include "common/kaccallstack.h"

KaCFluxLogFile::KaCFluxLogFile()
KA_GUARD_BEGIN
KA_GUARD_END("KaCFluxLogFile::KaCFluxLogFile()")

// A destructor cannot pass a failure on: its record is written, then the program ends.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
KaCFluxLogFile::~KaCFluxLogFile()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("KaCFluxLogFile::~KaCFluxLogFile()")
}
#pragma GCC diagnostic pop
