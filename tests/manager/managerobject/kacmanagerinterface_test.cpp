// The interface manager: start-up and shut-down, loading with and without becoming
// current, the enabled flag and its messages, the listing, the mouse messages handed to
// the current interface's zones (never the ones the zones pushed), and the state its
// draw leaves, a failing interface included.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "manager/kacmanagerload.h"
#include "manager/managerobject/kacmanagerinterface.h"
#include "object/object2d/kacoverlayfixture.h"
#include "support/framedrain.h"

namespace
{
// Its one zone sends ZoneMessage, with ZoneParameter as its parameter when given.
TaggedLines Panel(const std::string &Name, const std::string &ZoneMessage = "KERNEL_QUIT",
                  const std::string &ZoneParameter = "")
{
    // With no parameter the zone message carries a count of 0; otherwise it carries a count of 1
    // and the value as Param:0, so Panel("own", "MANAGER_INTERFACE_LOAD", "own") yields "<Number
    // Param>1<#Number Param><Param:0>own<#Param:0>".
    const std::string Parameters = ZoneParameter.empty()
                                       ? "<Number Param>0<#Number Param>"
                                       : "<Number Param>1<#Number Param><Param:0>" + ZoneParameter + "<#Param:0>";
    // There is one action zone, placed at 10,10 and sized 20 by 20, that fires on
    // MOUSE_BUTTON_0_DOWN; SetUp puts the mouse at 15,15, and every click here that expects a
    // message relies on that point reaching the zone.
    return {{"Object name", Name},
            {"Object type", "201"},
            {"Material", "picture"},
            {"Mask", "picture_MASK"},
            {"Show Zone", "1"},
            {"Number Action Zone", "1"},
            {"Zone Position", "<X>10<#X><Y>10<#Y>"},
            {"Zone Size", "<X>20<#X><Y>20<#Y>"},
            {"Zone Action", "MOUSE_BUTTON_0_DOWN"},
            {"Zone Message", "<IDMessage>" + ZoneMessage + "<#IDMessage>" + Parameters}};
}

// This interface's Draw throws a plain std::runtime_error, to show what the manager's Draw makes
// of a failure it did not raise itself.
class KaCFailingInterface : public KaCInterface
{
public:
    void Draw() override { throw std::runtime_error("broken overlay"); }
};
}

class KaCManagerInterfaceTest : public OverlayFixture
{
protected:
    void SetUp() override
    {
        // The manager is entered under MANAGER_INTERFACE before Init; the load manager used in
        // later tests finds it there when it loads an .int file.
        OverlayFixture::SetUp();
        WriteContent("Interface/panel.int", Panel("panel"));
        Interfaces = KaCManagerInterface::CreateSingleton();
        ManagerTable[MANAGER_INTERFACE] = Interfaces;
        Interfaces->Init();
        Mouse.WindowX = 15;
        Mouse.WindowY = 15;
    }

    void TearDown() override
    {
        // The table entry is cleared before the delete so no later test reaches the freed manager;
        // deleting it lets the next SetUp create the singleton again.
        ManagerTable[MANAGER_INTERFACE] = nullptr;
        delete Interfaces;
        OverlayFixture::TearDown();
    }

    // Messages default to MESSAGE_ORIGIN_INPUT, like real mouse input; the origin matters, since
    // the zones pass over what carries MESSAGE_ORIGIN_INTERFACE.
    void Send(int Id, const std::vector<std::string> &Parameters = {}, int Origin = MESSAGE_ORIGIN_INPUT)
    {
        KaCMessage Message(Id, Origin);
        for (const std::string &Parameter : Parameters)
            Message.AddParameter(Parameter);
        Interfaces->InputMessage(&Message);
    }

    KaCManagerInterface *Interfaces = nullptr;
};

TEST_F(KaCManagerInterfaceTest, StartUpShutDownAndTheSingleInstance)
{
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerInterface::INIT SUCESS"});
    EXPECT_EQ(Interfaces->GetPriority(), 2);
    for (int Group : {GROUP_KERNEL, GROUP_MANAGER_INTERFACE, GROUP_MOUSE})
        EXPECT_TRUE(Interfaces->HasGroup(Group)) << Group;
    EXPECT_TRUE(Interfaces->GetInterfaceEnabled());
    // While one instance lives, a second CreateSingleton throws rather than handing back the
    // first.
    EXPECT_THROW(KaCManagerInterface::CreateSingleton(), KaCExpSingletonCreation);
    Send(KERNEL_QUIT);
    EXPECT_TRUE(LogHas("KaCManagerInterface::ShutDown"));
}

