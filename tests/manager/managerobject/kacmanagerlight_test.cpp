// The light manager: LIGHT_0 from Init, its place after a frame, the three switching
// messages and the shut-down line, with the OpenGL light state read back.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagerid.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerlight.h"
#include "object/object3d/kacglcontext.h"
#include "object/object3d/kaclight.h"
#include "support/enginetree.h"

namespace
{
class KaCManagerLightTest : public EngineTreeFixture
{
protected:
    void SetUp() override
    {
        EngineTreeFixture::SetUp();
        // The tests need a live GL context; ResetGLState at both ends keeps one test's light state
        // out of the next.
        ASSERT_TRUE(SharedGLContext());
        ResetGLState();
        // The table's id manager is saved and replaced by an initialised one owned by the test,
        // then restored in TearDown after the light manager is gone.
        SavedId = ManagerTable[MANAGER_ID];
        Ids.reset(new KaCManagerId());
        Ids->Init();
        ManagerTable[MANAGER_ID] = Ids.get();
        // This discards earlier console output so the init test reads only the manager's own line.
        ConsoleLines();
        Lights.reset(KaCManagerLight::CreateSingleton());
        Lights->Init();
    }

    void TearDown() override
    {
        // The manager goes first, while the extra lights it registered still exist; the id manager
        // is put back and destroyed only after both.
        Lights.reset();
        ExtraLights.clear();
        ManagerTable[MANAGER_ID] = SavedId;
        Ids.reset();
        ResetGLState();
        EngineTreeFixture::TearDown();
    }

    void Send(int Id)
    {
        KaCMessage Message(Id);
        Lights->InputMessage(&Message);
    }

    // A second registered light, on GL_LIGHT1.
    void AddSecondLight()
    {
        // ExtraLights owns the light; Add only registers its pointer with the manager.
        ExtraLights.emplace_back(new KaCLight(1));
        Lights->Add(ExtraLights.back().get());
    }

    std::unique_ptr<KaCManagerId> Ids;
    KaCManager *SavedId = nullptr;
    std::unique_ptr<KaCManagerLight> Lights;
    std::vector<std::unique_ptr<KaCLight>> ExtraLights;
};

std::vector<float> GLLight(GLenum Light, GLenum Parameter)
{
    // The array is prefilled with -9 so a component that glGetLightfv does not write stays visible
    // in a comparison.
    float v[4] = {-9, -9, -9, -9};
    glGetLightfv(Light, Parameter, v);
    return std::vector<float>(v, v + 4);
}
}

