// The input command manager's platform half: one back end a render mode (SDL events in
// kacmanagerinputcommand_sdl.cpp, the Win32 pump and DirectInput 8 in
// kacmanagerinputcommand_win32.cpp), made once at Init. The manager keeps the states,
// the key flags and the key messages.
#ifndef KACMANAGERINPUTCOMMAND_BACKEND_H
#define KACMANAGERINPUTCOMMAND_BACKEND_H

#include <memory>

#include "manager/kacmanagerinputcommand.h"

class KaCManagerInputCommand::BackEnd
{
public:
    explicit BackEnd(KaCManagerInputCommand &Manager) : Manager(Manager) {}
    // Releases no device: the devices stay until the process ends.
    virtual ~BackEnd() = default;
    BackEnd(const BackEnd &) = delete;
    BackEnd &operator=(const BackEnd &) = delete;

    // Init's platform steps; false when they end Init without its success line.
    virtual bool Start(void) = 0;
    // Once a frame, from CheckMessage.
    virtual void Poll(void) = 0;
    // True when a close of the window waits among what the next Poll will read; reads
    // from the window system but leaves everything for Poll.
    virtual bool CloseWaiting(void) = 0;

protected:
    KaCManagerInputCommand &Manager;
};

#endif
