/*
 * Tests for the control manager, which maps incoming message ids to messages it pushes. The
 * fixture builds and initialises a fresh manager for each test, and Offer hands it one message and
 * collects what it pushed. The tests cover the start-up log and groups, the full table of built-in
 * bindings, ids with no binding, and that nothing from the received message is carried over. They
 * also cover extra bindings added at run time, quit handling and the rule that forbids a second
 * singleton.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "manager/kacmanagercontrol.h"
#include "manager/kacplatformfixture.h"

namespace
{
class ControlTest : public PlatformFixture
{
protected:
    // The manager is built only after the platform fixture is set up, and it is destroyed in
    // TearDown before the fixture is torn down, the reverse order.
    void SetUp() override
    {
        PlatformFixture::SetUp();
        Manager = std::make_unique<KaCManagerControl>();
        Manager->Init();
    }
    void TearDown() override
    {
        Manager.reset();
        PlatformFixture::TearDown();
    }

    // Offers a message with this id and returns what the bindings pushed.
    std::vector<KaCMessage> Offer(int Id)
    {
        KaCMessage message(Id);
        Manager->InputMessage(&message);
        // The manager must not change the id of the message it was offered.
        EXPECT_EQ(message.GetId(), Id);
        return Messages();
    }

    std::unique_ptr<KaCManagerControl> Manager;
};
}

TEST_F(ControlTest, InitLogsTheBindingCountAndListens)
{
    // The binding count goes only to the log, so the console shows just the init line.
    EXPECT_TRUE(LogHas("KaCManagerControl::TOTAL MESSAGE BIND :32"));
    EXPECT_TRUE(LogHas("KaCManagerControl::INIT SUCESS"));
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerControl::INIT SUCESS"});
    EXPECT_EQ(Manager->GetPriority(), 1);
    EXPECT_EQ(Manager->GetNumberBinding(), 32);
    // The manager should listen to each of these input and control groups.
    for (const int group : {GROUP_KERNEL, GROUP_MANAGER_CONTROL, GROUP_KEYBOARD_DOWN, GROUP_KEYBOARD_UP,
                            GROUP_MOUSE, GROUP_JOYSTICK})
        EXPECT_TRUE(Manager->HasGroup(group)) << group;
    // The console manager's group is not one the control manager listens to.
    EXPECT_FALSE(Manager->HasGroup(GROUP_MANAGER_CONSOL));
}

// Each built-in input sends exactly its one message, origin 1003, with its parameters.
TEST_F(ControlTest, BuiltInBindings)
{
    struct Case
    {
        int Input;
        int Output;
        std::vector<std::string> Parameters;
        std::vector<int> Types;
    };
    const Case cases[] = {
        {KEYBOARD_UP_ESC, KERNEL_QUIT, {}, {}},
        {KEYBOARD_DOWN_F1, MANAGER_CONSOL_NEXT_SATE, {}, {}},
        {KEYBOARD_DOWN_l, MANAGER_LIGHT_TOGGLE_ALL_LIGHT, {}, {}},
        {MOUSE_BUTTON_1_DOWN, MANAGER_WINDOW_TOGGLE_SHOW_ALL_WINDOW, {}, {}},
        {KEYBOARD_DOWN_F5, MANAGER_OUTPUT_TOGGLE_GRID, {}, {}},
        {KEYBOARD_DOWN_F2, MANAGER_OUTPUT_TOGGLE_GRID, {}, {}},
        {KEYBOARD_DOWN_F3, MANAGER_OUTPUT_TOGGLE_FPS, {}, {}},
        {KEYBOARD_DOWN_F4, MANAGER_MESH_SWITCH_TBN_FACE_VIEW, {}, {}},
        {KEYBOARD_NUMERIC_PAD_DOWN_9, MANAGER_CAMERA_PREVIOUS_CAMERA, {}, {}},
        {KEYBOARD_NUMERIC_PAD_DOWN_7, MANAGER_CAMERA_NEXT_CAMERA, {}, {}},
        {KEYBOARD_NUMERIC_PAD_DOWN_5, MANAGER_CAMERA_CURRENT_INCREASE_SPEED, {}, {}},
        {KEYBOARD_NUMERIC_PAD_DOWN_0, MANAGER_CAMERA_CURRENT_DECREASE_SPEED, {}, {}},
        {KEYBOARD_NUMERIC_PAD_DOWN_6, MANAGER_CAMERA_CURRENT_INCREASE_HEADING, {}, {}},
        {KEYBOARD_NUMERIC_PAD_UP_6, MANAGER_CAMERA_CURRENT_DECREASE_HEADING, {}, {}},
        {KEYBOARD_NUMERIC_PAD_DOWN_4, MANAGER_CAMERA_CURRENT_DECREASE_HEADING, {}, {}},
        {KEYBOARD_NUMERIC_PAD_UP_4, MANAGER_CAMERA_CURRENT_INCREASE_HEADING, {}, {}},
        {KEYBOARD_NUMERIC_PAD_DOWN_2, MANAGER_CAMERA_CURRENT_INCREASE_PITCH, {}, {}},
        {KEYBOARD_NUMERIC_PAD_UP_2, MANAGER_CAMERA_CURRENT_DECREASE_PITCH, {}, {}},
        {KEYBOARD_NUMERIC_PAD_DOWN_8, MANAGER_CAMERA_CURRENT_DECREASE_PITCH, {}, {}},
        {KEYBOARD_NUMERIC_PAD_UP_8, MANAGER_CAMERA_CURRENT_INCREASE_PITCH, {}, {}},
        {JOYSTICK_BUTTON_5_DOWN, MANAGER_CAMERA_PREVIOUS_CAMERA, {}, {}},
        {JOYSTICK_BUTTON_4_DOWN, MANAGER_CAMERA_NEXT_CAMERA, {}, {}},
        {JOYSTICK_BUTTON_6_DOWN, MANAGER_CAMERA_CURRENT_INCREASE_SPEED, {}, {}},
        {JOYSTICK_BUTTON_7_DOWN, MANAGER_CAMERA_CURRENT_DECREASE_SPEED, {}, {}},
        {JOYSTICK_AXE_X_MOTION, MANAGER_CAMERA_CURRENT_SET_HEADING, {}, {}},
        {JOYSTICK_AXE_Y_MOTION, MANAGER_CAMERA_CURRENT_SET_PITCH, {}, {}},
        {JOYSTICK_BUTTON_3_DOWN, MANAGER_CAMERA_CURRENT_REVERSE_SPEED, {}, {}},
        {KEYBOARD_DOWN_p, MANAGER_VIDEO_PLAY_VIDEO, {"qarn"}, {PARAMETER_STRING}},
        {KEYBOARD_DOWN_F11, KERNEL_RELOAD, {}, {}},
        {KEYBOARD_DOWN_F10, MANAGER_ANIMATION_RELOAD, {}, {}},
        {KEYBOARD_DOWN_q, MANAGER_ENTITY_CURRENT_ENTITY_ADD_POSITION, {"0", "0", "1"},
         {PARAMETER_INT, PARAMETER_INT, PARAMETER_INT}},
        {KEYBOARD_DOWN_a, MANAGER_ENTITY_CURRENT_ENTITY_ADD_POSITION, {"0", "0", "-1"},
         {PARAMETER_INT, PARAMETER_INT, PARAMETER_INT}},
    };
    // Keeps the table in step with the 32 bindings Init reports, so a built-in binding cannot go
    // untested.
    ASSERT_EQ(sizeof(cases) / sizeof(cases[0]), 32u);
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Input);
        const std::vector<KaCMessage> pushed = Offer(c.Input);
        // Each built-in id must produce exactly one message, so a duplicate binding would fail
        // here.
        ASSERT_EQ(pushed.size(), 1u);
        EXPECT_EQ(pushed[0].GetId(), c.Output);
        EXPECT_EQ(pushed[0].GetOrigin(), MESSAGE_ORIGIN_INPUT);
        // Parameters are compared by position as strings, along with their types, so "-1" stays an
        // int parameter and is not treated as text.
        ASSERT_EQ(pushed[0].GetNumberParameter(), int(c.Parameters.size()));
        for (size_t i = 0; i < c.Parameters.size(); ++i)
        {
            EXPECT_EQ(pushed[0].GetParameterNumberAsString(int(i)), c.Parameters[i]);
            EXPECT_EQ(pushed[0].GetParameterNumberType(int(i)), c.Types[i]);
        }
    }
}

TEST_F(ControlTest, UnboundMessagesSendNothing)
{
    // These sit next to bound ids: ESC is bound only on key up, F1 only on key down, and only
    // mouse button 1 is bound, so all of these must push nothing.
    for (const int id : {int(KEYBOARD_DOWN_b), int(KEYBOARD_UP_F1), int(KEYBOARD_DOWN_ESC), int(MOUSE_MOTION),
                         int(MOUSE_BUTTON_0_DOWN), int(KERNEL_RESET)})
        EXPECT_TRUE(Offer(id).empty()) << id;
}

// Only the id is compared: the received message's origin and parameters stay behind.
TEST_F(ControlTest, NothingOfTheReceivedMessageIsPassedOn)
{
    // The received message comes from the console and carries a parameter of 9. The output must
    // still have the input origin and the three parameters from the binding, with the last one
    // equal to 1.
    KaCMessage received(KEYBOARD_DOWN_q, MESSAGE_ORIGIN_CONSOLE);
    received.AddParameter(9);
    Manager->InputMessage(&received);
    const std::vector<KaCMessage> pushed = Messages();
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].GetOrigin(), MESSAGE_ORIGIN_INPUT);
    ASSERT_EQ(pushed[0].GetNumberParameter(), 3);
    EXPECT_EQ(pushed[0].GetParameterNumberAsInt(2), 1);
}

TEST_F(ControlTest, BindingAnIdTwiceFiresBothOlderFirst)
{
    // Bind adds two entries, one on an id that is already bound and one on a new id, so 32 + 2 =
    // 34. The second Offer expecting a single message relies on Messages returning only what was
    // pushed since the previous call.
    Manager->Bind(KaCMessage(KEYBOARD_DOWN_F1), KaCMessage(KERNEL_RESET, MESSAGE_ORIGIN_INPUT));
    Manager->Bind(KaCMessage(KEYBOARD_UP_F12), KaCMessage(GAME_MANAGER_DIALOGUE_LOAD, MESSAGE_ORIGIN_INPUT));
    EXPECT_EQ(Manager->GetNumberBinding(), 34);
    const std::vector<KaCMessage> pushed = Offer(KEYBOARD_DOWN_F1);
    ASSERT_EQ(pushed.size(), 2u);
    EXPECT_EQ(pushed[0].GetId(), MANAGER_CONSOL_NEXT_SATE);
    EXPECT_EQ(pushed[1].GetId(), KERNEL_RESET);
    const std::vector<KaCMessage> dialogue = Offer(KEYBOARD_UP_F12);
    ASSERT_EQ(dialogue.size(), 1u);
    EXPECT_EQ(dialogue[0].GetId(), GAME_MANAGER_DIALOGUE_LOAD);
}

TEST_F(ControlTest, QuitLogsShutDownAndNeverFiresABinding)
{
    // Even with a binding on KERNEL_QUIT, offering it pushes nothing and only writes the ShutDown
    // line. Quit is handled before any lookup in the binding table.
    Manager->Bind(KaCMessage(KERNEL_QUIT), KaCMessage(KERNEL_RESET, MESSAGE_ORIGIN_INPUT));
    EXPECT_FALSE(LogHas("KaCManagerControl::ShutDown"));
    EXPECT_TRUE(Offer(KERNEL_QUIT).empty());
    EXPECT_TRUE(LogHas("KaCManagerControl::ShutDown"));
}

TEST_F(ControlTest, SecondSingletonThrows)
{
    KaCManagerControl *first = KaCManagerControl::CreateSingleton();
    // Unlike the fog and final render managers, this class throws on a second CreateSingleton.
    // Deleting the first object lets a new one be created.
    EXPECT_THROW(KaCManagerControl::CreateSingleton(), KaCExpSingletonCreation);
    delete first;
    delete KaCManagerControl::CreateSingleton();
}
