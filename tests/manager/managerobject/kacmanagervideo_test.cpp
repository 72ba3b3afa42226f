// The video manager against Mesa under Xvfb: loading and the current video, playback
// drawn over the whole window frame by frame until the last one, the clocks that every
// Draw moves, the messages, and the OpenGL state the step leaves behind.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "manager/managerobject/kacmanagervideo.h"
#include "object/resource/kacresourcefixture.h"
#include "support/avifile.h"

using namespace kaavifixture;

namespace
{
// Frame i gets red 25*i, green 250-25*i and blue 100, so the ten frames all differ; frame 3 is
// (75, 175, 100).
Colour FrameColour(int i)
{
    return Colour{uint8_t(25 * i), uint8_t(250 - 25 * i), 100};
}

// Frame i all FrameColour(i), 40 ms a frame.
std::string TenFrames()
{
    // Each frame is a single colour over 4x4 pixels, so the colour at any screen point tells which
    // frame is shown.
    AviContent s;
    for (int i = 0; i < 10; ++i)
        s.Frames.push_back(Plain(4, 4, FrameColour(i)));
    return MakeAvi(s);
}

// Converts the fixture colour to the RGB type that ScreenPixel returns, so the two compare with
// ==.
RGB ToRGB(const Colour &c)
{
    return {c.R, c.G, c.B};
}
}

// Fixture: writes intro.avi, creates the manager through CreateSingleton and enters it in the
// manager table before Init.
class KaCManagerVideoTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        Paths->AddObjectPath(Kalvadan::KAOBJECT_2D_VIDEO, "../Data/Base/Video/", "avi");
        Write("Data/Base/Video/intro.avi", TenFrames());
        Videos = KaCManagerVideo::CreateSingleton();
        ManagerTable[MANAGER_VIDEO] = Videos;
        Videos->Init();
    }

    void TearDown() override
    {
        // Deleted here because it came from CreateSingleton; while it lives, the next test's
        // CreateSingleton would throw, as the start-up test shows.
        delete Videos;
        ResourceFixture::TearDown();
    }

    // Hands a message with the given id and parameters straight to the manager; exceptions from
    // InputMessage reach the test.
    void Send(int Id, const std::vector<std::string> &Parameters = {})
    {
        KaCMessage Message(Id);
        for (const std::string &Parameter : Parameters)
            Message.AddParameter(Parameter);
        Videos->InputMessage(&Message);
    }

    // One pass of the step over a black window; the colour at the window's centre.
    RGB DrawFrame()
    {
        // Clearing to black first means any pixel the draw leaves alone reads (0, 0, 0), which the
        // tests take as nothing drawn.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Videos->Draw();
        return ScreenPixel(Width / 2, Height / 2);
    }

    KaCManagerVideo *Videos = nullptr;
};

TEST_F(KaCManagerVideoTest, StartUpAndTheSingleInstance)
{
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerVideo::INIT SUCESS"});
    EXPECT_EQ(Videos->GetPriority(), 2);
    // The three groups are checked by their raw numbers.
    for (const int Group : {300000, 440000, 130000})
        EXPECT_TRUE(Videos->HasGroup(Group)) << Group;
    // GetPlaying is already true while no video is current.
    EXPECT_TRUE(Videos->GetPlaying());
    EXPECT_EQ(Videos->GetCurrentObject(), nullptr);
    EXPECT_THROW(KaCManagerVideo::CreateSingleton(), KaCExpSingletonCreation);
}

TEST_F(KaCManagerVideoTest, LoadRegistersUnderTheGivenNameAndLoadAndSetCurrentMakesItCurrent)
{
    // Load registers the video under the name it was given without making it current.
    const Kalvadan::KaId Loaded = Videos->Load("intro");
    ASSERT_NE(Loaded, -1);
    EXPECT_EQ(Videos->GetCurrentObject(), nullptr);
    EXPECT_EQ(Videos->GetObject(Loaded)->GetName(), "intro");
    EXPECT_EQ(Videos->GetObject(Loaded)->GetLength(), 10);

    // Loading the same file with its extension makes a second entry with its own id and name, and
    // that one becomes current.
    const Kalvadan::KaId Current = Videos->LoadAndSetCurrent("intro.avi");
    ASSERT_NE(Current, -1);
    EXPECT_NE(Current, Loaded);
    EXPECT_EQ(Videos->GetCurrentObject(), Videos->GetObject(Current));
    EXPECT_EQ(Videos->GetCurrentObject()->GetName(), "intro.avi");
    EXPECT_EQ(Videos->GetNumberObject(), 2u);

    // A missing file throws KaCExpFileNotFound and leaves the count and the current video as they
    // were.
    EXPECT_THROW(Videos->LoadAndSetCurrent("absent"), KaCExpFileNotFound);
    EXPECT_EQ(Videos->GetNumberObject(), 2u);
    EXPECT_EQ(Videos->GetCurrentObject(), Videos->GetObject(Current));
}

