// The final render manager: its start-up lines, the second CreateSingleton, a step that
// leaves OpenGL, the matrices and the face counter as it found them, and the messages
// of its group, which the kernel hands to no manager.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/kacmessage.h"
#include "common/kacmessagetable.h"
#include "common/kacshareddata.h"
#include "kackernel.h"
#include "manager/kacmanagerfinalrender.h"
#include "manager/kacmanagertable.h"
#include "object/object3d/kacglcontext.h"
#include "support/enginetree.h"

namespace
{
// Brings the protected Groups into public view so a test can check that Init leaves it empty.
class OpenFinalRender : public KaCManagerFinalRender
{
public:
    using KaCManagerFinalRender::Groups;
};

// Notes every message the kernel offers it.
class NotingManager : public KaCManager
{
public:
    // With priority 2 and the kernel group, it watches what the kernel dispatches during a run.
    NotingManager()
    {
        SetPriority(2);
        AddGroup(GROUP_KERNEL);
    }
    void InputMessage(KaCMessage *MessagePtr) override { Seen.push_back(MessagePtr->GetId()); }
    std::vector<int> Seen;
};

// What a drawing step could leave behind: the matrices and their stacks, the switches,
// bindings and current values a drawer touches, and the face counter.
std::vector<float> GLStateAndFaces()
{
    // Flattens everything into one float vector so a single EXPECT_EQ compares the states before
    // and after. That is 3 matrices of 16 floats (48), 12 queries of 4 slots (48), 8 switches and
    // the face count, 105 values in all.
    std::vector<float> State;
    const GLenum Matrices[] = {GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX, GL_TEXTURE_MATRIX};
    for (GLenum Matrix : Matrices)
    {
        float Values[16];
        glGetFloatv(Matrix, Values);
        State.insert(State.end(), Values, Values + 16);
    }
    const GLenum Values[] = {GL_MATRIX_MODE,        GL_MODELVIEW_STACK_DEPTH, GL_PROJECTION_STACK_DEPTH,
                             GL_ATTRIB_STACK_DEPTH, GL_TEXTURE_BINDING_2D,    GL_BLEND_SRC,
                             GL_BLEND_DST,          GL_DEPTH_FUNC,            GL_POLYGON_MODE,
                             GL_CURRENT_COLOR,      GL_LINE_WIDTH,            GL_ACTIVE_TEXTURE};
    for (GLenum Value : Values)
    {
        // Queries that return fewer than four values leave -9 in the unused slots, so both reads
        // fill the same positions.
        float Read[4] = {-9, -9, -9, -9};
        glGetFloatv(Value, Read);
        State.insert(State.end(), Read, Read + 4);
    }
    const GLenum Switches[] = {GL_LIGHTING, GL_DEPTH_TEST, GL_BLEND,      GL_TEXTURE_2D,
                               GL_FOG,      GL_CULL_FACE,  GL_ALPHA_TEST, GL_LIGHT0};
    for (GLenum Switch : Switches)
        State.push_back(glIsEnabled(Switch) ? 1.0f : 0.0f);
    State.push_back(static_cast<float>(SharedData->FacesDrawn));
    return State;
}

class KaCManagerFinalRenderTest : public EngineTreeFixture
{
protected:
    void SetUp() override
    {
        EngineTreeFixture::SetUp();
        // Saves the global manager table and clears it, so a kernel run sees only the managers a
        // test installs. TearDown puts the saved table back.
        std::copy(std::begin(ManagerTable), std::end(ManagerTable), Saved);
        std::fill(std::begin(ManagerTable), std::end(ManagerTable), nullptr);
        // The result is thrown away to clear console lines gathered so far, so the Init test sees
        // only its own line.
        ConsoleLines();
        FinalRender.reset(new OpenFinalRender());
    }

    void TearDown() override
    {
        FinalRender.reset();
        std::copy(std::begin(Saved), std::end(Saved), ManagerTable);
        EngineTreeFixture::TearDown();
    }

    std::unique_ptr<OpenFinalRender> FinalRender;
    KaCManager *Saved[MANAGER_COUNT] = {};
};
}