// Loaded by message it waits; through the load manager it is current at once.
TEST_F(KaCManagerInterfaceTest, LoadedByMessageItIsNotCurrentThroughTheLoadManagerItIs)
{
    // Loaded by message, the panel is registered but not current, so the press pushes nothing and
    // the draw emits nothing.
    Send(MANAGER_INTERFACE_LOAD, {"panel"});
    ASSERT_EQ(Interfaces->GetNumberObject(), 1u);
    EXPECT_EQ(Interfaces->GetCurrentObject(), nullptr);
    Send(MOUSE_BUTTON_0_DOWN);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Capture([&] { Interfaces->Draw(); }).empty());

    // The load manager sits in the table only around LoadFile and is taken out before it goes out
    // of scope; loading the same panel a second time registers a second object, hence the count of
    // 2.
    KaCManagerLoad Loader;
    ManagerTable[MANAGER_LOAD] = &Loader;
    const Kalvadan::KaId Id = Loader.LoadFile("panel.int");
    ManagerTable[MANAGER_LOAD] = nullptr;
    ASSERT_NE(Id, -1);
    EXPECT_EQ(Interfaces->GetCurrentObject(), Interfaces->GetObject(Id));
    EXPECT_EQ(Interfaces->GetNumberObject(), 2u);
    Send(MOUSE_BUTTON_0_DOWN);
    // The panel's zone defaults to KERNEL_QUIT, and that is the single message the press now
    // pushes.
    EXPECT_EQ(MessageIds(), std::vector<int>{KERNEL_QUIT});
}

TEST_F(KaCManagerInterfaceTest, AFileThatFailsRegistersNothingAndKeepsTheCurrentOne)
{
    const Kalvadan::KaId Id = Interfaces->LoadAndSetCurrent("panel");
    // Keeping only the first seven tagged lines drops Zone Size, Zone Action and Zone Message, so
    // the file ends before its zone is complete and reading it throws KaCExpFileReadError.
    const TaggedLines Cut = Panel("cut");
    WriteContent("Interface/cut.int", TaggedLines(Cut.begin(), Cut.begin() + 7));
    EXPECT_THROW(Interfaces->LoadAndSetCurrent("cut"), KaCExpFileReadError);
    EXPECT_THROW(Send(MANAGER_INTERFACE_LOAD, {"absent"}), KaCExpFileNotFound);
    // A load message with no parameter throws std::out_of_range instead of loading anything.
    EXPECT_THROW(Send(MANAGER_INTERFACE_LOAD), std::out_of_range);
    // None of the three failures registered an object or moved the current one away from the
    // panel.
    EXPECT_EQ(Interfaces->GetNumberObject(), 1u);
    EXPECT_EQ(Interfaces->GetCurrentObject(), Interfaces->GetObject(Id));
}

// A zone whose message loads its own interface again, through the load manager or the
// interface manager's message, is refused and named once: the clicks load nothing and
// the current interface stays.
TEST_F(KaCManagerInterfaceTest, AZoneNeverLoadsItsOwnInterfaceAgain)
{
    // One zone asks the load manager for its own file and the other asks the interface manager for
    // its own name; both run against the same live load manager.
    WriteContent("Interface/self.int", Panel("self", "MANAGER_LOAD_LOAD", "self.int"));
    WriteContent("Interface/own.int", Panel("own", "MANAGER_INTERFACE_LOAD", "own"));
    KaCManagerLoad Loader;
    ManagerTable[MANAGER_LOAD] = &Loader;
    for (const std::string Name : {"self", "own"})
    {
        SCOPED_TRACE(Name);
        // The reset also clears the enabled flag (see TheEnabledFlagAndReset), so the enable that
        // follows is needed or the clicks would reach no zone.
        Send(MANAGER_INTERFACE_RESET);
        Send(MANAGER_INTERFACE_ENABLE_INTERFACE);
        const Kalvadan::KaId Id = Interfaces->LoadAndSetCurrent(Name);
        for (int Click = 0; Click < 3; ++Click)
        {
            Send(MOUSE_BUTTON_0_DOWN);
            // Each drained message goes to both managers, the load manager first; the expected 1
            // is the zone's request alone, so handling it pushed nothing further.
            EXPECT_EQ(DrainFrame([&](KaCMessage &Handled) {
                          Loader.InputMessage(&Handled);
                          Interfaces->InputMessage(&Handled);
                      }),
                      1);
        }
        EXPECT_EQ(Interfaces->GetNumberObject(), 1u);
        EXPECT_EQ(Interfaces->GetCurrentObject(), Interfaces->GetObject(Id));
        // Three clicks produce one refusal line, which names the file by its path under
        // ../Data/Base/Interface/.
        EXPECT_EQ(CountOf(LogLines(), "KaCManagerLoad::File loaded again by its own messages, refused :"
                                      "../Data/Base/Interface/" + Name + ".int"),
                  1);
    }
    ManagerTable[MANAGER_LOAD] = nullptr;
}

