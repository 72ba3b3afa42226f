// One private X server for a whole test program, for the tests of render mode 1's
// platform layer: the layer keeps a single X connection for the run, so every test of a
// program must meet the same server. Started on first use (DISPLAY then names it) and
// stopped when the program ends.
#ifndef TESTS_SUPPORT_SHAREDXVFB_H
#define TESTS_SUPPORT_SHAREDXVFB_H

#include <stdlib.h>

#include "support/xvfb.h"

// The screen is 1280x1024; DISPLAY is set again on every call, since other tests of
// the program may point it at servers of their own.
inline const Xvfb &SharedXvfb()
{
    static const Xvfb Server("1280x1024x24");
    if (Server.IsRunning())
        setenv("DISPLAY", Server.GetDisplay().c_str(), 1);
    return Server;
}

// A first base for fixtures whose members talk to the server: it is started (and
// DISPLAY set) before those members are made.
struct UsesSharedXvfb
{
    UsesSharedXvfb() { SharedXvfb(); }
};

#endif
