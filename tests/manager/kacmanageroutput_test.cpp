// The output manager: its messages, the FPS bookkeeping at chosen times, the guard of
// the drawing steps, and the pass itself drawn into a real OpenGL window under Xvfb.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL/SDL.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <stdlib.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacmessagetable.h"
#include "common/kacshareddata.h"
#include "manager/kacmanageroutput.h"
#include "manager/kacmanagertable.h"
#include "support/tempdir.h"
#include "support/glwindow.h"
#include "support/enginetree.h"
#include "support/writtentext.h"

namespace
{
std::vector<WrittenText> &Queued = WrittenTexts;

// A drawing manager whose step fails as the test asks.
class FailingManager : public KaCManager
{
public:
    explicit FailingManager(int Kind) : Kind(Kind) {}
    void Draw()
    {
        ++Draws;
        if (Kind == 1)
            throw KaCExpDraw("Error reading consol flux");
        if (Kind == 2)
            throw std::runtime_error("not a draw failure");
    }
    int Kind;
    int Draws = 0;
};

void DrawFailing(KaCManager *Manager)
{
    static_cast<FailingManager *>(Manager)->Draw();
}

class KaCManagerOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseEngineGlobals();
        SharedData->WriteOnScreen = RecordText;
        SharedData->WriteDirectOnScreen = RecordText;
        SharedData->RenderInfo.SetScreenWidth(&Width);
        SharedData->RenderInfo.SetScreenHeight(&Height);
        SharedData->FacesDrawn = 0;
        while (SharedData->FluxConsol.GetSize() > 0)
            SharedData->FluxConsol.Pop();
        Queued.clear();
        for (KaCManager *&Slot : ManagerTable)
            Slot = nullptr;
        Output.reset(new KaCManagerOutput());
    }
    void TearDown() override
    {
        for (KaCManager *&Slot : ManagerTable)
            Slot = nullptr;
        SharedData->WriteOnScreen = nullptr;
        SharedData->WriteDirectOnScreen = nullptr;
        SharedData->RenderInfo.SetScreenWidth(nullptr);
        SharedData->RenderInfo.SetScreenHeight(nullptr);
        SharedData->Log.close();
    }
    void Send(int Id)
    {
        KaCMessage Message(Id);
        Output->InputMessage(&Message);
    }
    std::string Log() { return Folder.Read("Kernel.log"); }

    TempDir Folder;
    int Width = 160;
    int Height = 120;
    std::unique_ptr<KaCManagerOutput> Output;
};

// An OpenGL window on a private X server, set up as the render API manager leaves it:
// a perspective projection and an identity modelview.
class GLWindow
{
public:
    GLWindow(int Width, int Height)
    {
        if (TestGLWindow(Width, Height) == nullptr)
            return;
        glViewport(0, 0, Width, Height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, static_cast<double>(Width) / Height, 1.0, 150.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        Ready = true;
    }
    bool Ready = false;
};

struct Pixel
{
    unsigned char R, G, B;
};

Pixel ReadPixel(int x, int y)
{
    unsigned char Rgba[4] = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, Rgba);
    return {Rgba[0], Rgba[1], Rgba[2]};
}

bool IsColor(const Pixel &p, bool r, bool g, bool b)
{
    return (p.R > 200) == r && (p.G > 200) == g && (p.B > 200) == b;
}
}