TEST_F(KaCManagerInterfaceTest, TheEnabledFlagAndReset)
{
    struct Case
    {
        int Sent;
        bool Enabled;
    };
    // Starting from Init's enabled state: disable gives false, a second disable keeps false, the
    // toggles flip it to true and then false, enable sets true, and the last toggle leaves it
    // false.
    const Case Cases[] = {
        {MANAGER_INTERFACE_DISABLE_INTERFACE, false}, {MANAGER_INTERFACE_DISABLE_INTERFACE, false},
        {MANAGER_INTERFACE_TOGGLE_INTERFACE, true},   {MANAGER_INTERFACE_TOGGLE_INTERFACE, false},
        {MANAGER_INTERFACE_ENABLE_INTERFACE, true},   {MANAGER_INTERFACE_TOGGLE_INTERFACE, false},
    };
    const Kalvadan::KaId Id = Interfaces->LoadAndSetCurrent("panel");
    for (const Case &c : Cases)
    {
        Send(c.Sent);
        EXPECT_EQ(Interfaces->GetInterfaceEnabled(), c.Enabled) << c.Sent;
        // The flag never changes which interface is current.
        EXPECT_EQ(Interfaces->GetCurrentObject(), Interfaces->GetObject(Id)) << c.Sent;
        Send(MOUSE_BUTTON_0_DOWN);
        // When enabled, the press reaches the panel's zone and pushes its KERNEL_QUIT; when
        // disabled, it pushes nothing.
        EXPECT_EQ(Messages().size(), c.Enabled ? 1u : 0u) << c.Sent;
        // When disabled, the draw emits nothing at all.
        EXPECT_EQ(Capture([&] { Interfaces->Draw(); }).empty(), !c.Enabled) << c.Sent;
    }
    // Both the manager's own reset and the kernel's empty the registry, drop the current interface
    // and leave the flag off.
    for (int Reset : {MANAGER_INTERFACE_RESET, KERNEL_RESET})
    {
        // The panel is loaded again each round because the previous reset emptied the registry.
        Interfaces->LoadAndSetCurrent("panel");
        Send(Reset);
        EXPECT_EQ(Interfaces->GetCurrentObject(), nullptr) << Reset;
        EXPECT_EQ(Interfaces->GetNumberObject(), 0u) << Reset;
        EXPECT_FALSE(Interfaces->GetInterfaceEnabled()) << Reset;
        EXPECT_TRUE(Capture([&] { Interfaces->Draw(); }).empty()) << Reset;
    }
}

TEST_F(KaCManagerInterfaceTest, TheListing)
{
    // This discards Init's console line so the listing is read on its own.
    ConsoleLines();
    Send(MANAGER_INTERFACE_LIST);
    // An empty registry lists as a single empty line.
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{""});
    const Kalvadan::KaId First = Interfaces->Load("panel");
    // The second load of the same file gets a name of its own, read back here rather than assumed.
    const Kalvadan::KaId Second = Interfaces->Load("panel");
    const std::string SecondName = Interfaces->GetObject(Second)->GetName();
    Send(MANAGER_INTERFACE_LIST);
    EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{"Interface name:panel Object ID:" + std::to_string(First),
                                                        "Interface name:" + SecondName +
                                                            " Object ID:" + std::to_string(Second),
                                                        ""}));
    // Once an interface is current, the listing ends with a line naming it in place of the empty
    // line.
    Interfaces->SetCurrentObject(Second);
    Send(MANAGER_INTERFACE_LIST);
    EXPECT_EQ(ConsoleLines().back(), "Current Interface :" + SecondName + " Object ID:" + std::to_string(Second));
}

