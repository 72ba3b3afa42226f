/*
 * Opens the one X connection on first use and installs an error handler that only counts errors;
 * KaCXErrorTrap compares that count before and after to turn protocol errors into failures. Atoms
 * are cached by name, and the pointer and press latch are process-wide singletons reached through
 * accessor functions.
 */
#include "platform/kacxdisplay.h"

#include <map>
#include <string>

namespace
{
// Only grows, so nested traps each see the errors since their own start.
unsigned long ErrorCount = 0;

int CountError(Display *, XErrorEvent *)
{
    ++ErrorCount;
    // Returning from the handler lets the program go on, where Xlib's default handler would end
    // it.
    return 0;
}
}

Display *KaXDisplay(void)
{
    // The lambda runs once even when the open fails, so a missing server is not tried again.
    static Display *const Connection = [] {
        Display *display = XOpenDisplay(nullptr);
        if (display)
            XSetErrorHandler(CountError);
        return display;
    }();
    return Connection;
}

Atom KaXAtom(const char *Name)
{
    static std::map<std::string, Atom> Atoms;
    Display *display = KaXDisplay();
    if (!display)
        return None;
    const auto found = Atoms.find(Name);
    if (found != Atoms.end())
        return found->second;
    const Atom atom = XInternAtom(display, Name, False);
    Atoms[Name] = atom;
    return atom;
}

KaCXErrorTrap::KaCXErrorTrap() : ErrorsBefore(ErrorCount)
{
}

bool KaCXErrorTrap::Failed() const
{
    // XSync makes errors from earlier requests arrive before the count is read.
    if (Display *display = KaXDisplay())
        XSync(display, False);
    return ErrorCount != ErrorsBefore;
}

KaCXPointer &KaXPointer(void)
{
    static KaCXPointer Pointer;
    return Pointer;
}

void KaCXPressLatch::PressKey(unsigned Keycode)
{
    // Codes of 256 and above fall outside the 32-byte map and are dropped; code 38 sets bit 6 of
    // byte 4.
    if (Keycode < 256)
        Keys[Keycode / 8] |= static_cast<unsigned char>(1u << (Keycode % 8));
}

void KaCXPressLatch::PressButton(unsigned Button)
{
    if (Button < 8)
        Buttons |= 1u << Button;
}

void KaCXPressLatch::TakeKeys(char Map[32])
{
    for (int i = 0; i < 32; ++i)
    {
        // Ors rather than copies, so a key already held in the map stays set.
        Map[i] = static_cast<char>(static_cast<unsigned char>(Map[i]) | Keys[i]);
        Keys[i] = 0;
    }
}

unsigned KaCXPressLatch::TakeButtons(void)
{
    const unsigned taken = Buttons;
    Buttons = 0;
    return taken;
}

KaCXPressLatch &KaXPressLatch(void)
{
    static KaCXPressLatch Latch;
    return Latch;
}
