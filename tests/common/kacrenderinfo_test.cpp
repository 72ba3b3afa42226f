/*
 * Tests KaCRenderInfo, which keeps the addresses of the render settings rather than their values.
 * Each getter therefore returns whatever the pointed-to variable holds at the moment of the call,
 * so those variables must outlive the record. With no address set, the getters return zeros, an
 * empty title and a mode that is neither SDL nor WIN32.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/kacrenderinfo.h"

TEST(KaCRenderInfo, GettersReadTheCurrentValuesThroughTheAddresses)
{
    int mode = RENDERMODE_WIN32, width = 1024, height = 768, depth = 32, left = 0, top = 0;
    std::string title = "Kalvadan Engine Beta 5";
    KaCRenderInfo info;
    info.SetRenderMode(&mode);
    info.SetScreenWidth(&width);
    info.SetScreenHeight(&height);
    info.SetScreenDepth(&depth);
    info.SetWindowLeft(&left);
    info.SetWindowTop(&top);
    info.SetTitle(&title);
    EXPECT_EQ(info.GetRenderMode(), RENDERMODE_WIN32);
    EXPECT_EQ(info.GetScreenWidth(), 1024);
    EXPECT_EQ(info.GetScreenDepth(), 32);
    EXPECT_EQ(info.GetTitle(), "Kalvadan Engine Beta 5");

    // A resize or a window move shows at once.
    mode = RENDERMODE_SDL;
    width = 640;
    height = 480;
    depth = 16;
    left = 12;
    top = 34;
    title += " SDL OpenGl Rendering";
    EXPECT_EQ(info.GetRenderMode(), RENDERMODE_SDL);
    EXPECT_EQ(info.GetScreenWidth(), 640);
    EXPECT_EQ(info.GetScreenHeight(), 480);
    EXPECT_EQ(info.GetWindowLeft(), 12);
    EXPECT_EQ(info.GetWindowTop(), 34);
    EXPECT_EQ(info.GetScreenDepth(), 16);
    EXPECT_EQ(info.GetTitle(), "Kalvadan Engine Beta 5 SDL OpenGl Rendering");
}

TEST(KaCRenderInfo, BeforeTheRenderManagerStartsTheRecordAnswersNeutralValues)
{
    // No setter is called, so no address is stored.
    const KaCRenderInfo info;
    EXPECT_NE(info.GetRenderMode(), RENDERMODE_SDL);
    EXPECT_NE(info.GetRenderMode(), RENDERMODE_WIN32);
    EXPECT_EQ(info.GetScreenWidth(), 0);
    EXPECT_EQ(info.GetScreenHeight(), 0);
    EXPECT_EQ(info.GetScreenDepth(), 0);
    EXPECT_EQ(info.GetTitle(), "");
    EXPECT_EQ(info.GetWindowLeft(), 0);
    EXPECT_EQ(info.GetWindowTop(), 0);
}
