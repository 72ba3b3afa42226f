/*
 * Turns a raw key code into the message it sends. The row list is spread once into a 768-slot
 * index: SDL symbols go at their own value and DirectInput scan codes 512 higher, and
 * KeyCodeMessage reads one slot. The index is built on the first look-up and kept from then on, so
 * the rows must be complete before any key event. A slot that no row reaches keeps zero, which is
 * the "sends nothing" answer.
 */
#include "manager/kackeytable.h"

#include <SDL/SDL_keysym.h>

#include <array>

#include "common/kacmessagevocabulary.h"

// Scan codes are DirectInput's keyboard codes (the DIK constants).
const KaCKeyRow KeyRows[] = {
    {"a", SDLK_a, 30, KEYBOARD_DOWN_a, KEYBOARD_DOWN_A},
    {"b", SDLK_b, 48, KEYBOARD_DOWN_b, KEYBOARD_DOWN_B},
    {"c", SDLK_c, 46, KEYBOARD_DOWN_c, KEYBOARD_DOWN_C},
    {"d", SDLK_d, 32, KEYBOARD_DOWN_d, KEYBOARD_DOWN_D},
    {"e", SDLK_e, 18, KEYBOARD_DOWN_e, KEYBOARD_DOWN_E},
    {"f", SDLK_f, 33, KEYBOARD_DOWN_f, KEYBOARD_DOWN_F},
    {"g", SDLK_g, 34, KEYBOARD_DOWN_g, KEYBOARD_DOWN_G},
    {"h", SDLK_h, 35, KEYBOARD_DOWN_h, KEYBOARD_DOWN_H},
    {"i", SDLK_i, 23, KEYBOARD_DOWN_i, KEYBOARD_DOWN_I},
    {"j", SDLK_j, 36, KEYBOARD_DOWN_j, KEYBOARD_DOWN_J},
    {"k", SDLK_k, 37, KEYBOARD_DOWN_k, KEYBOARD_DOWN_K},
    {"l", SDLK_l, 38, KEYBOARD_DOWN_l, KEYBOARD_DOWN_L},
    {"m", SDLK_m, 50, KEYBOARD_DOWN_m, KEYBOARD_DOWN_M},
    {"n", SDLK_n, 49, KEYBOARD_DOWN_n, KEYBOARD_DOWN_N},
    {"o", SDLK_o, 24, KEYBOARD_DOWN_o, KEYBOARD_DOWN_O},
    {"p", SDLK_p, 25, KEYBOARD_DOWN_p, KEYBOARD_DOWN_P},
    {"q", SDLK_q, 16, KEYBOARD_DOWN_q, KEYBOARD_DOWN_Q},
    {"r", SDLK_r, 19, KEYBOARD_DOWN_r, KEYBOARD_DOWN_R},
    {"s", SDLK_s, 31, KEYBOARD_DOWN_s, KEYBOARD_DOWN_S},
    {"t", SDLK_t, 20, KEYBOARD_DOWN_t, KEYBOARD_DOWN_T},
    {"u", SDLK_u, 22, KEYBOARD_DOWN_u, KEYBOARD_DOWN_U},
    {"v", SDLK_v, 47, KEYBOARD_DOWN_v, KEYBOARD_DOWN_V},
    {"w", SDLK_w, 17, KEYBOARD_DOWN_w, KEYBOARD_DOWN_W},
    {"x", SDLK_x, 45, KEYBOARD_DOWN_x, KEYBOARD_DOWN_X},
    {"y", SDLK_y, 21, KEYBOARD_DOWN_y, KEYBOARD_DOWN_Y},
    {"z", SDLK_z, 44, KEYBOARD_DOWN_z, KEYBOARD_DOWN_Z},
    {"0", SDLK_0, 11, KEYBOARD_DOWN_0, KEYBOARD_DOWN_0},
    {"1", SDLK_1, 2, KEYBOARD_DOWN_1, KEYBOARD_DOWN_1},
    {"2", SDLK_2, 3, KEYBOARD_DOWN_2, KEYBOARD_DOWN_2},
    {"3", SDLK_3, 4, KEYBOARD_DOWN_3, KEYBOARD_DOWN_3},
    {"4", SDLK_4, 5, KEYBOARD_DOWN_4, KEYBOARD_DOWN_4},
    {"5", SDLK_5, 6, KEYBOARD_DOWN_5, KEYBOARD_DOWN_5},
    {"6", SDLK_6, 7, KEYBOARD_DOWN_6, KEYBOARD_DOWN_6},
    {"7", SDLK_7, 8, KEYBOARD_DOWN_7, KEYBOARD_DOWN_7},
    {"8", SDLK_8, 9, KEYBOARD_DOWN_8, KEYBOARD_DOWN_8},
    {"9", SDLK_9, 10, KEYBOARD_DOWN_9, KEYBOARD_DOWN_9},
    {"F1", SDLK_F1, 59, KEYBOARD_DOWN_F1, KEYBOARD_DOWN_F1},
    {"F2", SDLK_F2, 60, KEYBOARD_DOWN_F2, KEYBOARD_DOWN_F2},
    {"F3", SDLK_F3, 61, KEYBOARD_DOWN_F3, KEYBOARD_DOWN_F3},
    {"F4", SDLK_F4, 62, KEYBOARD_DOWN_F4, KEYBOARD_DOWN_F4},
    {"F5", SDLK_F5, 63, KEYBOARD_DOWN_F5, KEYBOARD_DOWN_F5},
    {"F6", SDLK_F6, 64, KEYBOARD_DOWN_F6, KEYBOARD_DOWN_F6},
    {"F7", SDLK_F7, 65, KEYBOARD_DOWN_F7, KEYBOARD_DOWN_F7},
    {"F8", SDLK_F8, 66, KEYBOARD_DOWN_F8, KEYBOARD_DOWN_F8},
    {"F9", SDLK_F9, 67, KEYBOARD_DOWN_F9, KEYBOARD_DOWN_F9},
    {"F10", SDLK_F10, 68, KEYBOARD_DOWN_F10, KEYBOARD_DOWN_F10},
    {"F11", SDLK_F11, 87, KEYBOARD_DOWN_F11, KEYBOARD_DOWN_F11},
    {"F12", SDLK_F12, 88, KEYBOARD_DOWN_F12, KEYBOARD_DOWN_F12},
    {"keypad 0", SDLK_KP0, 82, KEYBOARD_NUMERIC_PAD_DOWN_0, KEYBOARD_NUMERIC_PAD_DOWN_0},
    {"keypad 1", SDLK_KP1, 79, KEYBOARD_NUMERIC_PAD_DOWN_1, KEYBOARD_NUMERIC_PAD_DOWN_1},
    {"keypad 2", SDLK_KP2, 80, KEYBOARD_NUMERIC_PAD_DOWN_2, KEYBOARD_NUMERIC_PAD_DOWN_2},
    {"keypad 3", SDLK_KP3, 81, KEYBOARD_NUMERIC_PAD_DOWN_3, KEYBOARD_NUMERIC_PAD_DOWN_3},
    {"keypad 4", SDLK_KP4, 75, KEYBOARD_NUMERIC_PAD_DOWN_4, KEYBOARD_NUMERIC_PAD_DOWN_4},
    {"keypad 5", SDLK_KP5, 76, KEYBOARD_NUMERIC_PAD_DOWN_5, KEYBOARD_NUMERIC_PAD_DOWN_5},
    {"keypad 6", SDLK_KP6, 77, KEYBOARD_NUMERIC_PAD_DOWN_6, KEYBOARD_NUMERIC_PAD_DOWN_6},
    {"keypad 7", SDLK_KP7, 71, KEYBOARD_NUMERIC_PAD_DOWN_7, KEYBOARD_NUMERIC_PAD_DOWN_7},
    {"keypad 8", SDLK_KP8, 72, KEYBOARD_NUMERIC_PAD_DOWN_8, KEYBOARD_NUMERIC_PAD_DOWN_8},
    {"keypad 9", SDLK_KP9, 73, KEYBOARD_NUMERIC_PAD_DOWN_9, KEYBOARD_NUMERIC_PAD_DOWN_9},
    {"Escape", SDLK_ESCAPE, 1, KEYBOARD_DOWN_ESC, KEYBOARD_DOWN_ESC},
    {"Enter", SDLK_RETURN, 28, KEYBOARD_DOWN_ENTER, KEYBOARD_DOWN_ENTER},
    {"Space", SDLK_SPACE, 57, KEYBOARD_DOWN_SPACE, KEYBOARD_DOWN_SPACE},
    {"Backspace", SDLK_BACKSPACE, 14, KEYBOARD_DOWN_BACKSPACE, KEYBOARD_DOWN_BACKSPACE},
    {"Tab", SDLK_TAB, 15, KEYBOARD_DOWN_TAB, KEYBOARD_DOWN_TAB},
    {"Period", SDLK_PERIOD, 52, KEYBOARD_DOWN_PERIOD, KEYBOARD_DOWN_PERIOD},
    {"Page Up", SDLK_PAGEUP, 201, KEYBOARD_DOWN_PAGEUP, KEYBOARD_DOWN_PAGEUP},
    {"Page Down", SDLK_PAGEDOWN, 209, KEYBOARD_DOWN_PAGEDOWN, KEYBOARD_DOWN_PAGEDOWN},
    // SDL's equals key sends nothing; only the DirectInput one is listed.
    {"Equals", -1, 13, KEYBOARD_DOWN_EQUAL, KEYBOARD_DOWN__},
};
// Counted from the array itself, so adding or removing a row needs no other change.
const int KeyRowCount = sizeof(KeyRows) / sizeof(KeyRows[0]);

