// The container and the window: the layout the three setters give, the hit tests on the
// edges, which children a message reaches, Clear, and the state put back when a child's
// draw fails.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kaobjecttype.h"
#include "object/object2d/windowobject/kacwindow.h"
#include "object/object2d/windowobject/kacwindowfixture.h"
#include "object/object2d/windowobject/window/kacwindowbuilder.h"
#include "object/object3d/kacglcontext.h"

using namespace Kalvadan;

namespace
{
// Each NotingWidget appends "label:Id" here. SetUp clears it, so the order seen belongs to one
// test.
std::vector<std::string> Heard;

// A widget that notes what reaches it and whose draw may fail.
class NotingWidget : public KaCWindowObject
{
public:
    explicit NotingWidget(const std::string &Label) : Label(Label) {}
    // Records the message Id after the widget's label, so a test reads both who got a message and
    // in what order.
    void InputMessage(KaCMessage *MessagePtr) override { Heard.push_back(Label + ":" + std::to_string(MessagePtr->GetId())); }
    // The base draw runs before the throw, so a failing child has already done whatever the base
    // Draw does when the exception leaves.
    void Draw() override
    {
        KaCWindowObject::Draw();
        if (Fail)
            throw KaCExpDraw("child failed");
    }
    std::string Label;
    // Set by a test to make Draw throw KaCExpDraw.
    bool Fail = false;
};

class WindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        Heard.clear();
    }
};

struct Rect
{
    float X, Y, W, H;
};

// Compares position and size one axis at a time and tags each failure with What.
void ExpectRect(const KaCWindowObject &Widget, const Rect &Wanted, const std::string &What)
{
    EXPECT_EQ(Widget.GetPosition().GetX(), Wanted.X) << What;
    EXPECT_EQ(Widget.GetPosition().GetY(), Wanted.Y) << What;
    EXPECT_EQ(Widget.GetSize().GetX(), Wanted.W) << What;
    EXPECT_EQ(Widget.GetSize().GetY(), Wanted.H) << What;
}
}

TEST_F(WindowTest, IdentityAndInit)
{
    KaCWindow Window;
    EXPECT_EQ(Window.GetName(), "KaCWindow");
    EXPECT_EQ(Window.GetType(), KAOBJECT_2D_WINDOWOBJECT_WINDOW);
    // Before Init the bar is already a container, but it has no material.
    EXPECT_EQ(Window.WindowBar.GetName(), "KaCWindowContainer");
    EXPECT_EQ(Window.WindowBar.GetType(), KAOBJECT_2D_WINDOWOBJECT_CONTAINER);
    EXPECT_EQ(Window.WindowBar.GetMaterial(), "");
    // Init gives both containers the window as parent and the black material. It leaves the window
    // shown, its content shown and the window not minimised.
    Window.Init();
    EXPECT_TRUE(Window.GetShowContent());
    EXPECT_TRUE(Window.GetShowWindow());
    EXPECT_FALSE(Window.GetMinimized());
    for (const KaCWindowContainer *Container : {&Window.WindowBar, &Window.WindowContent})
    {
        EXPECT_EQ(Container->GetParent(), &Window);
        EXPECT_EQ(Container->GetMaterial(), "MATERIAL_BLACK");
    }
}

// The content hangs one pixel lower than the window's own size says.
TEST_F(WindowTest, LayoutFromBarSizeWindowSizeAndPosition)
{
    struct Case
    {
        // The bar height passed to KaLayWindow. The bar width passed is 200, yet each case expects
        // the bar to be as wide as the window.
        float Bar;
        KaCVec2D Size, Place;
        Rect WantBar, WantContent;
    };
    // First case: the bar is at 400, 400, sized 300 by 24. The content starts at 400 + 24 + 1 =
    // 425 and is 150 − 24 = 126 high, so it ends at 551. Second case: 467 + 24 + 1 = 492 and 300 −
    // 24 = 276.
    const Case Cases[] = {
        {24, KaCVec2D(300, 150), KaCVec2D(400, 400), {400, 400, 300, 24}, {400, 425, 300, 126}},
        {24, KaCVec2D(1022, 300), KaCVec2D(1, 467), {1, 467, 1022, 24}, {1, 492, 1022, 276}},
        {24, KaCVec2D(200, 200), KaCVec2D(500, 300), {500, 300, 200, 24}, {500, 325, 200, 176}},
    };
    for (const Case &c : Cases)
    {
        KaCWindow Window;
        Window.Init();
        KaLayWindow(Window, KaCVec2D(200, c.Bar), c.Size, c.Place);
        ExpectRect(Window, {c.Place.GetX(), c.Place.GetY(), c.Size.GetX(), c.Size.GetY()}, "window");
        ExpectRect(Window.WindowBar, c.WantBar, "bar");
        ExpectRect(Window.WindowContent, c.WantContent, "content");
    }
}

