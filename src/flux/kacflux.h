// The empty base of the engine's streams: the log file, the console text and the
// message queue.
#ifndef KACFLUX_H
#define KACFLUX_H

class KaCFlux
{
public:
    KaCFlux();
    ~KaCFlux();
};

#endif