namespace
{
// What one index slot holds. It is value-initialised to zero, which is the answer for a code
// without a row.
struct KaCKeyMessages
{
    int Message = 0;
    int ShiftMessage = 0;
};

// Built once from the rows, so a key event is one indexed read.
const std::array<KaCKeyMessages, KEYCODE_COUNT> &KeyCodeIndex()
{
    // A function-local static: it is built once, on the first call, and shared by every later
    // call.
    static const std::array<KaCKeyMessages, KEYCODE_COUNT> Index = [] {
        std::array<KaCKeyMessages, KEYCODE_COUNT> index{};
        for (const KaCKeyRow &row : KeyRows)
        {
            const KaCKeyMessages messages{row.Message, row.ShiftMessage};
            // A -1 symbol is skipped. Equals is such a row, so it is reached only through scan
            // code 13, at slot 525.
            if (row.SDLKey >= 0)
                index[row.SDLKey] = messages;
            // For example, row "a" with scan code 30 lands at slot 542. Where two rows reach the
            // same slot, the later row's messages win.
            if (row.ScanCode >= 0)
                index[row.ScanCode + KEYCODE_DIRECTINPUT_OFFSET] = messages;
        }
        return index;
    }();
    return Index;
}
}

int KeyCodeMessage(int Code, bool Maj)
{
    // Any int may be asked: a negative code or one past the table gives 0 without touching the
    // index.
    if (Code < 0 || Code >= KEYCODE_COUNT)
        return 0;
    const KaCKeyMessages &messages = KeyCodeIndex()[Code];
    // Maj picks the upper-case message. Every row except the letters and Equals holds the same
    // value in both fields, so there Maj changes nothing.
    return Maj ? messages.ShiftMessage : messages.Message;
}