// A zone whose message is the very mouse press it waits for pushes it once: the copy it
// pushed carries the interface as origin and is not offered to the zones again.
TEST_F(KaCManagerInterfaceTest, AZoneIgnoresTheMessagesZonesPushed)
{
    // The zone waits for MOUSE_BUTTON_0_DOWN and also sends it.
    WriteContent("Interface/echo.int", Panel("echo", "MOUSE_BUTTON_0_DOWN"));
    Interfaces->LoadAndSetCurrent("echo");
    Send(MOUSE_BUTTON_0_DOWN);
    std::vector<KaCMessage> Pushed = Messages();
    ASSERT_EQ(Pushed.size(), 1u);
    EXPECT_EQ(Pushed[0].GetOrigin(), MESSAGE_ORIGIN_INTERFACE);
    // Handing the pushed copy back pushes nothing, because its origin is MESSAGE_ORIGIN_INTERFACE.
    Interfaces->InputMessage(&Pushed[0]);
    EXPECT_TRUE(Messages().empty());
    // Nothing is tested while no mouse state is published.
    SharedData->InputInfo.SetMouseState(nullptr);
    Send(MOUSE_BUTTON_0_DOWN);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(KaCManagerInterfaceTest, DrawLeavesLightingOffDepthTestOnAndTheMatricesAsFound)
{
    // Lighting is on and the depth test off, the opposite of what a draw with an interface leaves,
    // so any change would show.
    glEnable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    Interfaces->Draw();
    // No interface: no state changes.
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));

    Interfaces->LoadAndSetCurrent("panel");
    // The depths are taken after the load and before the draw, so every push inside the draw must
    // be matched by a pop.
    const GLint Projection = MatrixDepth(GL_PROJECTION_STACK_DEPTH);
    const GLint Modelview = MatrixDepth(GL_MODELVIEW_STACK_DEPTH);
    Interfaces->Draw();
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // The draw leaves MATERIAL_WHITE applied, with blending off.
    EXPECT_EQ(AppliedMaterial(), "MATERIAL_WHITE");
    EXPECT_EQ(MatrixDepth(GL_PROJECTION_STACK_DEPTH), Projection);
    EXPECT_EQ(MatrixDepth(GL_MODELVIEW_STACK_DEPTH), Modelview);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The render pass counts a KaCExpDraw as a warning and goes on; anything else would end
// the frame before its swap.
TEST_F(KaCManagerInterfaceTest, AFailingInterfaceArrivesAsADrawFailureWithTheViewLeft)
{
    // The test owns Broken: Reset takes it out of the registry before it is deleted, so TearDown's
    // delete of the manager never reaches it.
    KaCFailingInterface *Broken = new KaCFailingInterface();
    const Kalvadan::KaId Id = Interfaces->Add(Broken);
    ASSERT_TRUE(Interfaces->SetCurrentObject(Id));
    const GLint Projection = MatrixDepth(GL_PROJECTION_STACK_DEPTH);
    const GLint Modelview = MatrixDepth(GL_MODELVIEW_STACK_DEPTH);
    GLint Mode = 0;
    // The runtime_error thrown by the interface comes out of Draw as KaCExpDraw.
    EXPECT_THROW(Interfaces->Draw(), KaCExpDraw);
    // After the throw, the matrix mode is back to modelview, both stacks are at their earlier
    // depths and the depth test is on, as after a normal draw.
    glGetIntegerv(GL_MATRIX_MODE, &Mode);
    EXPECT_EQ(Mode, GL_MODELVIEW);
    EXPECT_EQ(MatrixDepth(GL_PROJECTION_STACK_DEPTH), Projection);
    EXPECT_EQ(MatrixDepth(GL_MODELVIEW_STACK_DEPTH), Modelview);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    Interfaces->Reset();
    delete Broken;
}