// 40 ms a frame and 20 ms a Draw: each frame shows twice; the nineteenth Draw shows the
// last frame and ends the playback.
TEST_F(KaCManagerVideoTest, PlaybackShowsEachFrameTwiceAndStopsAfterTheLast)
{
    Videos->LoadAndSetCurrent("intro");
    // Draw d shows frame (d-1)/2, the elapsed time is 20*d, and the frame counter reads d/2 after
    // it; Draw 5 shows frame 2 with 100 ms elapsed and counter 2, and Draw 19 shows frame 9 at 380
    // ms.
    for (int Draw = 1; Draw <= 19; ++Draw)
    {
        EXPECT_TRUE(Videos->GetPlaying()) << Draw;
        EXPECT_EQ(DrawFrame(), ToRGB(FrameColour((Draw - 1) / 2))) << "Draw " << Draw;
        EXPECT_EQ(Videos->GetElapsed(), 20 * Draw);
        EXPECT_EQ(Videos->GetFrame(), Draw / 2);
    }
    EXPECT_FALSE(Videos->GetPlaying());
    // Once playback has ended, draws leave the cleared black screen untouched.
    for (int Draw = 20; Draw <= 21; ++Draw)
        EXPECT_EQ(DrawFrame(), (RGB{0, 0, 0})) << "Draw " << Draw;

    // Played again from its first frame.
    Send(MANAGER_VIDEO_PLAY_VIDEO, {"intro"});
    // Playing by name restarts playback and records the name as requested.
    EXPECT_TRUE(Videos->GetPlaying());
    EXPECT_EQ(Videos->GetRequestedName(), "intro");
    EXPECT_EQ(DrawFrame(), ToRGB(FrameColour(0)));
}

TEST_F(KaCManagerVideoTest, TheVideoCoversTheWindowUpright)
{
    AviContent s;
    Picture p;
    p.Width = 2;
    p.Height = 2;
    // The first two pixels, red and green, are expected at the larger y and the last two, blue and
    // white, at the smaller; the corner checks show the picture reaches both ends of the window.
    p.Pixels = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    s.Frames = {p, p};
    Write("Data/Base/Video/quadrants.avi", MakeAvi(s));
    Videos->LoadAndSetCurrent("quadrants");
    DrawFrame();
    EXPECT_EQ(ScreenPixel(Width / 4, Height * 3 / 4), (RGB{255, 0, 0}));
    EXPECT_EQ(ScreenPixel(Width * 3 / 4, Height * 3 / 4), (RGB{0, 255, 0}));
    EXPECT_EQ(ScreenPixel(Width / 4, Height / 4), (RGB{0, 0, 255}));
    EXPECT_EQ(ScreenPixel(Width * 3 / 4, Height / 4), (RGB{255, 255, 255}));
    EXPECT_EQ(ScreenPixel(0, 0), (RGB{0, 0, 255}));
    EXPECT_EQ(ScreenPixel(Width - 1, Height - 1), (RGB{0, 255, 0}));
}

