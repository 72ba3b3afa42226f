/*
 * Looks X key codes up in a 256-entry table built on first use; entries not set stay 0.
 */
#include "platform/kacscancode.h"

#include <array>

namespace
{
const unsigned EvdevOffset = 8;
const unsigned LastPlainInputCode = 88;

struct KaCExtendedKey
{
    const char *Name;
    unsigned InputCode;
    int ScanCode;
};

// Each InputCode plus 8 must stay below 256 to fit the table.
const KaCExtendedKey ExtendedKeys[] = {
    {"keypad Enter", 96, 156}, {"right Control", 97, 157}, {"keypad divide", 98, 181},
    {"print screen", 99, 183}, {"right Alt", 100, 184},    {"Home", 102, 199},
    {"Up", 103, 200},          {"Page Up", 104, 201},      {"Left", 105, 203},
    {"Right", 106, 205},       {"End", 107, 207},          {"Down", 108, 208},
    {"Page Down", 109, 209},   {"Insert", 110, 210},       {"Delete", 111, 211},
    {"keypad equals", 117, 141}, {"Pause", 119, 197},      {"left Windows", 125, 219},
    {"right Windows", 126, 220}, {"Menu", 127, 221},
};

const std::array<unsigned char, 256> &ScanCodes(void)
{
    // A static local, so it is built once, on the first call.
    static const std::array<unsigned char, 256> Index = [] {
        std::array<unsigned char, 256> index{};
        // Key code 9 (input 1) gets scan code 1; the Up entry puts 200 at key code 111.
        for (unsigned input = 1; input <= LastPlainInputCode; ++input)
            index[input + EvdevOffset] = static_cast<unsigned char>(input);
        for (const KaCExtendedKey &key : ExtendedKeys)
            index[key.InputCode + EvdevOffset] = static_cast<unsigned char>(key.ScanCode);
        return index;
    }();
    return Index;
}
}

int KaScanCodeOfKeycode(unsigned Keycode)
{
    // Codes of 256 and above give 0.
    return Keycode < 256 ? ScanCodes()[Keycode] : 0;
}
