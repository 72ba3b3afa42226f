// The loading screen: frame stepping for one and three frames, its ".lscr" reader and
// writer (round trip, negative count, files cut at every line, the log line of a count
// that reads no frame), and its draw: the frame's texture over the whole screen, nothing
// for a screen without frames.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kaobjecttype.h"
#include "object/object2d/kacloadingscreen.h"
#include "object/object2d/kacoverlayfixture.h"

namespace
{
// Builds a ".lscr" header followed by one Frame line per name. The count is a string so it may
// differ from the number of names.
TaggedLines Frames(const std::string &Count, const std::vector<std::string> &Names)
{
    TaggedLines Lines = {{"Object name", "boot"}, {"Object type", "202"}, {"Number Frame", Count}};
    for (const std::string &Name : Names)
        Lines.push_back({"Frame", Name});
    return Lines;
}

// A screen with Count frames named frame0, frame1 and so on, added in memory without a file.
KaCLoadingScreen WithFrames(int Count)
{
    KaCLoadingScreen Screen;
    for (int i = 0; i < Count; ++i)
        Screen.AddAnimationFrame("frame" + std::to_string(i));
    return Screen;
}
}

class KaCLoadingScreenTest : public OverlayFixture
{
};

TEST_F(KaCLoadingScreenTest, Defaults)
{
    KaCLoadingScreen Screen;
    EXPECT_EQ(Screen.GetName(), "KaCLoadingScreen");
    EXPECT_EQ(Screen.GetType(), Kalvadan::KAOBJECT_2D_LOADING_SCREEN);
    EXPECT_EQ(Screen.GetId(), -1);
    EXPECT_TRUE(Screen.GetVisible());
    EXPECT_EQ(Screen.GetCurrentFrame(), 0);
    EXPECT_EQ(Screen.GetFrameCount(), 0);
    EXPECT_TRUE(Screen.GetFrames().empty());
}

TEST_F(KaCLoadingScreenTest, Stepping)
{
    enum Step
    {
        NEXT,
        PREVIOUS,
        FIRST,
        LAST
    };
    struct Case
    {
        int Frames;
        std::vector<Step> Steps;
        std::vector<bool> Answers; // of NEXT and PREVIOUS, in order
        int Frame;
    };
    // With three frames, Next from frame 2 returns false and wraps to 0. Previous at frame 0
    // returns false and stays. Last then Previous gives frame 1, while Last then Next returns
    // false and wraps. A single frame answers false to Next and stays at 0.
    const Case Cases[] = {
        {3, {NEXT, NEXT, NEXT}, {true, true, false}, 0},
        {3, {NEXT, NEXT}, {true, true}, 2},
        {1, {NEXT}, {false}, 0},
        {3, {PREVIOUS}, {false}, 0},
        {1, {PREVIOUS}, {false}, 0},
        {3, {LAST, PREVIOUS}, {true}, 1},
        {3, {LAST, NEXT}, {false}, 0},
        {3, {NEXT, FIRST}, {true}, 0},
        {1, {LAST}, {}, 0},
    };
    for (size_t i = 0; i < sizeof(Cases) / sizeof(Cases[0]); ++i)
    {
        const Case &c = Cases[i];
        KaCLoadingScreen Screen = WithFrames(c.Frames);
        std::vector<bool> Answers;
        for (Step s : c.Steps)
            switch (s)
            {
            case NEXT:
                Answers.push_back(Screen.Next());
                break;
            case PREVIOUS:
                Answers.push_back(Screen.Previous());
                break;
            case FIRST:
                Screen.First();
                break;
            case LAST:
                Screen.Last();
                break;
            }
        EXPECT_EQ(Answers, c.Answers) << "case " << i;
        EXPECT_EQ(Screen.GetCurrentFrame(), c.Frame) << "case " << i;
    }
}

TEST_F(KaCLoadingScreenTest, LoadFileAndSaveFileRoundTrip)
{
    // The saved text equals the tagged text written, so the writer uses the same key order, count
    // and frame names.
    const TaggedLines Lines = Frames("3", {"red", "green", "blue"});
    WriteContent("LoadingScreen/boot.lscr", Lines);
    KaCLoadingScreen Screen("boot");
    EXPECT_EQ(Screen.GetName(), "boot");
    EXPECT_EQ(Screen.GetFrameCount(), 3);
    EXPECT_EQ(Screen.GetFrames(), (std::vector<std::string>{"red", "green", "blue"}));
    EXPECT_TRUE(Screen.GetVisible());
    ASSERT_TRUE(Screen.SaveFile("copy"));
    EXPECT_EQ(ReadBin("copy.lscr"), TaggedText(Lines));
    std::filesystem::rename("copy.lscr", "../Data/Base/LoadingScreen/copy.lscr");
    KaCLoadingScreen Copy("copy");
    EXPECT_EQ(Copy.GetName(), Screen.GetName());
    EXPECT_EQ(Copy.GetFrames(), Screen.GetFrames());
    // Saving into a missing folder returns false and logs the path as passed.
    EXPECT_FALSE(Screen.SaveFile("no/such/folder/boot"));
    EXPECT_NE(Log().find("Error KaCLoadingScreen::SaveFile no/such/folder/boot"), std::string::npos);
    // Frames read again are added after those held.
    EXPECT_TRUE(Screen.LoadFile("boot.lscr"));
    // The three frames held plus the three read give 6. "boot.lscr" contains a dot, so it is used
    // as given.
    EXPECT_EQ(Screen.GetFrameCount(), 6);
}

