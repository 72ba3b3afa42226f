// DirectInput keyboard scan codes of X key codes. The key codes are those of an evdev
// key map, which X servers on Linux (Xvfb included) use: the Linux input code plus 8.
// Input codes 1 to 88 are the scan codes themselves; the keys that DirectInput numbers
// from 128 up (arrows and the block above them, right Control and Alt, keypad Enter
// and divide, the system keys) come from a table.
#ifndef KACSCANCODE_H
#define KACSCANCODE_H

// 0 for a key code without a scan code.
int KaScanCodeOfKeycode(unsigned Keycode);

#endif