TEST_F(WindowTest, SizeBeforeTheBarGivesTheContentTheWholeHeight)
{
    KaCWindow Window;
    Window.Init();
    // With the window size set before the bar size, the content keeps the full height of 150, so
    // the result depends on the order of these setters. Its Y is still 10 + 24 + 1 = 35.
    Window.SetWindowSize(KaCVec2D(300, 150));
    Window.SetWindowBarSize(KaCVec2D(300, 24));
    Window.SetWindowPosition(KaCVec2D(10, 10));
    ExpectRect(Window.WindowContent, {10, 35, 300, 150}, "content");
    ExpectRect(Window.WindowBar, {10, 10, 300, 24}, "bar");
}

TEST_F(WindowTest, HitTestsExcludeEveryEdge)
{
    KaCWindow Window;
    Window.Init();
    KaLayWindow(Window, KaCVec2D(200, 24), KaCVec2D(300, 150), KaCVec2D(400, 400));
    // Bar 400..700 x 400..424, content 400..700 x 425..551.
    struct Case
    {
        float X, Y;
        bool Bar, Content;
    };
    // Every edge misses. Y 424 is the bar's bottom edge and 425 the content's top, so a point on
    // either belongs to neither rectangle. X 400 and 700 are the side edges, and Y 551 is the
    // content's bottom.
    const Case Cases[] = {
        {500, 410, true, false}, {500, 424, false, false}, {500, 425, false, false},
        {500, 426, false, true}, {500, 550, false, true},  {500, 551, false, false},
        {400, 410, false, false}, {700, 410, false, false}, {500, 400, false, false},
        {699, 500, false, true}, {700, 500, false, false},
    };
    for (const Case &c : Cases)
    {
        const KaCVec2D Point(c.X, c.Y);
        EXPECT_EQ(Window.PointInBar(Point), c.Bar) << c.X << "," << c.Y;
        EXPECT_EQ(Window.PointInContent(Point), c.Content) << c.X << "," << c.Y;
        // PointInObject is expected to be exactly the union of the two rectangle tests.
        EXPECT_EQ(Window.PointInObject(Point), c.Bar || c.Content) << c.X << "," << c.Y;
    }
    Window.SetShowContent(false);
    EXPECT_TRUE(Window.PointInObject(KaCVec2D(500, 500))) << "a hidden content still counts";
}

TEST_F(WindowTest, ContainerFeedsChildrenUnderTheMouseOrAskingForAll)
{
    KaCWindowContainer Container;
    // On screen the container spans 100 to 300, A and B span 110 to 160, and Far spans 250 to 260.
    Container.SetPosition(KaCVec2D(100, 100));
    Container.SetSize(KaCVec2D(200, 200));
    NotingWidget A("A"), B("B"), Far("Far"), All("All");
    for (NotingWidget *W : {&A, &B})
    {
        W->SetPosition(KaCVec2D(10, 10));
        W->SetSize(KaCVec2D(50, 50));
    }
    Far.SetPosition(KaCVec2D(150, 150));
    Far.SetSize(KaCVec2D(10, 10));
    // All asks for every message, so it hears messages wherever the mouse is.
    All.SetGetAllInput(true);
    for (NotingWidget *W : {&A, &B, &Far, &All})
        Container.AddObject(W);
    EXPECT_EQ(A.GetParent(), &Container);

    // (130, 130) is inside A and B but not Far. Children hear in the order they were added.
    Send(Container, MOUSE_MOTION, 130, 130);
    EXPECT_EQ(Heard, (std::vector<std::string>{"A:130019", "B:130019", "All:130019"}));
    Heard.clear();
    // (5, 5) is outside the container itself, yet All still hears, so the container does not test
    // its own rectangle before handing messages on.
    Send(Container, MOUSE_MOTION, 5, 5);
    EXPECT_EQ(Heard, (std::vector<std::string>{"All:130019"}));
    Heard.clear();

    // The quit message reaches only the widget asking for all input, and the container writes its
    // shut-down line to the log.
    Send(Container, KERNEL_QUIT, 5, 5);
    EXPECT_EQ(Heard, (std::vector<std::string>{"All:300001"}));
    // Flushed so the line is in the file before the file is read back.
    SharedData->Log.flush();
    EXPECT_EQ(Folder.Read("Kernel.log"), "KaCWindowContainer::ShutDown\n");
}