// The FPS pair acts the opposite way from the grid pair: TURN_OFF shows, TURN_ON hides.
TEST_F(KaCManagerOutputTest, MessagesSwitchTheGridAndTheFPSLine)
{
    struct Case
    {
        std::vector<int> Messages;
        bool Grid;
        bool FPS;
    };
    const Case Cases[] = {
        {{}, false, true},
        {{MANAGER_OUTPUT_TURN_ON_GRID}, true, true},
        {{MANAGER_OUTPUT_TURN_ON_GRID, MANAGER_OUTPUT_TURN_OFF_GRID}, false, true},
        {{MANAGER_OUTPUT_TOGGLE_GRID}, true, true},
        {{MANAGER_OUTPUT_TOGGLE_GRID, MANAGER_OUTPUT_TOGGLE_GRID}, false, true},
        {{MANAGER_OUTPUT_TURN_ON_FPS}, false, false},
        {{MANAGER_OUTPUT_TURN_ON_FPS, MANAGER_OUTPUT_TURN_OFF_FPS}, false, true},
        {{MANAGER_OUTPUT_TURN_OFF_FPS}, false, true},
        {{MANAGER_OUTPUT_TOGGLE_FPS, MANAGER_OUTPUT_TURN_OFF_FPS}, false, true},
        {{MANAGER_OUTPUT_TOGGLE_FPS}, false, false},
        {{MANAGER_OUTPUT_TOGGLE_FPS, MANAGER_OUTPUT_TOGGLE_FPS}, false, true},
        {{MANAGER_OUTPUT_TURN_ON_GRID, KERNEL_RESET, KERNEL_RELOAD}, true, true},
    };
    for (const Case &c : Cases)
    {
        Output.reset(new KaCManagerOutput());
        for (int Id : c.Messages)
            Send(Id);
        EXPECT_EQ(Output->GetGridDisplay(), c.Grid) << ::testing::PrintToString(c.Messages);
        EXPECT_EQ(Output->GetFPSDisplay(), c.FPS) << ::testing::PrintToString(c.Messages);
        EXPECT_TRUE(Output->GetEnabled());
    }
}

TEST_F(KaCManagerOutputTest, QuitStopsThePassButStillClearsTheFaceCounter)
{
    Send(KERNEL_QUIT);
    EXPECT_FALSE(Output->GetEnabled());
    EXPECT_NE(Log().find("KaCManagerOutput::ShutDown\n"), std::string::npos);
    SharedData->FacesDrawn = 42;
    Output->Render();
    EXPECT_EQ(SharedData->FacesDrawn, 0);
    EXPECT_TRUE(Queued.empty());
}

TEST_F(KaCManagerOutputTest, FPSLineIsEmptyAndBlackUntilASecondHasPassed)
{
    Output->CountFrame(0.5f);
    Output->CountFrame(1.0f);
    EXPECT_EQ(Output->GetFPSText(), "");
    EXPECT_EQ(Output->GetFPSColor().GetX(), 0.0f);
    EXPECT_EQ(Output->GetFPSColor().GetY(), 0.0f);
    EXPECT_EQ(Output->GetFPSColor().GetZ(), 0.0f);
    SharedData->FacesDrawn = 1234;
    Output->CountFrame(1.01f);
    EXPECT_EQ(Output->GetFPSText(), "Frames Per Second: 3 Face: 1234");
}

TEST_F(KaCManagerOutputTest, FPSColourFollowsTheCountOfPassesSinceTheLastUpdate)
{
    struct Case
    {
        int Frames;
        float Red, Green, Blue;
    };
    // Each row's passes run over one second after the previous row's update; 70 keeps
    // the colour the row before gave.
    const Case Cases[] = {
        {71, 1, 1, 1}, {70, 1, 1, 1}, {69, 0, 1, 0}, {70, 0, 1, 0}, {24, 1, 0, 0},
        {70, 1, 0, 0}, {25, 0, 1, 0}, {1, 1, 0, 0},  {200, 1, 1, 1},
    };
    float Now = 10.0f;
    Output->CountFrame(Now);
    for (const Case &c : Cases)
    {
        for (int i = 1; i < c.Frames; ++i)
            Output->CountFrame(Now + 0.5f);
        Now += 1.5f;
        Output->CountFrame(Now);
        EXPECT_EQ(Output->GetFPSText(), "Frames Per Second: " + std::to_string(c.Frames) + " Face: 0");
        EXPECT_EQ(Output->GetFPSColor().GetX(), c.Red) << c.Frames;
        EXPECT_EQ(Output->GetFPSColor().GetY(), c.Green) << c.Frames;
        EXPECT_EQ(Output->GetFPSColor().GetZ(), c.Blue) << c.Frames;
    }
}

TEST_F(KaCManagerOutputTest, GuardCountsDrawFailuresAndLogsTheirLines)
{
    FailingManager Sky(1), Console(1), Sprites(0);
    ManagerTable[MANAGER_SKY] = &Sky;
    ManagerTable[MANAGER_CONSOL] = &Console;
    ManagerTable[MANAGER_SPRITE] = &Sprites;
    const KaCRenderStep Steps[] = {
        {MANAGER_SKY, DrawFailing, "ManagerSky::WARNING Draw process", false},
        {MANAGER_MAP, DrawFailing, "ManagerMap::WARNING Draw process", false},
        {MANAGER_SPRITE, nullptr, "ManagerSprite::WARNING Draw process", false},
        {MANAGER_CONSOL, DrawFailing, "ManagerConsol::WARNING Draw process:", true},
        {MANAGER_SPRITE, DrawFailing, "ManagerSprite::WARNING Draw process", false},
    };
    Output->RunSteps(Steps, 5);
    EXPECT_EQ(Output->GetWarningLevel(), 2);
    EXPECT_EQ(Sprites.Draws, 1);
    EXPECT_EQ(Log(), "ManagerSky::WARNING Draw process\n"
                     "ManagerConsol::WARNING Draw process:Error reading consol flux\n");
}

