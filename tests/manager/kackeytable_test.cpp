/*
 * Checks the table that turns a raw key code into a keyboard message. KeyCodeMessage takes SDL key
 * symbols, and DirectInput scan codes shifted by KEYCODE_DIRECTINPUT_OFFSET, and returns the plain
 * or shifted DOWN message, or 0 for a code it does not list or that lies outside the table. The
 * second test walks KeyRows against a filled message table. It checks that each row's messages sit
 * in the keyboard groups and that no SDL symbol or offset scan code appears twice.
 */
#include <gtest/gtest.h>

#include <SDL/SDL_keysym.h>

#include <set>

#include "common/kacmessage.h"
#include "common/kacmessagetable.h"
#include "manager/kackeytable.h"

namespace
{
// Scan codes live in the same code space as SDL symbols, lifted by this offset, so DI + 16 is q
// while SDLK_q is a different code.
const int DI = KEYCODE_DIRECTINPUT_OFFSET;
}

TEST(KeyTable, CodesWithAndWithoutUpperCase)
{
    struct Case
    {
        const char *Name;
        int Code;
        int Plain;
        int Upper;
    };
    // Plain and Upper differ only for letters and for DI equals, which gives KEYBOARD_DOWN_EQUAL
    // plain and KEYBOARD_DOWN__ shifted. SDL equals gives 0 in both, so only the DirectInput side
    // maps it. Rows of 0 are real keys the table leaves out. The last three rows show that the
    // lookup checks both ends of its range.
    const Case cases[] = {
        // SDL key symbols.
        {"a", SDLK_a, KEYBOARD_DOWN_a, KEYBOARD_DOWN_A},
        {"q", SDLK_q, KEYBOARD_DOWN_q, KEYBOARD_DOWN_Q},
        {"z", SDLK_z, KEYBOARD_DOWN_z, KEYBOARD_DOWN_Z},
        {"0", SDLK_0, KEYBOARD_DOWN_0, KEYBOARD_DOWN_0},
        {"9", SDLK_9, KEYBOARD_DOWN_9, KEYBOARD_DOWN_9},
        {"F1", SDLK_F1, KEYBOARD_DOWN_F1, KEYBOARD_DOWN_F1},
        {"F12", SDLK_F12, KEYBOARD_DOWN_F12, KEYBOARD_DOWN_F12},
        {"keypad 0", SDLK_KP0, KEYBOARD_NUMERIC_PAD_DOWN_0, KEYBOARD_NUMERIC_PAD_DOWN_0},
        {"keypad 9", SDLK_KP9, KEYBOARD_NUMERIC_PAD_DOWN_9, KEYBOARD_NUMERIC_PAD_DOWN_9},
        {"Escape", SDLK_ESCAPE, KEYBOARD_DOWN_ESC, KEYBOARD_DOWN_ESC},
        {"Enter", SDLK_RETURN, KEYBOARD_DOWN_ENTER, KEYBOARD_DOWN_ENTER},
        {"Space", SDLK_SPACE, KEYBOARD_DOWN_SPACE, KEYBOARD_DOWN_SPACE},
        {"Backspace", SDLK_BACKSPACE, KEYBOARD_DOWN_BACKSPACE, KEYBOARD_DOWN_BACKSPACE},
        {"Tab", SDLK_TAB, KEYBOARD_DOWN_TAB, KEYBOARD_DOWN_TAB},
        {"Period", SDLK_PERIOD, KEYBOARD_DOWN_PERIOD, KEYBOARD_DOWN_PERIOD},
        {"Page Up", SDLK_PAGEUP, KEYBOARD_DOWN_PAGEUP, KEYBOARD_DOWN_PAGEUP},
        {"Page Down", SDLK_PAGEDOWN, KEYBOARD_DOWN_PAGEDOWN, KEYBOARD_DOWN_PAGEDOWN},
        {"SDL equals", SDLK_EQUALS, 0, 0},
        {"SDL up arrow", SDLK_UP, 0, 0},
        {"SDL left shift", SDLK_LSHIFT, 0, 0},
        {"SDL keypad plus", SDLK_KP_PLUS, 0, 0},
        {"SDL last symbol", SDLK_UNDO, 0, 0},
        // DirectInput scan codes.
        {"DI q", DI + 16, KEYBOARD_DOWN_q, KEYBOARD_DOWN_Q},
        {"DI a", DI + 30, KEYBOARD_DOWN_a, KEYBOARD_DOWN_A},
        {"DI m", DI + 50, KEYBOARD_DOWN_m, KEYBOARD_DOWN_M},
        {"DI 1", DI + 2, KEYBOARD_DOWN_1, KEYBOARD_DOWN_1},
        {"DI 0", DI + 11, KEYBOARD_DOWN_0, KEYBOARD_DOWN_0},
        {"DI F10", DI + 68, KEYBOARD_DOWN_F10, KEYBOARD_DOWN_F10},
        {"DI F11", DI + 87, KEYBOARD_DOWN_F11, KEYBOARD_DOWN_F11},
        {"DI F12", DI + 88, KEYBOARD_DOWN_F12, KEYBOARD_DOWN_F12},
        {"DI keypad 0", DI + 82, KEYBOARD_NUMERIC_PAD_DOWN_0, KEYBOARD_NUMERIC_PAD_DOWN_0},
        {"DI keypad 7", DI + 71, KEYBOARD_NUMERIC_PAD_DOWN_7, KEYBOARD_NUMERIC_PAD_DOWN_7},
        {"DI Escape", DI + 1, KEYBOARD_DOWN_ESC, KEYBOARD_DOWN_ESC},
        {"DI Enter", DI + 28, KEYBOARD_DOWN_ENTER, KEYBOARD_DOWN_ENTER},
        {"DI Period", DI + 52, KEYBOARD_DOWN_PERIOD, KEYBOARD_DOWN_PERIOD},
        {"DI Page Up", DI + 201, KEYBOARD_DOWN_PAGEUP, KEYBOARD_DOWN_PAGEUP},
        {"DI Page Down", DI + 209, KEYBOARD_DOWN_PAGEDOWN, KEYBOARD_DOWN_PAGEDOWN},
        {"DI equals", DI + 13, KEYBOARD_DOWN_EQUAL, KEYBOARD_DOWN__},
        {"DI up arrow", DI + 200, 0, 0},
        {"DI left shift", DI + 42, 0, 0},
        {"DI last code", DI + 255, 0, 0},
        // Outside the table.
        {"negative", -1, 0, 0},
        {"one past the end", KEYCODE_COUNT, 0, 0},
        {"far away", 1 << 30, 0, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The second argument picks the shifted message, and a code with no entry gives 0 either
        // way.
        EXPECT_EQ(KeyCodeMessage(c.Code, false), c.Plain);
        EXPECT_EQ(KeyCodeMessage(c.Code, true), c.Upper);
    }
}

// Every listed key sends a named DOWN message with a named UP twin, and no code is
// listed twice.
TEST(KeyTable, RowsAreNamedAndDistinct)
{
    KaCMessageTable table;
    table.Fill();
    std::set<int> codes;
    for (int i = 0; i < KeyRowCount; ++i)
    {
        const KaCKeyRow &row = KeyRows[i];
        SCOPED_TRACE(row.Name);
        for (const int message : {row.Message, row.ShiftMessage})
        {
            EXPECT_EQ(table.GetGroup(message), GROUP_KEYBOARD_DOWN);
            // The UP twin of each DOWN message is its id plus 10000, and the filled table must put
            // that id in the keyboard-up group.
            EXPECT_EQ(table.GetGroup(message + 10000), GROUP_KEYBOARD_UP);
        }
        // A negative SDLKey or ScanCode marks a row with no code on that side, so only present
        // codes join the set.
        if (row.SDLKey >= 0)
        {
            EXPECT_TRUE(codes.insert(row.SDLKey).second);
        }
        if (row.ScanCode >= 0)
        {
            EXPECT_LT(row.ScanCode, 256);
            // Scan codes must fit below 256 and are offset before insertion, matching the lookup's
            // code space. A false second member of insert's result means a code is listed twice.
            EXPECT_TRUE(codes.insert(row.ScanCode + KEYCODE_DIRECTINPUT_OFFSET).second);
        }
    }
    // Pins the row count, so adding or dropping a row fails here until this number changes.
    EXPECT_EQ(KeyRowCount, 67);
}
