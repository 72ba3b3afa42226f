// What the platform layer's windows and devices share of X: the one connection to the
// server, opened on first use and kept for the run, with an error handler that turns
// protocol errors into failed calls instead of ending the program; the pointer position
// the DirectInput mouse counts from; the presses seen between two reads.
#ifndef KACXDISPLAY_H
#define KACXDISPLAY_H

#include <X11/Xlib.h>

// Null when no X server can be reached; the connection is tried once.
Display *KaXDisplay(void);

// The atom of a name, asked of the server once; None without a server.
Atom KaXAtom(const char *Name);

// Counts the protocol errors that arrive while it lives.
class KaCXErrorTrap
{
public:
    KaCXErrorTrap();
    // Waits for the server to answer every request sent so far, then tells whether
    // any of them failed.
    bool Failed() const;

private:
    unsigned long ErrorsBefore;
};

// Where the DirectInput mouse last saw the pointer, in root pixels; moved by
// SetCursorPos too, so a warp is never counted as motion.
struct KaCXPointer
{
    bool Known = false;
    int X = 0;
    int Y = 0;
};
KaCXPointer &KaXPointer(void);

// Key and button presses that the message pump saw on the layer's windows. A tap that
// starts and ends between two device reads still shows as held in the next read.
class KaCXPressLatch
{
public:
    void PressKey(unsigned Keycode);
    // Button is the DirectInput mouse button, 0 to 7.
    void PressButton(unsigned Button);
    // Ors the latched keys into an X key map (32 bytes, one bit a key code) and forgets them.
    void TakeKeys(char Keys[32]);
    // Bit n for button n; the latch forgets them.
    unsigned TakeButtons(void);

private:
    unsigned char Keys[32] = {};
    unsigned Buttons = 0;
};
KaCXPressLatch &KaXPressLatch(void);

#endif