TEST_F(KaCManagerOutputTest, AnyOtherFailureEndsTheSteps)
{
    FailingManager Camera(2), Sky(0);
    ManagerTable[MANAGER_CAMERA] = &Camera;
    ManagerTable[MANAGER_SKY] = &Sky;
    const KaCRenderStep Steps[] = {
        {MANAGER_CAMERA, DrawFailing, "ManagerCamera::WARNING Draw process", false},
        {MANAGER_SKY, DrawFailing, "ManagerSky::WARNING Draw process", false},
    };
    EXPECT_THROW(Output->RunSteps(Steps, 2), std::runtime_error);
    EXPECT_EQ(Sky.Draws, 0);
    EXPECT_EQ(Output->GetWarningLevel(), 0);
    EXPECT_EQ(Log(), "");
}

TEST_F(KaCManagerOutputTest, SecondCreateSingletonThrows)
{
    std::unique_ptr<KaCManagerOutput> First(KaCManagerOutput::CreateSingleton());
    EXPECT_THROW(KaCManagerOutput::CreateSingleton(), KaCExpSingletonCreation);
    First.reset();
    std::unique_ptr<KaCManagerOutput> Again(KaCManagerOutput::CreateSingleton());
    EXPECT_NE(Again, nullptr);
}

TEST_F(KaCManagerOutputTest, PassDrawsTheGridInWorldCoordinatesAndQueuesTheFPSLine)
{
    GLWindow Window(Width, Height);
    ASSERT_TRUE(Window.Ready) << SDL_GetError();
    Output->Init();
    EXPECT_EQ(SharedData->FluxConsol.Pop(), "KaCManagerOutput::INIT SUCESS");
    EXPECT_NE(Log().find("KaCManagerOutput::INIT SUCESS\n"), std::string::npos);

    Output->Render();
    EXPECT_TRUE(IsColor(ReadPixel(Width / 2, Height / 4), false, false, false));
    ASSERT_EQ(Queued.size(), 1u);
    EXPECT_EQ(Queued[0].X, 20.0f);
    EXPECT_EQ(Queued[0].Y, Height - 50.0f);
    EXPECT_EQ(Queued[0].Set, 0);
    EXPECT_EQ(Queued[0].Size, 1.0f);
    EXPECT_EQ(Queued[0].Font, "font");
    // The first pass comes more than a second after the clock's start: one pass, red.
    EXPECT_EQ(Queued[0].Text, "Frames Per Second: 1 Face: 0");
    EXPECT_EQ(Queued[0].Red, 1.0f);

    Send(MANAGER_OUTPUT_TURN_ON_GRID);
    Send(MANAGER_OUTPUT_TURN_ON_FPS);
    Output->Render();
    EXPECT_EQ(Queued.size(), 1u);
    // Looking down -z from the origin: the x = 0 plane's lines stand in the middle
    // column, the y = 0 plane's in the middle row; elsewhere the clear colour.
    const Pixel Column[] = {ReadPixel(Width / 2 - 1, Height / 4), ReadPixel(Width / 2, Height / 4)};
    EXPECT_TRUE(IsColor(Column[0], true, false, false) || IsColor(Column[1], true, false, false));
    const Pixel Row[] = {ReadPixel(Width / 8, Height / 2 - 1), ReadPixel(Width / 8, Height / 2)};
    EXPECT_TRUE(IsColor(Row[0], false, false, true) || IsColor(Row[1], false, false, true));
    EXPECT_TRUE(IsColor(ReadPixel(Width / 4, Height / 4), false, false, false));

    // The frustum follows the view: 1 to 150 units down -z.
    EXPECT_TRUE(SharedData->Frustum.PointInFrustum(0.0f, 0.0f, -10.0f));
    EXPECT_FALSE(SharedData->Frustum.PointInFrustum(0.0f, 0.0f, -200.0f));
    EXPECT_FALSE(SharedData->Frustum.PointInFrustum(0.0f, 0.0f, 5.0f));

    GLint Depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &Depth);
    EXPECT_EQ(Depth, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));

    // Hidden passes are not counted: shown again more than a second after the last
    // update, the line reports this one pass.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    Send(MANAGER_OUTPUT_TURN_OFF_FPS);
    Output->Render();
    ASSERT_EQ(Queued.size(), 2u);
    EXPECT_EQ(Queued[1].Text, "Frames Per Second: 1 Face: 0");
}

