// The scan codes of X key codes, checked against the key map of a real X server: each
// key the engine knows reaches its scan code, and with the key code table its message,
// with and without Shift.
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <map>

#include "common/kacmessagevocabulary.h"
#include "manager/kackeytable.h"
#include "platform/kacscancode.h"
#include "support/sharedxvfb.h"
#include "support/xclient.h"

namespace
{
// Client is a separate connection used to read the shared server's key map.
class ScanCodeTest : public UsesSharedXvfb, public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SharedXvfb().IsRunning());
        ASSERT_TRUE(Client.IsOpen());
    }

    // Turns a keysym name into its keysym, then into the key code the server maps it to. The
    // result is 0 when no key carries that symbol, which the test asserts against.
    unsigned KeycodeOf(const char *Keysym) const
    {
        return XKeysymToKeycode(Client.Get(), XStringToKeysym(Keysym));
    }

    XClient Client;
};
}

TEST_F(ScanCodeTest, KeysReachTheirScanCodeAndMessageWithAndWithoutShift)
{
    struct Case
    {
        const char *Keysym;
        const char *Shifted; // the key's Shift level, null when not checked
        int ScanCode;
        int Message;
        int ShiftMessage;
    };
    // Letters and the equal key give a different message with Shift, while digits, period and the
    // special keys give the same one. A message of 0 is what the table gives for keys it has no
    // message for, such as the arrows, Delete and the modifiers.
    const Case cases[] = {
        {"q", "Q", 16, KEYBOARD_DOWN_q, KEYBOARD_DOWN_Q},
        {"a", "A", 30, KEYBOARD_DOWN_a, KEYBOARD_DOWN_A},
        {"m", "M", 50, KEYBOARD_DOWN_m, KEYBOARD_DOWN_M},
        {"z", "Z", 44, KEYBOARD_DOWN_z, KEYBOARD_DOWN_Z},
        {"1", "exclam", 2, KEYBOARD_DOWN_1, KEYBOARD_DOWN_1},
        {"0", "parenright", 11, KEYBOARD_DOWN_0, KEYBOARD_DOWN_0},
        {"equal", "plus", 13, KEYBOARD_DOWN_EQUAL, KEYBOARD_DOWN__},
        {"period", "greater", 52, KEYBOARD_DOWN_PERIOD, KEYBOARD_DOWN_PERIOD},
        {"Escape", nullptr, 1, KEYBOARD_DOWN_ESC, KEYBOARD_DOWN_ESC},
        {"Return", nullptr, 28, KEYBOARD_DOWN_ENTER, KEYBOARD_DOWN_ENTER},
        {"space", nullptr, 57, KEYBOARD_DOWN_SPACE, KEYBOARD_DOWN_SPACE},
        {"BackSpace", nullptr, 14, KEYBOARD_DOWN_BACKSPACE, KEYBOARD_DOWN_BACKSPACE},
        {"Tab", nullptr, 15, KEYBOARD_DOWN_TAB, KEYBOARD_DOWN_TAB},
        {"F1", nullptr, 59, KEYBOARD_DOWN_F1, KEYBOARD_DOWN_F1},
        {"F10", nullptr, 68, KEYBOARD_DOWN_F10, KEYBOARD_DOWN_F10},
        {"F11", nullptr, 87, KEYBOARD_DOWN_F11, KEYBOARD_DOWN_F11},
        {"F12", nullptr, 88, KEYBOARD_DOWN_F12, KEYBOARD_DOWN_F12},
        {"KP_7", nullptr, 71, KEYBOARD_NUMERIC_PAD_DOWN_7, KEYBOARD_NUMERIC_PAD_DOWN_7},
        {"KP_0", nullptr, 82, KEYBOARD_NUMERIC_PAD_DOWN_0, KEYBOARD_NUMERIC_PAD_DOWN_0},
        {"Prior", nullptr, 201, KEYBOARD_DOWN_PAGEUP, KEYBOARD_DOWN_PAGEUP},
        {"Next", nullptr, 209, KEYBOARD_DOWN_PAGEDOWN, KEYBOARD_DOWN_PAGEDOWN},
        {"Up", nullptr, 200, 0, 0},
        {"Left", nullptr, 203, 0, 0},
        {"Delete", nullptr, 211, 0, 0},
        {"KP_Enter", nullptr, 156, 0, 0},
        {"Control_R", nullptr, 157, 0, 0},
        {"Shift_L", nullptr, 42, 0, 0},
        {"Shift_R", nullptr, 54, 0, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Keysym);
        const unsigned keycode = KeycodeOf(c.Keysym);
        ASSERT_NE(keycode, 0u) << "the server's key map has the key";
        EXPECT_EQ(KaScanCodeOfKeycode(keycode), c.ScanCode);
        if (c.Shifted)
        {
            // Group 0, level 1 is the key's Shift level. This checks that the server's layout
            // types the symbol the Shift message stands for.
            EXPECT_EQ(XkbKeycodeToKeysym(Client.Get(), KeyCode(keycode), 0, 1), XStringToKeysym(c.Shifted));
        }
        // KeyCodeMessage takes the scan code shifted by KEYCODE_DIRECTINPUT_OFFSET, along with
        // whether Shift is held.
        EXPECT_EQ(KeyCodeMessage(c.ScanCode + KEYCODE_DIRECTINPUT_OFFSET, false), c.Message);
        EXPECT_EQ(KeyCodeMessage(c.ScanCode + KEYCODE_DIRECTINPUT_OFFSET, true), c.ShiftMessage);
    }
}

// Every scan code of the key code table is on some key, and no two keys share one.
TEST_F(ScanCodeTest, EveryTableKeyIsOnExactlyOneKey)
{
    std::map<int, unsigned> keyOfScanCode;
    // Key code 0 through 255 are walked, and a scan code of 0 means the key has none. The map
    // catches any scan code reached from two key codes.
    for (unsigned keycode = 0; keycode < 256; ++keycode)
    {
        const int scanCode = KaScanCodeOfKeycode(keycode);
        if (scanCode == 0)
            continue;
        EXPECT_EQ(keyOfScanCode.count(scanCode), 0u) << "scan code " << scanCode << " twice";
        keyOfScanCode[scanCode] = keycode;
    }
    for (int row = 0; row < KeyRowCount; ++row)
    {
        // Table rows with a negative scan code have no key and are skipped.
        if (KeyRows[row].ScanCode < 0)
            continue;
        SCOPED_TRACE(KeyRows[row].Name);
        const auto found = keyOfScanCode.find(KeyRows[row].ScanCode);
        ASSERT_NE(found, keyOfScanCode.end());
        // The key found must also carry a symbol at group 0, level 0 on this server.
        EXPECT_NE(XkbKeycodeToKeysym(Client.Get(), KeyCode(found->second), 0, 0), KeySym(NoSymbol));
    }
    // X key codes run from 8 to 255, so 0 and 7 lie below that range and 256 and 100000 above it;
    // none of them has a scan code.
    for (const unsigned outside : {0u, 7u, 256u, 100000u})
        EXPECT_EQ(KaScanCodeOfKeycode(outside), 0) << outside;
}
