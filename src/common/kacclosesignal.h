// SIGTERM and SIGINT end the run as a closed window does. The handler only notes the
// request; the frame loop's drain takes it before every message and hands out
// KERNEL_QUIT in its place, so a signal that comes during start-up, before any window
// exists or when none can open, or in the middle of a long drain, still ends in the
// normal shut-down with status 0.
#ifndef KACCLOSESIGNAL_H
#define KACCLOSESIGNAL_H

// Installs the handlers; called first thing in main, before SDL or the platform layer
// look for a handler of the program's own (they then leave theirs out).
void KaCatchCloseSignals(void);

// True once for every close request noted since the last call.
bool KaTakeCloseRequest(void);

#endif