// Each plane seen face on, close up at one of its outermost lines (±100) halfway between
// two crossing lines: the outermost line shows, the line two units inside it shows, and
// nothing lies one unit inside or one unit beyond it.
TEST_F(KaCManagerOutputTest, TheGridReachesItsOutermostLinesOnEveryPlane)
{
    struct Case
    {
        const char *Label;
        double Eye[3];
        double Up[3];
        // The point on the outermost line, and one step inwards across the lines.
        double At[3];
        double Inward[3];
        bool Red, Green, Blue;
    };
    const Case Cases[] = {
        {"x = 0 at z = +100", {1, 0, 0}, {0, 1, 0}, {0, 51, 100}, {0, 0, -1}, true, false, false},
        {"x = 0 at y = -100", {1, 0, 0}, {0, 0, 1}, {0, -100, 51}, {0, 1, 0}, true, false, false},
        {"z = 0 at x = +100", {0, 0, 1}, {0, 1, 0}, {100, 51, 0}, {-1, 0, 0}, false, true, false},
        {"z = 0 at y = -100", {0, 0, 1}, {1, 0, 0}, {51, -100, 0}, {0, 1, 0}, false, true, false},
        {"y = 0 at x = -100", {0, 1, 0}, {0, 0, 1}, {-100, 0, 51}, {1, 0, 0}, false, false, true},
        {"y = 0 at z = +100", {0, 1, 0}, {1, 0, 0}, {51, 0, 100}, {0, 0, -1}, false, false, true},
    };
    GLWindow Window(Width, Height);
    ASSERT_TRUE(Window.Ready) << SDL_GetError();
    Output->Init();
    Send(MANAGER_OUTPUT_TURN_ON_GRID);
    for (const Case &c : Cases)
    {
        // The pass loads the identity modelview: the view goes into the projection.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-4.0, 4.0, -3.0, 3.0, -1000.0, 1000.0);
        gluLookAt(c.At[0] + c.Eye[0], c.At[1] + c.Eye[1], c.At[2] + c.Eye[2], c.At[0], c.At[1], c.At[2], c.Up[0],
                  c.Up[1], c.Up[2]);
        glMatrixMode(GL_MODELVIEW);
        Output->Render();
        // Step k units inwards (negative: outwards) from the outermost line.
        auto At = [&](double k) {
            GLdouble Model[16], Projection[16];
            GLint Viewport[4];
            glGetDoublev(GL_MODELVIEW_MATRIX, Model);
            glGetDoublev(GL_PROJECTION_MATRIX, Projection);
            glGetIntegerv(GL_VIEWPORT, Viewport);
            GLdouble x = 0, y = 0, z = 0;
            gluProject(c.At[0] + k * c.Inward[0], c.At[1] + k * c.Inward[1], c.At[2] + k * c.Inward[2], Model,
                       Projection, Viewport, &x, &y, &z);
            return ReadPixel(static_cast<int>(x), static_cast<int>(y));
        };
        // A one-pixel line may fall on either side of the point.
        auto LineAt = [&](double k) {
            const double Pixel = 8.0 / Width;
            return IsColor(At(k), c.Red, c.Green, c.Blue) || IsColor(At(k + Pixel), c.Red, c.Green, c.Blue) ||
                   IsColor(At(k - Pixel), c.Red, c.Green, c.Blue);
        };
        EXPECT_TRUE(LineAt(0)) << c.Label << ": the outermost line";
        EXPECT_TRUE(LineAt(2)) << c.Label << ": the next line inside";
        EXPECT_TRUE(IsColor(At(1), false, false, false)) << c.Label << ": between the lines";
        EXPECT_TRUE(IsColor(At(-1), false, false, false)) << c.Label << ": beyond the grid";
    }
}
