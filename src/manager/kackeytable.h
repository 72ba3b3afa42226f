// The key code table of the input command manager: which KEYBOARD_DOWN message a raw
// key code sends, with and without upper case. One table serves both back ends: SDL key
// symbols are looked up as they are, DirectInput scan codes with 512 added.
#ifndef KACKEYTABLE_H
#define KACKEYTABLE_H

constexpr int KEYCODE_DIRECTINPUT_OFFSET = 512;
constexpr int KEYCODE_COUNT = 768;

struct KaCKeyRow
{
    const char *Name;
    // -1 where the back end has no such entry.
    int SDLKey;
    int ScanCode;
    int Message;
    // Equal to Message for keys where upper case changes nothing.
    int ShiftMessage;
};

extern const KaCKeyRow KeyRows[];
extern const int KeyRowCount;

// The DOWN message of a look-up code (SDL symbol, or scan code + 512), or 0 when the
// code sends nothing; any int may be asked.
int KeyCodeMessage(int Code, bool Maj);

#endif