// A message over neither rectangle reaches no widget, whatever it asks for.
TEST_F(WindowTest, WindowPassesToTheContainerUnderTheMouseOnly)
{
    KaCWindow Window;
    Window.Init();
    KaLayWindow(Window, KaCVec2D(200, 24), KaCVec2D(300, 150), KaCVec2D(400, 400));
    NotingWidget OnBar("Bar"), InContent("Content");
    OnBar.SetGetAllInput(true);
    InContent.SetGetAllInput(true);
    Window.WindowBar.AddObject(&OnBar);
    Window.WindowContent.AddObject(&InContent);
    // The content is hidden, but it still receives messages over its rectangle.
    Window.SetShowContent(false);
    // The four points are on the bar, in the content, on the content's top edge, and outside the
    // window.
    Send(Window, MOUSE_MOTION, 500, 410);
    Send(Window, MOUSE_MOTION, 500, 500);
    Send(Window, MOUSE_MOTION, 500, 425);
    Send(Window, MOUSE_MOTION, 10, 10);
    EXPECT_EQ(Heard, (std::vector<std::string>{"Bar:130019", "Content:130019"}));
}

TEST_F(WindowTest, ClearForgetsWidgetsWhichStayUsable)
{
    KaCWindow Window;
    Window.Init();
    NotingWidget A("A");
    Window.WindowBar.AddObject(&A);
    // A second AddObject moves the parent pointer to the last container, while the first container
    // still lists the widget.
    Window.WindowContent.AddObject(&A);
    EXPECT_EQ(A.GetParent(), &Window.WindowContent);
    // Clear empties both lists but leaves the widget's parent pointer as it was; A itself lives on
    // the stack.
    Window.Clear();
    EXPECT_TRUE(Window.WindowBar.GetObjects().empty());
    EXPECT_TRUE(Window.WindowContent.GetObjects().empty());
    EXPECT_EQ(A.GetParent(), &Window.WindowContent);
    Window.WindowContent.AddObject(&A);
    Window.WindowContent.AddObject(&A);
    EXPECT_EQ(Window.WindowContent.GetObjects().size(), 2u) << "no test for duplicates";
    // ClearWindowContent empties only the content list; the bar is already empty here.
    Window.ClearWindowContent();
    EXPECT_TRUE(Window.WindowContent.GetObjects().empty());
}

// Widgets the window built are freed with it once, however many containers list them.
TEST_F(WindowTest, OwnedWidgetsAreFreedOnceWithTheWindow)
{
    KaCWindow *Window = new KaCWindow();
    Window->Init();
    // NewObject builds the widget and counts it as owned by the window.
    KaCWindowObject *Panel = Window->NewObject<KaCWindowObject>();
    Window->WindowBar.AddObject(Panel);
    Window->WindowBar.AddObject(Panel);
    Window->WindowContent.AddObject(Panel);
    // Clearing the lists does not drop ownership: the count stays at one, although the widget was
    // listed three times.
    Window->Clear();
    EXPECT_EQ(Window->GetNumberOwnedObject(), 1u);
    delete Window;
}

TEST_F(WindowTest, AFailingChildDrawLeavesNothingPushed)
{
    ASSERT_TRUE(SharedGLContext());
    ResetGLState();
    KaCWindow Window;
    Window.Init();
    KaLayWindow(Window, KaCVec2D(200, 24), KaCVec2D(300, 150), KaCVec2D(400, 400));
    NotingWidget Good("Good"), Bad("Bad");
    Bad.Fail = true;
    // Good is added first, so its draw completes before Bad throws.
    Window.WindowContent.AddObject(&Good);
    Window.WindowContent.AddObject(&Bad);
    // Index 0 is the attribute stack, 1 the modelview stack and 2 the projection stack.
    GLint Before[3], After[3];
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &Before[0]);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &Before[1]);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &Before[2]);
    // Depth testing is on when Draw starts and must be on again after the throw.
    glEnable(GL_DEPTH_TEST);
    EXPECT_THROW(Window.Draw(), KaCExpDraw);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &After[0]);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &After[1]);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &After[2]);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(After[i], Before[i]) << i;
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    // A second draw after the failure must succeed and again leave the modelview depth where it
    // was, so the failed draw left nothing that breaks later draws.
    Bad.Fail = false;
    Window.Draw();
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &After[1]);
    EXPECT_EQ(After[1], Before[1]);
}