TEST_F(KaCManagerFinalRenderTest, InitSetsLevelTwoWithNoGroupAndSaysSoOnConsoleAndLog)
{
    FinalRender->Init();
    EXPECT_EQ(FinalRender->GetPriority(), 2);
    EXPECT_TRUE(FinalRender->Groups.empty());
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerFinalRender::INIT SUCESS"});
    EXPECT_EQ(LogLines(), std::vector<std::string>{"KaCManagerFinalRender::INIT SUCESS"});
}

TEST_F(KaCManagerFinalRenderTest, ASecondCreateSingletonSaysSoAndReturnsTheFirst)
{
    std::unique_ptr<KaCManagerFinalRender> First(KaCManagerFinalRender::CreateSingleton());
    std::ostringstream Captured;
    // A second CreateSingleton prints to std::cout and returns the first instance. Output is
    // captured through the stream buffer, which is restored before any expectation so that gtest's
    // own output is not swallowed.
    std::streambuf *Previous = std::cout.rdbuf(Captured.rdbuf());
    KaCManagerFinalRender *Again = KaCManagerFinalRender::CreateSingleton();
    std::cout.rdbuf(Previous);
    EXPECT_EQ(Again, First.get());
    EXPECT_EQ(Captured.str(), "Error singleton already created\n");
}

// The state a particle step might leave: a moved modelview, a pushed matrix, blending
// on, a colour and a face count.
TEST_F(KaCManagerFinalRenderTest, TheStepLeavesOpenGLTheMatricesAndTheFaceCounterAsFound)
{
    ASSERT_TRUE(SharedGLContext());
    // The GL state is reset before the test and again at its end, so other tests never see what
    // this one leaves.
    ResetGLState();
    FinalRender->Init();
    glPushMatrix();
    glTranslatef(1.0f, 2.0f, 3.0f);
    glRotatef(30.0f, 0.0f, 1.0f, 0.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(0.2f, 0.4f, 0.6f, 0.8f);
    // Leaving the projection matrix current means Draw must restore the matrix mode as well as the
    // matrices.
    glMatrixMode(GL_PROJECTION);
    // A non-zero count shows that Draw neither clears nor adds to the face counter.
    SharedData->FacesDrawn = 321;
    const std::vector<float> Before = GLStateAndFaces();
    FinalRender->Draw();
    EXPECT_EQ(GLStateAndFaces(), Before);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The push was made on the modelview stack, so the mode is switched back before popping.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glDisable(GL_BLEND);
    ResetGLState();
}

TEST_F(KaCManagerFinalRenderTest, TheMessagesOfItsGroupReachNoManager)
{
    const int Messages[] = {MANAGER_FINALRENDER_RELOAD, MANAGER_FINALRENDER_LOAD, MANAGER_FINALRENDER_LIST};
    FinalRender->Init();
    NotingManager Other;
    // The final render manager is installed but not in its own group, and Other sits in the sky
    // manager's slot.
    ManagerTable[MANAGER_FINALRENDER] = FinalRender.get();
    ManagerTable[MANAGER_SKY] = &Other;
    for (int Id : Messages)
    {
        EXPECT_EQ(MessageTable->GetGroup(Id), GROUP_MANAGER_FINALRENDER) << Id;
        // The three group messages are queued, and KERNEL_QUIT is queued last to end Kernel.Run.
        SharedData->FluxMessage.Push(KaCMessage(Id));
    }
    SharedData->FluxMessage.Push(KaCMessage(KERNEL_QUIT));
    KaCKernel Kernel;
    EXPECT_EQ(Kernel.Run(), 0);
    // Other seeing only KERNEL_QUIT shows the run did dispatch while the three group messages went
    // to no one. The queue is empty afterwards and the log has no ERROR line.
    EXPECT_EQ(Other.Seen, std::vector<int>{KERNEL_QUIT}) << "the kernel did dispatch the run";
    EXPECT_FALSE(FinalRender->HasGroup(GROUP_MANAGER_FINALRENDER));
    EXPECT_EQ(SharedData->FluxMessage.GetSize(), 0);
    for (const std::string &Line : LogLines())
        EXPECT_EQ(Line.find("ERROR"), std::string::npos) << Line;
}
