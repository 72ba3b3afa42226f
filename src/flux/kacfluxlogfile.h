// A log stream: a standard output file stream in the stream family. Constructed
// closed; its owner opens it ("Kernel.log" for the shared data, "Game.log" for the game).
#ifndef KACFLUXLOGFILE_H
#define KACFLUXLOGFILE_H

#include <fstream>

#include "flux/kacflux.h"

class KaCFluxLogFile : public KaCFlux, public std::ofstream
{
public:
    KaCFluxLogFile();
    ~KaCFluxLogFile();
};

#endif
