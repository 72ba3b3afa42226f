// The game's own blackboard: a log stream and a message queue for game code, as the
// engine's shared data gives them to the managers. Created on demand; the demo game
// itself does not use it.
#ifndef KACGAMESHAREDDATA_H
#define KACGAMESHAREDDATA_H

#include "flux/kacfluxlogfile.h"
#include "flux/kacfluxmessage.h"

class KaCGameSharedData
{
public:
    // A second call says so on standard output and returns the existing object.
    static KaCGameSharedData *CreateSingleton(void);

    KaCGameSharedData(void);
    // Lets a later CreateSingleton build a new one.
    ~KaCGameSharedData(void);
    KaCGameSharedData(const KaCGameSharedData &) = delete;
    KaCGameSharedData &operator=(const KaCGameSharedData &) = delete;

    // Left closed: the game opens it on a file of its choice.
    KaCFluxLogFile Log;
    KaCFluxMessage FluxMessage;
    KaCGameSharedData *Self;
};

#endif
