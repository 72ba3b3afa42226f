// Display settings on X: the current mode is the shared server's 1280x1024 screen, and
// a change is accepted only for that size.
#include <gtest/gtest.h>

#include "platform/kacwin32display.h"
#include "support/sharedxvfb.h"

namespace
{
class DisplaySettingsTest : public ::testing::Test
{
protected:
    // Needs the shared X server, whose 1280x1024 screen is the only mode.
    void SetUp() override { ASSERT_TRUE(SharedXvfb().IsRunning()); }
};
}

TEST_F(DisplaySettingsTest, TheCurrentModeIsTheScreen)
{
    // The current mode, the registry mode and mode index 0 all report that same screen.
    for (const DWORD mode : {ENUM_CURRENT_SETTINGS, ENUM_REGISTRY_SETTINGS, DWORD(0)})
    {
        SCOPED_TRACE(mode);
        DEVMODEA settings = {};
        ASSERT_TRUE(EnumDisplaySettingsA(nullptr, mode, &settings));
        EXPECT_EQ(settings.dmPelsWidth, 1280u);
        EXPECT_EQ(settings.dmPelsHeight, 1024u);
        EXPECT_EQ(settings.dmBitsPerPel, 32u) << "a 24-bit screen keeps 32 bits a pixel";
        EXPECT_EQ(settings.dmFields & (DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL),
                  DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL);
    }
    DEVMODEA settings = {};
    // Index 1 fails because there is one mode, a named second display fails, and a null output
    // fails.
    EXPECT_FALSE(EnumDisplaySettingsA(nullptr, 1, &settings)) << "no other modes";
    EXPECT_FALSE(EnumDisplaySettingsA("\\\\.\\DISPLAY2", ENUM_CURRENT_SETTINGS, &settings));
    EXPECT_FALSE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, nullptr));
}

TEST_F(DisplaySettingsTest, OnlyTheCurrentSizeIsAccepted)
{
    struct Case
    {
        const char *Name;
        DWORD Fields, Width, Height;
        LONG Expected;
    };
    // Only the width and height are compared, and only when their field bits are set. A wrong
    // height is ignored when only DM_PELSWIDTH is flagged, and a depth-only request is accepted at
    // any size.
    const Case cases[] = {
        {"the screen size", DM_PELSWIDTH | DM_PELSHEIGHT, 1280, 1024, DISP_CHANGE_SUCCESSFUL},
        {"narrower", DM_PELSWIDTH | DM_PELSHEIGHT, 1024, 1024, DISP_CHANGE_BADMODE},
        {"lower", DM_PELSWIDTH | DM_PELSHEIGHT, 1280, 768, DISP_CHANGE_BADMODE},
        {"larger", DM_PELSWIDTH | DM_PELSHEIGHT, 1600, 1200, DISP_CHANGE_BADMODE},
        {"only the width, right", DM_PELSWIDTH, 1280, 1, DISP_CHANGE_SUCCESSFUL},
        {"size not asked", DM_BITSPERPEL, 640, 480, DISP_CHANGE_SUCCESSFUL},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        DEVMODEA settings = {};
        // Each row starts from the current settings, so the fields it does not set hold the
        // screen's values.
        ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &settings));
        settings.dmFields = c.Fields;
        settings.dmPelsWidth = c.Width;
        settings.dmPelsHeight = c.Height;
        EXPECT_EQ(ChangeDisplaySettingsA(&settings, CDS_FULLSCREEN), c.Expected);
    }
    // A null mode asks to go back to the registry's mode, which is the screen's own mode, so it
    // succeeds.
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL) << "back to the registry's mode";
}