TEST_F(KaCManagerLightTest, InitCreatesLightZeroCurrentAndSwitchedOn)
{
    ASSERT_EQ(Lights->GetNumberObject(), 1u);
    KaCLight *Light = Lights->GetCurrentObject();
    ASSERT_NE(Light, nullptr);
    EXPECT_EQ(Light->GetName(), "LIGHT_0");
    EXPECT_EQ(Lights->GetObject(std::string("LIGHT_0")), Light);
    EXPECT_EQ(Light->GetLightNumber(), 0u);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(Lights->GetAllLightOn());
    EXPECT_EQ(GLLight(GL_LIGHT0, GL_AMBIENT), (std::vector<float>{0.8f, 0.8f, 0.8f, 1}));
    EXPECT_EQ(GLLight(GL_LIGHT0, GL_DIFFUSE), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(GLLight(GL_LIGHT0, GL_SPECULAR), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(GLLight(GL_LIGHT0, GL_POSITION), (std::vector<float>{20, 0, 0, 1}));
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerLight::INIT SUCESS"});
    EXPECT_EQ(Lights->GetPriority(), 2);
    EXPECT_TRUE(Lights->HasGroup(GROUP_KERNEL));
    EXPECT_TRUE(Lights->HasGroup(GROUP_MANAGER_LIGHT));
}

TEST_F(KaCManagerLightTest, EachFramePlacesTheCurrentLightUnderTheView)
{
    KaCLight *Light = Lights->GetCurrentObject();
    // The flag is cleared so the check below shows that Draw set it.
    Light->SetMoved(false);
    // The view moves 10 back along z, so the light's position 0,1,2 reaches OpenGL as 0,1,-8,
    // because 2 - 10 = -8.
    glTranslatef(0, 0, -10);
    Lights->Draw();
    EXPECT_EQ(Light->GetPositionValue(), KaCVec3D(0, 1, 2));
    EXPECT_EQ(Light->GetLightPosition().w, 1.0f);
    // The place Init gave the light is kept as its previous position.
    EXPECT_EQ(Light->GetPreviousPosition(), KaCVec3D(20, 0, 0));
    EXPECT_TRUE(Light->IsMoved());
    // Sent through the camera's modelview, so it stays put in the world.
    EXPECT_EQ(GLLight(GL_LIGHT0, GL_POSITION), (std::vector<float>{0, 1, -8, 1}));
}

TEST_F(KaCManagerLightTest, WithoutACurrentLightTheFrameStepDoesNothing)
{
    // Removing LIGHT_0 leaves no current light.
    Lights->Remove(Lights->GetCurrentObject()->GetId());
    EXPECT_NO_THROW(Lights->Draw());
}

TEST_F(KaCManagerLightTest, TheSwitchingMessagesActOnEveryRegisteredLight)
{
    struct Case
    {
        const char *Label;
        std::vector<int> Messages;
        bool On;
    };
    // Each case starts from all lights on: "on twice then toggle" ends off because repeated
    // turn-ons stay on and the toggle flips that, and a kernel reset followed by a reload ends on
    // with both lights still registered.
    const Case Cases[] = {
        {"toggle", {MANAGER_LIGHT_TOGGLE_ALL_LIGHT}, false},
        {"toggle twice", {MANAGER_LIGHT_TOGGLE_ALL_LIGHT, MANAGER_LIGHT_TOGGLE_ALL_LIGHT}, true},
        {"off", {MANAGER_LIGHT_TURN_OFF_ALL_LIGHT}, false},
        {"off then on", {MANAGER_LIGHT_TURN_OFF_ALL_LIGHT, MANAGER_LIGHT_TURN_ON_ALL_LIGHT}, true},
        {"on twice then toggle",
         {MANAGER_LIGHT_TURN_ON_ALL_LIGHT, MANAGER_LIGHT_TURN_ON_ALL_LIGHT, MANAGER_LIGHT_TOGGLE_ALL_LIGHT}, false},
        {"off then toggle", {MANAGER_LIGHT_TURN_OFF_ALL_LIGHT, MANAGER_LIGHT_TOGGLE_ALL_LIGHT}, true},
        {"kernel reset and reload", {KERNEL_RESET, KERNEL_RELOAD}, true},
    };
    // LIGHT_1 is added so every case checks that both OpenGL lights follow the flag.
    AddSecondLight();
    for (const Case &c : Cases)
    {
        Send(MANAGER_LIGHT_TURN_ON_ALL_LIGHT);
        for (int Id : c.Messages)
            Send(Id);
        EXPECT_EQ(Lights->GetAllLightOn(), c.On) << c.Label;
        EXPECT_EQ(glIsEnabled(GL_LIGHT0) == GL_TRUE, c.On) << c.Label;
        EXPECT_EQ(glIsEnabled(GL_LIGHT1) == GL_TRUE, c.On) << c.Label;
        EXPECT_EQ(Lights->GetNumberObject(), 2u) << c.Label;
        // No switching or kernel message changes the count or the current light.
        EXPECT_EQ(Lights->GetCurrentObject()->GetName(), "LIGHT_0") << c.Label;
    }
}

TEST_F(KaCManagerLightTest, QuitLogsTheShutDownLine)
{
    EXPECT_FALSE(LogHas("KaCManagerLight::ShutDown"));
    Send(KERNEL_QUIT);
    EXPECT_TRUE(LogHas("KaCManagerLight::ShutDown"));
    // Quitting logs the line but leaves GL_LIGHT0 enabled.
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
}

TEST_F(KaCManagerLightTest, ASecondSingletonIsRefusedUntilTheFirstIsGone)
{
    EXPECT_THROW(KaCManagerLight::CreateSingleton(), KaCExpSingletonCreation);
    // Destroying the first instance frees the slot, so the next CreateSingleton succeeds.
    Lights.reset();
    Lights.reset(KaCManagerLight::CreateSingleton());
    EXPECT_NE(Lights, nullptr);
}
