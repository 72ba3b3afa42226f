// The PVS manager: its start-up lines, the second CreateSingleton, and the entity step
// with no entity manager, called alone and inside the render pass.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/kaccallstack.h"
#include "common/kacshareddata.h"
#include "manager/kacmanageroutput.h"
#include "manager/kacmanagerpvs.h"
#include "manager/kacmanagertable.h"
#include "object/object3d/kacglcontext.h"
#include "support/enginetree.h"

namespace
{
// Makes the protected Groups readable for the Init test.
class OpenPVS : public KaCManagerPVS
{
public:
    using KaCManagerPVS::Groups;
};

// The number of feedback values a call sends: 0 when it draws nothing.
GLint FeedbackValues(const std::function<void()> &Call)
{
    // Leaving feedback mode, glRenderMode(GL_RENDER) returns the number of values written into
    // this buffer, so a call that draws nothing gives 0.
    std::vector<GLfloat> Buffer(4096);
    glFeedbackBuffer(static_cast<GLsizei>(Buffer.size()), GL_3D_COLOR, Buffer.data());
    glRenderMode(GL_FEEDBACK);
    Call();
    return glRenderMode(GL_RENDER);
}

class KaCManagerPVSTest : public EngineTreeFixture
{
protected:
    void SetUp() override
    {
        EngineTreeFixture::SetUp();
        // The manager table is saved and emptied, so the PVS manager runs with no entity manager;
        // TearDown restores it.
        std::copy(std::begin(ManagerTable), std::end(ManagerTable), Saved);
        std::fill(std::begin(ManagerTable), std::end(ManagerTable), nullptr);
        // Drains the start-up console lines so the Init test sees only the PVS line.
        ConsoleLines();
        PVS.reset(new OpenPVS());
    }

    void TearDown() override
    {
        PVS.reset();
        std::copy(std::begin(Saved), std::end(Saved), ManagerTable);
        EngineTreeFixture::TearDown();
    }

    std::string CallStackLog() const { return Folder.Read("bin/callstack.log"); }

    std::unique_ptr<OpenPVS> PVS;
    KaCManager *Saved[MANAGER_COUNT] = {};
};
}

TEST_F(KaCManagerPVSTest, InitSetsLevelTwoWithNoGroupAndSaysSoOnConsoleAndLog)
{
    PVS->Init();
    EXPECT_EQ(PVS->GetPriority(), 2);
    EXPECT_TRUE(PVS->Groups.empty());
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerPVS::INIT SUCESS"});
    EXPECT_EQ(LogLines(), std::vector<std::string>{"KaCManagerPVS::INIT SUCESS"});
}

TEST_F(KaCManagerPVSTest, ASecondCreateSingletonSaysSoAndReturnsTheFirst)
{
    std::unique_ptr<KaCManagerPVS> First(KaCManagerPVS::CreateSingleton());
    std::ostringstream Captured;
    std::streambuf *Previous = std::cout.rdbuf(Captured.rdbuf());
    // Unlike the physics manager, a second CreateSingleton does not throw. It prints to standard
    // output and returns the first, so cout is redirected around the call.
    KaCManagerPVS *Again = KaCManagerPVS::CreateSingleton();
    std::cout.rdbuf(Previous);
    EXPECT_EQ(Again, First.get());
    EXPECT_EQ(Captured.str(), "Error singleton already created\n");
}

TEST_F(KaCManagerPVSTest, WithNoEntityManagerTheStepDrawsNothingAndDoesNotFail)
{
    ASSERT_TRUE(SharedGLContext());
    ResetGLState();
    PVS->Init();
    SharedData->FacesDrawn = 7;
    EXPECT_EQ(FeedbackValues([this] { PVS->Draw(); }), 0);
    // FacesDrawn keeps its 7, so the step counted no faces. The empty call stack log shows that no
    // failure was recorded.
    EXPECT_EQ(SharedData->FacesDrawn, 7);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(CallStackLog(), "") << "no failure passed through the step";
}

TEST_F(KaCManagerPVSTest, TheRenderPassRunsTheStepWithoutAWarning)
{
    ASSERT_TRUE(SharedGLContext());
    ResetGLState();
    KaCManagerOutput Output;
    PVS->Init();
    ManagerTable[MANAGER_PVS] = PVS.get();
    // Render runs the PVS step with only PVS in the table. Warning level 0 and no Draw warning
    // show the step went through, and FacesDrawn ends at 0.
    Output.Render();
    EXPECT_EQ(Output.GetWarningLevel(), 0);
    EXPECT_FALSE(LogHas("ManagerPVS::WARNING Draw process"));
    EXPECT_EQ(SharedData->FacesDrawn, 0);
}