TEST_F(KaCLoadingScreenTest, ANegativeFrameCountReadsAsNoneAndACutFileChangesNothing)
{
    // Count -2 with no Frame lines loads as zero frames.
    WriteContent("LoadingScreen/none.lscr", Frames("-2", {}));
    EXPECT_EQ(KaCLoadingScreen("none").GetFrameCount(), 0);
    const TaggedLines Full = Frames("2", {"red", "green"});
    KaCLoadingScreen Held = WithFrames(1);
    // Each cut file throws from both the constructor and LoadFile. The held screen keeps its one
    // frame and its default name.
    for (size_t Kept = 0; Kept < Full.size(); ++Kept)
    {
        WriteContent("LoadingScreen/cut.lscr", TaggedLines(Full.begin(), Full.begin() + Kept));
        EXPECT_THROW(KaCLoadingScreen("cut"), KaCExpFileReadError) << Kept << " lines";
        EXPECT_THROW(Held.LoadFile("cut"), KaCExpFileReadError) << Kept << " lines";
        EXPECT_EQ(Held.GetFrameCount(), 1) << Kept << " lines";
        EXPECT_EQ(Held.GetName(), "KaCLoadingScreen") << Kept << " lines";
    }
}

// A count of 0 or less loads a screen without frames, with a line naming the file.
TEST_F(KaCLoadingScreenTest, NoFrameToReadIsLoggedWithTheFile)
{
    const struct
    {
        const char *Count;
        int Frames;
        bool Logged;
    } Cases[] = {{"0", 0, true}, {"-3", 0, true}, {"1", 1, false}};
    for (const auto &c : Cases)
    {
        const std::string Name = std::string("count") + c.Count;
        WriteContent("LoadingScreen/" + Name + ".lscr", Frames(c.Count, {"red"}));
        EXPECT_EQ(KaCLoadingScreen(Name).GetFrameCount(), c.Frames) << c.Count;
        EXPECT_EQ(LogHas(std::string("KaCLoadingScreen::LoadFile Number Frame ") + c.Count +
                         " in ../Data/Base/LoadingScreen/" + Name +
                         ".lscr: no frame is read, and a loading screen without frames shows nothing"),
                  c.Logged)
            << c.Count << "\n" << Log();
    }
}

TEST_F(KaCLoadingScreenTest, DrawShowsTheCurrentFrameOverTheWholeScreen)
{
    KaCLoadingScreen Screen;
    Screen.AddAnimationFrame("stone");
    Screen.AddAnimationFrame("wall");
    // With two frames and one Next the current frame is 1, so the texture bound afterwards is that
    // of "wall".
    Screen.Next();
    glEnable(GL_LIGHTING);
    // Matrix stack depths taken before drawing must match afterwards, so the draw leaves both
    // stacks at their depth.
    const GLint Projection = MatrixDepth(GL_PROJECTION_STACK_DEPTH);
    const GLint Modelview = MatrixDepth(GL_MODELVIEW_STACK_DEPTH);
    const std::vector<OverlayPrimitive> Sent = Capture([&] { Screen.Draw(); });
    // Only the single full-screen quad is sent.
    EXPECT_EQ(Sent.size(), PolygonsPerQuad());
    const float W = static_cast<float>(Width);
    const float H = static_cast<float>(Height);
    ExpectQuadCorners(PolygonCorners(Sent), {{0, 0, {}, 0, 1}, {0, H, {}, 0, 0}, {W, H, {}, 1, 0}, {W, 0, {}, 1, 1}},
                      "frame");
    for (const OverlayCorner &c : PolygonCorners(Sent))
        EXPECT_EQ(c.Color[0] + c.Color[1] + c.Color[2] + c.Color[3], 4.0f);
    EXPECT_EQ(MatrixDepth(GL_PROJECTION_STACK_DEPTH), Projection);
    EXPECT_EQ(MatrixDepth(GL_MODELVIEW_STACK_DEPTH), Modelview);
    // Texturing is left on, and lighting is off even though it was on beforehand.
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    GLint Bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &Bound);
    EXPECT_EQ(Bound, static_cast<GLint>(Textures->GetObject(std::string("wall"))->GetTextureName()));
}

TEST_F(KaCLoadingScreenTest, AScreenWithoutFramesOrHiddenDrawsNothingAndPushesNothing)
{
    KaCLoadingScreen Empty;
    // Last on an empty screen must not fail. Drawing then sends nothing and leaves lighting and
    // the projection stack as they were.
    Empty.Last();
    glEnable(GL_LIGHTING);
    const GLint Projection = MatrixDepth(GL_PROJECTION_STACK_DEPTH);
    EXPECT_TRUE(Capture([&] { Empty.Draw(); }).empty());
    EXPECT_EQ(MatrixDepth(GL_PROJECTION_STACK_DEPTH), Projection);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    KaCLoadingScreen Hidden = WithFrames(2);
    Hidden.SetVisible(false);
    // A hidden screen sends nothing even though it has frames.
    EXPECT_TRUE(Capture([&] { Hidden.Draw(); }).empty());
}