// Depth test on, lighting and blending off, 2D texturing on, linear filters, and no
// matrix left pushed.
TEST_F(KaCManagerVideoTest, DrawLeavesTheStateThePassExpects)
{
    Videos->LoadAndSetCurrent("intro");
    // Lighting and blending are switched on first, so the checks below show Draw turns them off
    // rather than finding them off; the matrix stack depths are saved to compare after.
    glEnable(GL_LIGHTING);
    glEnable(GL_BLEND);
    const GLint Modelview = Integer(GL_MODELVIEW_STACK_DEPTH);
    const GLint Projection = Integer(GL_PROJECTION_STACK_DEPTH);
    DrawFrame();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    GLint Filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &Filter);
    EXPECT_EQ(Filter, GL_LINEAR);
    EXPECT_EQ(Integer(GL_MODELVIEW_STACK_DEPTH), Modelview);
    EXPECT_EQ(Integer(GL_PROJECTION_STACK_DEPTH), Projection);
    EXPECT_EQ(Integer(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Every registered video's own clock moves with each Draw, shown or not.
TEST_F(KaCManagerVideoTest, EveryDrawMovesEveryVideosClock)
{
    // Two loaded videos and none current: the screen stays black, yet after three draws each clock
    // reads 60 ms and frame 1, 60 ms being one and a half 40 ms frames.
    const Kalvadan::KaId First = Videos->Load("intro");
    const Kalvadan::KaId Second = Videos->Load("intro");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(DrawFrame(), (RGB{0, 0, 0}));
    EXPECT_EQ(Videos->GetObject(First)->GetElapsedTime(), 60);
    EXPECT_EQ(Videos->GetObject(Second)->GetCurrentFrame(), 1);
    EXPECT_EQ(Videos->GetElapsed(), 0) << "nothing plays without a current video";
}

TEST_F(KaCManagerVideoTest, StopAndTheLeftButtonEndThePlayback)
{
    Videos->LoadAndSetCurrent("intro");
    for (int i = 0; i < 5; ++i)
        DrawFrame();
    // Stop after five draws sets the frame and elapsed time back to 0 and blanks the screen.
    Send(MANAGER_VIDEO_STOP_VIDEO);
    EXPECT_FALSE(Videos->GetPlaying());
    EXPECT_EQ(Videos->GetFrame(), 0);
    EXPECT_EQ(Videos->GetElapsed(), 0);
    EXPECT_EQ(DrawFrame(), (RGB{0, 0, 0}));

    // Play without a name restarts playback and leaves the requested name empty.
    Send(MANAGER_VIDEO_PLAY_VIDEO);
    EXPECT_TRUE(Videos->GetPlaying());
    EXPECT_EQ(Videos->GetRequestedName(), "");
    for (int i = 0; i < 5; ++i)
        DrawFrame();
    // A left button press stops playback just as the stop message does.
    Send(MOUSE_BUTTON_0_DOWN);
    EXPECT_FALSE(Videos->GetPlaying());
    EXPECT_EQ(Videos->GetFrame(), 0);
    EXPECT_EQ(Videos->GetElapsed(), 0);

    // Played to its end, the playback keeps its last clock; a press changes nothing.
    Send(MANAGER_VIDEO_PLAY_VIDEO, {"intro"});
    // Nineteen draws reach the end, so the clock stays at frame 9 and 380 ms; neither a left
    // press, another button nor a release changes it.
    for (int i = 0; i < 19; ++i)
        DrawFrame();
    ASSERT_FALSE(Videos->GetPlaying());
    Send(MOUSE_BUTTON_0_DOWN);
    EXPECT_FALSE(Videos->GetPlaying());
    EXPECT_EQ(Videos->GetFrame(), 9);
    EXPECT_EQ(Videos->GetElapsed(), 380);
    Send(MOUSE_BUTTON_1_DOWN);
    Send(MOUSE_BUTTON_0_UP);
    EXPECT_EQ(Videos->GetElapsed(), 380);
}

TEST_F(KaCManagerVideoTest, LoadListAndResetMessages)
{
    ConsoleLines();
    Send(MANAGER_VIDEO_LIST);
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{""});

    Send(MANAGER_VIDEO_LOAD);
    // LOAD without a parameter only prints a notice, while a missing file throws.
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"Need one parameter"});
    Send(MANAGER_VIDEO_LOAD, {"intro"});
    ASSERT_EQ(Videos->GetNumberObject(), 1u);
    EXPECT_EQ(Videos->GetCurrentObject(), nullptr);
    EXPECT_THROW(Send(MANAGER_VIDEO_LOAD, {"absent"}), KaCExpFileNotFound);
    EXPECT_EQ(Videos->GetNumberObject(), 1u);

    const Kalvadan::KaId First = Videos->GetFirstObject()->GetId();
    const Kalvadan::KaId Current = Videos->LoadAndSetCurrent("intro.avi");
    Send(MANAGER_VIDEO_LIST);
    // Videos are listed in registry order with their ids; with a current video the listing ends
    // with its line, not with the empty line seen when none is set.
    EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{
                                  "Video name:intro Object ID:" + std::to_string(First),
                                  "Video name:intro.avi Object ID:" + std::to_string(Current),
                                  "Current Video :intro.avi Object ID:" + std::to_string(Current),
                              }));

    // The pointer is kept to show that a reset only forgets videos.
    KaCVideo *Kept = Videos->GetCurrentObject();
    for (const int Reset : {MANAGER_VIDEO_RESET, KERNEL_RESET})
    {
        Send(Reset);
        EXPECT_EQ(Videos->GetNumberObject(), 0u) << Reset;
        EXPECT_EQ(Videos->GetCurrentObject(), nullptr) << Reset;
        // A video is made current again after each reset, so the next reset has one to clear and
        // the reloads below have one to keep.
        Videos->LoadAndSetCurrent("intro");
    }
    // The forgotten videos live on.
    EXPECT_EQ(Kept->GetLength(), 10);
    Send(MANAGER_VIDEO_RELOAD);
    Send(KERNEL_RELOAD);
    // Both reloads leave the one registered video in place.
    EXPECT_EQ(Videos->GetNumberObject(), 1u);
    Send(KERNEL_QUIT);
    EXPECT_TRUE(LogHas("KaCManagerVideo::ShutDown"));
}
