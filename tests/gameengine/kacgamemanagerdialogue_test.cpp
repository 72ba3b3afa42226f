/*
 * Tests the dialogue game manager together with a window GUI manager placed in the fixture's tree.
 * Each test writes dialogue files, sends messages straight to the manager's InputMessage, and
 * checks the log lines, console lines and pushed messages. It also checks the widgets of the
 * dialogue window. TwoBlocks builds the shared two-block file. View flattens a window container
 * into WidgetView rows so ExpectViews can compare place, size, material and text. SetUp empties
 * the console and message lists, so every later read sees only what the test caused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/kacmessagevocabulary.h"
#include "gameengine/kacdialoguefile.h"
#include "gameengine/kacgameenginefixture.h"
#include "gameengine/kacgamemanagerdialogue.h"
#include "manager/managerobject/kacmanagerwindowgui.h"
#include "object/object2d/windowobject/kacbutton.h"
#include "object/object2d/windowobject/kaclabel.h"

namespace
{
// Two blocks: the first with lines 1 and 3 and answers 1 and 2 (answer 1 moves to the
// second block, answer 4 has a message but no line); the second with one line.
std::string TwoBlocks(const std::string &Name, const std::string &Background = "MATERIAL_DIALOGUE", int Start = 0)
{
    // The first block fills line indices 0 and 2 and answer indices 0, 1 and 3. Answer 3 has an
    // action but no line, so it is never drawn, yet key 4 still chooses it.
    DialogueBlockText First;
    First.Portrait = "MATERIAL_FACE";
    First.Lines[0] = "Hello pilot.";
    First.Lines[2] = "The earth needs you.";
    First.Answers[0].Line = "Tell me more.";
    // Moves the dialogue to sub-dialogue 1, the second block.
    First.Answers[0].ActionLine = Action("GAME_MANAGER_SET_CURRENT_DIALOGUE_ITEMS", {"1"});
    First.Answers[1].Line = "Bye.";
    First.Answers[1].ActionLine = Action("MANAGER_OUTPUT_TOGGLE_FPS");
    First.Answers[3].ActionLine = Action("MANAGER_LOAD_LOAD", {"four.xyz"});
    // The second block leaves its portrait as DialogueBlockText sets it, and its shown content has
    // no portrait widget.
    DialogueBlockText Second;
    Second.SubDiaID = 1;
    Second.Lines[0] = "Meteors come from the east.";
    Second.Answers[0].Line = "Back.";
    Second.Answers[0].ActionLine = Action("GAME_MANAGER_SET_CURRENT_DIALOGUE_ITEMS", {"0"});
    // Start picks the sub-dialogue shown first. The start test passes values outside 0 and 1 here.
    return DialogueFile(Name, Start, {First, Second}, Background);
}

// One widget of a container: its position, size and material, and the label's text, or "-" when
// the widget is not a label.
struct WidgetView
{
    float X, Y, W, H;
    std::string Material;
    std::string Text;
};

class DialogueManagerTest : public GameTreeFixture
{
protected:
    void SetUp() override
    {
        GameTreeFixture::SetUp();
        // The window GUI manager goes into its slot with Init run. Window counts and the current
        // window are read from it.
        Windows = Place<KaCManagerWindowGUI>(MANAGER_WINDOW_OBJECT);
        // The dialogue manager is not placed in a slot; the test owns it through the unique_ptr.
        Dialogues.reset(new KaCGameManagerDialogue());
        Dialogues->Init();
        // The pack maps Dialogue to "../Data/Base/Dialogue/" with extension dlg, so the name
        // "talk" finds this file.
        Write("Data/Base/Dialogue/talk.dlg", TwoBlocks("Talk"));
        // Both calls return and clear what SetUp produced; the results are dropped.
        ConsoleLines();
        Messages();
    }
    void TearDown() override
    {
        // Dropped first, while the placed window manager still sits in its slot.
        Dialogues.reset();
        GameTreeFixture::TearDown();
    }

    // Parameters are added in order. The message goes straight to the manager, not through the
    // shared queue.
    void Send(int Id, const std::vector<std::string> &Parameters = {}, int Origin = MESSAGE_ORIGIN_DEFAULT)
    {
        KaCMessage Message(Id, Origin);
        for (const std::string &Parameter : Parameters)
            Message.AddParameter(Parameter);
        Dialogues->InputMessage(&Message);
    }
    // A message as the window GUI manager gets it from the kernel, the mouse at (X, Y).
    void SendToWindows(int Id, int X = 0, int Y = 0)
    {
        // The fixture registered Mouse with SharedData's input info, so the window manager reads
        // this position for its hit tests.
        Mouse.WindowX = X;
        Mouse.WindowY = Y;
        KaCMessage Message(Id);
        Windows->InputMessage(&Message);
    }

    static std::vector<WidgetView> View(const KaCWindowContainer &Container)
    {
        std::vector<WidgetView> Views;
        // Rows follow the container's own object order, which ExpectViews compares by index.
        for (const KaCWindowObject *Widget : Container.GetObjects())
        {
            const KaCLabel *Label = dynamic_cast<const KaCLabel *>(Widget);
            Views.push_back({Widget->GetPosition().GetX(), Widget->GetPosition().GetY(), Widget->GetSize().GetX(),
                             Widget->GetSize().GetY(), Widget->GetMaterial(), Label ? Label->GetText() : "-"});
        }
        return Views;
    }
    static void ExpectViews(const std::vector<WidgetView> &Got, const std::vector<WidgetView> &Want)
    {
        // Stops the test before indexing past the shorter vector.
        ASSERT_EQ(Got.size(), Want.size());
        for (size_t i = 0; i < Want.size(); ++i)
        {
            // Names the index of the widget that failed.
            SCOPED_TRACE("widget " + std::to_string(i));
            EXPECT_FLOAT_EQ(Got[i].X, Want[i].X);
            EXPECT_FLOAT_EQ(Got[i].Y, Want[i].Y);
            EXPECT_FLOAT_EQ(Got[i].W, Want[i].W);
            EXPECT_FLOAT_EQ(Got[i].H, Want[i].H);
            EXPECT_EQ(Got[i].Material, Want[i].Material);
            EXPECT_EQ(Got[i].Text, Want[i].Text);
        }
    }
    // The manager's own log lines written after Mark (a length of the log).
    std::vector<std::string> ManagerLinesAfter(size_t Mark) const
    {
        std::vector<std::string> Lines;
        // rfind with position 0 is a prefix test, keeping only lines that begin with the manager's
        // name.
        for (const std::string &Line : LogLinesAfter(Mark))
            if (Line.rfind("KaCGameManagerDialogue", 0) == 0)
                Lines.push_back(Line);
        return Lines;
    }
    std::vector<std::string> ContentTexts() const
    {
        std::vector<std::string> Texts;
        // The portrait is not a label and gives "-".
        for (const WidgetView &Widget : View(Dialogues->GetWindow()->WindowContent))
            Texts.push_back(Widget.Text);
        return Texts;
    }

    KaCManagerWindowGUI *Windows = nullptr;
    std::unique_ptr<KaCGameManagerDialogue> Dialogues;
};

// Zero parameters and two parameters are both rejected the same way.
TEST_F(DialogueManagerTest, ALoadWithoutOneParameterSaysSoAndLoadsNothing)
{
    for (const std::vector<std::string> &Parameters : {std::vector<std::string>{}, {"talk", "talk"}})
    {
        const size_t Mark = Log().size();
        Send(GAME_MANAGER_DIALOGUE_LOAD, Parameters);
        // The count is logged as given; for {"talk", "talk"} the line ends in "param:2".
        EXPECT_EQ(LogLinesAfter(Mark), std::vector<std::string>{"KaCGameManagerDialogue Load Dialogue number param:" +
                                                                std::to_string(Parameters.size())});
        EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"NEED ONE PARAMETER TO LOAD DIALOG"});
        EXPECT_EQ(Dialogues->GetNumberObject(), 0u);
        EXPECT_EQ(Windows->GetNumberObject(), 0u);
    }
}

TEST_F(DialogueManagerTest, TheFirstLoadBuildsTheWindowAlongTheBottom)
{
    const size_t Mark = Log().size();
    Send(GAME_MANAGER_DIALOGUE_LOAD, {"talk"});
    std::vector<std::string> Lines;
    // Lines starting with "plouf" are kept as well; the load writes them.
    for (const std::string &Line : LogLinesAfter(Mark))
        if (Line.rfind("KaCGameManagerDialogue", 0) == 0 || Line.rfind("plouf", 0) == 0)
            Lines.push_back(Line);
    EXPECT_EQ(Lines, (std::vector<std::string>{"KaCGameManagerDialogue Load Dialogue number param:1",
                                               "plouf Load Dialogue", "plouf ReBuildWindow Dialogue"}));
    ASSERT_NE(Dialogues->GetCurrentObject(), nullptr);
    EXPECT_EQ(Dialogues->GetCurrentObject()->GetName(), "Talk");
    ASSERT_EQ(Windows->GetNumberObject(), 1u);
    KaCWindow *Window = Dialogues->GetWindow();
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(Window->GetName(), "WindowsDialogue");
    // The window is 1024 - 2 = 1022 wide. Its top sits at 768 - 300 - 1 = 467, which leaves one
    // pixel on each side and at the bottom.
    EXPECT_FLOAT_EQ(Window->GetSize().GetX(), 1022.0f);
    EXPECT_FLOAT_EQ(Window->GetSize().GetY(), 300.0f);
    EXPECT_FLOAT_EQ(Window->GetWindowPosition().GetX(), 1.0f);
    EXPECT_FLOAT_EQ(Window->GetWindowPosition().GetY(), 467.0f);
    EXPECT_FLOAT_EQ(Window->WindowBar.GetSize().GetY(), 24.0f);
    EXPECT_EQ(Window->WindowBar.GetMaterial(), "MATERIAL_DIALOGUE");
    EXPECT_EQ(Window->WindowContent.GetMaterial(), "MATERIAL_DIALOGUE");
    // The four 20 x 20 buttons step 22 to the left, from x 68 down to 2. The 80-wide title starts
    // at 90, after the close button.
    ExpectViews(View(Window->WindowBar), {{68, 2, 20, 20, "MATERIAL_BUTTCLOSE", "-"},
                                          {46, 2, 20, 20, "MATERIAL_BUTTMIN", "-"},
                                          {24, 2, 20, 20, "MATERIAL_BUTTMAX", "-"},
                                          {2, 2, 20, 20, "MATERIAL_BUTTBAR", "-"},
                                          {90, 2, 80, 20, "MATERIAL_TRANS", "Talk"}});
    // Listed in the same order as the first four bar widgets.
    const IDMessage Outputs[] = {MANAGER_WINDOW_CLOSE_WINDOW, MANAGER_WINDOW_MINIMIZE_WINDOW,
                                 MANAGER_WINDOW_MAXIMIZE_WINDOW, MANAGER_WINDOW_MINMISE_TO_BAR_WINDOW};
    for (int i = 0; i < 4; ++i)
    {
        const KaCButton *Button = dynamic_cast<const KaCButton *>(Window->WindowBar.GetObjects()[i]);
        ASSERT_NE(Button, nullptr);
        ASSERT_EQ(Button->GetMessages().size(), 1u);
        // Every button fires on MOUSE_BUTTON_0_DOWN and sends exactly one message.
        EXPECT_EQ(Button->GetMessages()[0].Trigger.GetId(), MOUSE_BUTTON_0_DOWN);
        EXPECT_EQ(Button->GetMessages()[0].Output.GetId(), Outputs[i]);
    }
    // Lines 1 and 3 keep their own places; answers 1 and 2 follow.
    ExpectViews(View(Window->WindowContent), {{5, 5, 100, 140, "MATERIAL_FACE", "-"},
                                              {120, 5, 700, 100, "MATERIAL_TRANS", "Hello pilot."},
                                              {120, 45, 700, 100, "MATERIAL_TRANS", "The earth needs you."},
                                              {5, 150, 700, 20, "MATERIAL_TRANS", "1)Tell me more."},
                                              {5, 170, 700, 20, "MATERIAL_TRANS", "2)Bye."}});
    // Content[1] is the first line, drawn in yellow (1, 1, 0.5). Content[3] is the first answer,
    // drawn in white. Content[0] is the portrait, with a white border.
    const std::vector<KaCWindowObject *> &Content = Window->WindowContent.GetObjects();
    EXPECT_EQ(dynamic_cast<const KaCLabel *>(Content[1])->GetColor(), KaCVec3D(1.0f, 1.0f, 0.5f));
    EXPECT_EQ(dynamic_cast<const KaCLabel *>(Content[3])->GetColor(), KaCVec3D(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Content[0]->GetBorderColor(), KaCVec4D(1.0f, 1.0f, 1.0f, 1.0f));
    // The title is given only its size, place, material and text: a label's own border.
    const KaCWindowObject *Title = Window->WindowBar.GetObjects()[4];
    EXPECT_TRUE(Title->GetShowBorder());
    EXPECT_EQ(Title->GetBorderColor(), KaCVec4D(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(DialogueManagerTest, AnswerKeysPushTheirMessagesAndRebuild)
{
    // With no dialogue loaded, an answer key pushes nothing and builds no window.
    Send(KEYBOARD_UP_1);
    EXPECT_TRUE(Messages().empty()) << "no dialogue yet";
    EXPECT_EQ(Windows->GetNumberObject(), 0u);

    Send(GAME_MANAGER_DIALOGUE_LOAD, {"talk"});
    const size_t Mark = Log().size();
    // Key 1 chooses answer index 0. The answer's message is pushed with origin DIALOGUE and logged
    // after "1 pressed:" in the message's stream form.
    Send(KEYBOARD_UP_1);
    std::vector<KaCMessage> Pushed = Messages();
    ASSERT_EQ(Pushed.size(), 1u);
    EXPECT_EQ(Pushed[0].GetId(), GAME_MANAGER_SET_CURRENT_DIALOGUE_ITEMS);
    EXPECT_EQ(Pushed[0].GetOrigin(), MESSAGE_ORIGIN_DIALOGUE);
    std::ostringstream Stream;
    Stream << Pushed[0];
    EXPECT_EQ(LogLinesAfter(Mark), std::vector<std::string>{"1 pressed:" + Stream.str()});
    EXPECT_EQ(Windows->GetCurrentObject(), Dialogues->GetWindow());

    // Key 4 chooses answer index 3, which has only an action.
    Send(KEYBOARD_UP_4);
    Pushed = Messages();
    ASSERT_EQ(Pushed.size(), 1u) << "an answer without a line is still chosen";
    EXPECT_EQ(Pushed[0].GetId(), MANAGER_LOAD_LOAD);
    EXPECT_EQ(Pushed[0].GetParameterNumberAsString(0), "four.xyz");

    // Key 6 picks an answer the file never filled, and its pushed message has id NO_MESSAGE.
    Send(KEYBOARD_UP_6);
    Pushed = Messages();
    ASSERT_EQ(Pushed.size(), 1u);
    EXPECT_EQ(Pushed[0].GetId(), NO_MESSAGE);

    // Keys coming from a dialogue are skipped, so an answer cannot trigger another answer.
    Send(KEYBOARD_UP_2, {}, MESSAGE_ORIGIN_DIALOGUE);
    EXPECT_TRUE(Messages().empty()) << "an answer key a dialogue pushed is not an answer";
}

// Key 1 makes the window current before it reads its answer, the other keys only after
// pushing theirs: with a sub-dialogue that is not there, only key 1 has done so.
TEST_F(DialogueManagerTest, OnlyKeyOneMakesTheWindowCurrentBeforeReadingTheAnswer)
{
    Send(GAME_MANAGER_DIALOGUE_LOAD, {"talk"});
    // A second window, made current in each case, shows which keys move the current window back.
    const Kalvadan::KaId Other = Windows->Add(new KaCWindow());
    const struct Case
    {
        int Key;
        bool MadeCurrent;
    } Cases[] = {{KEYBOARD_UP_1, true}, {KEYBOARD_UP_2, false}, {KEYBOARD_UP_6, false}};
    for (const Case &c : Cases)
    {
        SCOPED_TRACE(c.Key);
        ASSERT_TRUE(Windows->SetCurrentObject(Other));
        // The dialogue has only sub-dialogues 0 and 1, so reading an answer from 7 throws
        // std::out_of_range.
        Dialogues->GetCurrentObject()->SetCurrentSubDialogue(7);
        EXPECT_THROW(Send(c.Key), std::out_of_range);
        EXPECT_TRUE(Messages().empty());
        // Only key 1 leaves the dialogue window current after the throw.
        EXPECT_EQ(Windows->GetCurrentObject() == Dialogues->GetWindow(), c.MadeCurrent);
    }
}

// The answer's message goes round the queue and comes back as a key: it is ignored, so
// the drain ends.
TEST_F(DialogueManagerTest, AnAnswerWhoseMessageIsAnAnswerKeyDoesNotLoop)
{
    DialogueBlockText Block;
    Block.Lines[0] = "Press one.";
    Block.Answers[0].Line = "One.";
    // The answer's action is itself the key-1 message.
    Block.Answers[0].ActionLine = Action("KEYBOARD_UP_1");
    Write("Data/Base/Dialogue/loop.dlg", DialogueFile("Loop", 0, {Block}));
    Send(GAME_MANAGER_DIALOGUE_LOAD, {"loop"});
    Send(KEYBOARD_UP_1);
    int Handled = 0;
    // The queue is popped until FLUX_EMPTY, capped at 10 rounds, so a loop shows up as a wrong
    // count instead of a hang.
    for (KaCMessage Next = SharedData->FluxMessage.Pop(); Next.GetId() != FLUX_EMPTY && Handled < 10;
         Next = SharedData->FluxMessage.Pop(), ++Handled)
        Dialogues->InputMessage(&Next);
    // The one popped message is the key 1 the answer pushed. It carries origin DIALOGUE and is
    // skipped, so nothing more is queued.
    EXPECT_EQ(Handled, 1);
}

TEST_F(DialogueManagerTest, SettingTheItemsFocusesTheWindowAndShowsTheBlock)
{
    // With no dialogue loaded, setting the items builds no window.
    Send(GAME_MANAGER_SET_CURRENT_DIALOGUE_ITEMS, {"1"});
    EXPECT_EQ(Windows->GetNumberObject(), 0u) << "nothing to show yet";
    Send(GAME_MANAGER_DIALOGUE_LOAD, {"talk"});
    // Cleared so the following message is what sets the focus.
    Windows->FocusedWindow = nullptr;
    Send(GAME_MANAGER_SET_CURRENT_DIALOGUE_ITEMS, {"1"});
    EXPECT_EQ(Windows->FocusedWindow, Dialogues->GetWindow());
    EXPECT_EQ(Dialogues->GetCurrentObject()->GetCurrentSubDialogue(), 1);
    EXPECT_EQ(ContentTexts(), (std::vector<std::string>{"Meteors come from the east.", "1)Back."}))
        << "a \"NONE\" portrait shows none";
    Windows->FocusedWindow = nullptr;
    // With no parameter the read throws, but the window was already focused.
    EXPECT_THROW(Send(GAME_MANAGER_SET_CURRENT_DIALOGUE_ITEMS), std::out_of_range);
    EXPECT_EQ(Windows->FocusedWindow, Dialogues->GetWindow()) << "focused before the parameter is read";
}

// A start sub-dialogue the file does not hold: one line names the file and the index,
// and nothing is filed or shown; the dialogue shown before stays.
TEST_F(DialogueManagerTest, AStartOutsideTheFileIsNamedAndNothingLoads)
{
    Send(GAME_MANAGER_DIALOGUE_LOAD, {"talk"});
    // 7 and 2 lie past the last index, 1, and -1 lies below 0.
    for (const int Start : {7, 2, -1})
    {
        SCOPED_TRACE(Start);
        // far.dlg is rewritten with the start for each round.
        Write("Data/Base/Dialogue/far.dlg", TwoBlocks("Far", "MATERIAL_DIALOGUE", Start));
        const size_t Mark = Log().size();
        Send(GAME_MANAGER_DIALOGUE_LOAD, {"far"});
        EXPECT_EQ(ManagerLinesAfter(Mark),
                  (std::vector<std::string>{"KaCGameManagerDialogue Load Dialogue number param:1",
                                            "KaCGameManagerDialogue::ERROR ../Data/Base/Dialogue/far.dlg: Start sub "
                                            "dialog " + std::to_string(Start) + " is outside its 2 sub dialogs"}));
        // The earlier dialogue stays current, with its five content widgets and working answer
        // keys.
        EXPECT_EQ(Dialogues->GetNumberObject(), 1u);
        EXPECT_EQ(Dialogues->GetCurrentObject()->GetName(), "Talk");
        EXPECT_EQ(ContentTexts().size(), 5u);
        Send(KEYBOARD_UP_1);
        EXPECT_EQ(Messages().size(), 1u) << "the answer keys still answer";
    }
    // A header declaring no sub-dialogues, so even start 0 is outside.
    Write("Data/Base/Dialogue/none.dlg", DialogueHeader("None", 0, 0));
    const size_t Mark = Log().size();
    Send(GAME_MANAGER_DIALOGUE_LOAD, {"none"});
    EXPECT_EQ(LogLinesAfter(Mark).back(),
              "KaCGameManagerDialogue::ERROR ../Data/Base/Dialogue/none.dlg: Start sub dialog 0 is outside its 0 sub "
              "dialogs");
    EXPECT_EQ(Dialogues->GetNumberObject(), 1u);
}

// An answer that moves to a sub-dialogue the file does not hold: the line names the file
// and the index once, the dialogue stays where it was and the next answers work.
TEST_F(DialogueManagerTest, AnAnswerPointingOutsideTheFileLeavesTheDialogueWhereItWas)
{
    // 99, -1, INT_MAX and 2 all fall outside indices 0 and 1 of a two-block file.
    for (const char *Index : {"99", "-1", "2147483647", "2"})
    {
        SCOPED_TRACE(Index);
        DialogueBlockText Block;
        Block.Lines[0] = "Where to?";
        Block.Answers[0].Line = "Nowhere.";
        Block.Answers[0].ActionLine = Action("GAME_MANAGER_SET_CURRENT_DIALOGUE_ITEMS", {Index});
        Block.Answers[1].Line = "Next.";
        Block.Answers[1].ActionLine = Action("GAME_MANAGER_SET_CURRENT_DIALOGUE_ITEMS", {"1"});
        DialogueBlockText Next;
        Next.Lines[0] = "Here.";
        Write("Data/Base/Dialogue/lost.dlg", DialogueFile("Lost", 0, {Block, Next}));
        // Each round loads a new copy of lost.dlg.
        Send(GAME_MANAGER_DIALOGUE_LOAD, {"lost"});
        Send(KEYBOARD_UP_1);
        const size_t Mark = Log().size();
        // The pushed set-items message is fed back to the manager, as the queue would deliver it.
        for (KaCMessage Pushed : Messages())
            Dialogues->InputMessage(&Pushed);
        // The bad index is reported exactly once, as it appeared in the file.
        EXPECT_EQ(LogLinesAfter(Mark), std::vector<std::string>{"KaCGameManagerDialogue::ERROR "
                                                                "../Data/Base/Dialogue/lost.dlg: sub dialog " +
                                                                std::string(Index) + " is outside its 2 sub dialogs"});
        EXPECT_EQ(Dialogues->GetCurrentObject()->GetCurrentSubDialogue(), 0);
        EXPECT_EQ(ContentTexts(), (std::vector<std::string>{"Where to?", "1)Nowhere.", "2)Next."}));
        // Key 2 moves to index 1, showing that the dialogue still follows answers after the error.
        Send(KEYBOARD_UP_2);
        for (KaCMessage Pushed : Messages())
            Dialogues->InputMessage(&Pushed);
        EXPECT_EQ(Dialogues->GetCurrentObject()->GetCurrentSubDialogue(), 1);
        EXPECT_EQ(ContentTexts(), std::vector<std::string>{"Here."});
    }
}

TEST_F(DialogueManagerTest, ASecondDialogueReusesTheWindowAsItWasBuilt)
{
    // The same name "Talk" but a different material, to show whether the window is rebuilt.
    Write("Data/Base/Dialogue/other.dlg", TwoBlocks("Talk", "MATERIAL_OTHER"));
    Send(GAME_MANAGER_DIALOGUE_LOAD, {"talk"});
    const Kalvadan::KaId First = Dialogues->GetWindowId();
    Send(GAME_MANAGER_DIALOGUE_LOAD, {"other"});
    EXPECT_EQ(Dialogues->GetWindowId(), First);
    EXPECT_EQ(Windows->GetNumberObject(), 1u);
    EXPECT_EQ(Dialogues->GetNumberObject(), 2u);
    EXPECT_NE(Dialogues->GetCurrentObject()->GetName(), "Talk") << "the same name is made unique";
    // The bar keeps the first dialogue's material, and the title keeps "Talk", so the window is
    // not rebuilt on this load.
    EXPECT_EQ(Dialogues->GetWindow()->WindowBar.GetMaterial(), "MATERIAL_DIALOGUE");
    EXPECT_EQ(View(Dialogues->GetWindow()->WindowBar).back().Text, "Talk");
    // The five owned objects are the bar's buttons and title; the content's widgets are not
    // counted.
    EXPECT_EQ(Dialogues->GetWindow()->GetNumberOwnedObject(), 5u) << "the bar's widgets only";
}

// The close button deletes the focused window; the manager then builds a new one.
TEST_F(DialogueManagerTest, AWindowClosedByItsButtonIsBuiltAgain)
{
    Send(GAME_MANAGER_DIALOGUE_LOAD, {"talk"});
    const Kalvadan::KaId First = Dialogues->GetWindowId();
    // The close button lies at (68, 2) in the bar, the bar at (1, 467).
    SendToWindows(MOUSE_BUTTON_0_DOWN, 1 + 68 + 10, 467 + 2 + 10);
    // Draining the queue into the window manager handles the close message that the button pushed.
    for (KaCMessage Next = SharedData->FluxMessage.Pop(); Next.GetId() != FLUX_EMPTY;
         Next = SharedData->FluxMessage.Pop())
        Windows->InputMessage(&Next);
    EXPECT_EQ(Windows->GetNumberObject(), 0u);
    EXPECT_EQ(Dialogues->GetWindow(), nullptr);
    // The answer key needs a window, so the manager builds a new one with a new id. The pushed
    // messages are cleared.
    Send(KEYBOARD_UP_2);
    Messages();
    ASSERT_NE(Dialogues->GetWindow(), nullptr);
    EXPECT_NE(Dialogues->GetWindowId(), First);
    EXPECT_EQ(ContentTexts().size(), 5u);
}

TEST_F(DialogueManagerTest, AWindowBuiltWithoutADialogueIsBlackAndUntitled)
{
    const size_t Mark = Log().size();
    // Called with no dialogue loaded.
    Dialogues->ReBuildWindow();
    ASSERT_NE(Dialogues->GetWindow(), nullptr);
    // With no dialogue there is a black background, an empty title and no content, and the log
    // ends with an error line.
    EXPECT_EQ(Dialogues->GetWindow()->WindowContent.GetMaterial(), "MATERIAL_BLACK");
    EXPECT_EQ(View(Dialogues->GetWindow()->WindowBar).back().Text, "");
    EXPECT_TRUE(Dialogues->GetWindow()->WindowContent.GetObjects().empty());
    std::vector<std::string> Lines = LogLinesAfter(Mark);
    EXPECT_EQ(Lines.back(), "ERROR current object null");
}

TEST_F(DialogueManagerTest, ResetForgetsTheDialoguesAndKeepsTheWindow)
{
    Send(GAME_MANAGER_DIALOGUE_LOAD, {"talk"});
    // Reset forgets the dialogues, but the window keeps its five content widgets.
    Send(KERNEL_RESET);
    EXPECT_EQ(Dialogues->GetCurrentObject(), nullptr);
    EXPECT_EQ(Dialogues->GetNumberObject(), 0u);
    ASSERT_NE(Dialogues->GetWindow(), nullptr);
    EXPECT_EQ(ContentTexts().size(), 5u);
    Send(KEYBOARD_UP_1);
    // With no current dialogue, answer keys and items messages push nothing and change nothing.
    Send(GAME_MANAGER_SET_CURRENT_DIALOGUE_ITEMS, {"1"});
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ContentTexts().size(), 5u);
}

TEST_F(DialogueManagerTest, MessagesThatOnlyWriteLines)
{
    const struct Case
    {
        int Id;
        std::vector<std::string> Lines;
    } Cases[] = {
        {KEYBOARD_UP_F11, {"KaCGameManagerDialogue try toclear Dialogue", "KaCGameManagerDialogue clear Dialogue"}},
        {KERNEL_QUIT, {"KaCGameManagerDialogue::ShutDown"}},
        {KERNEL_RELOAD, {}},
    };
    // The dialogue count is checked after each message to show that none of them removes it.
    Send(GAME_MANAGER_DIALOGUE_LOAD, {"talk"});
    for (const Case &c : Cases)
    {
        const size_t Mark = Log().size();
        Send(c.Id);
        // F11 writes two lines, quit writes a shutdown line, and reload writes nothing.
        EXPECT_EQ(LogLinesAfter(Mark), c.Lines) << c.Id;
        EXPECT_EQ(Dialogues->GetNumberObject(), 1u);
    }
    // None of these messages writes to the console.
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{});
}

// A file that is missing or ends early: one line names it with the reader's reason;
// nothing is filed, and the window shows what it showed.
TEST_F(DialogueManagerTest, AFileThatDoesNotReadIsNamedAndRegistersNothing)
{
    // The header declares one sub-dialogue, but no block follows it.
    Write("Data/Base/Dialogue/cut.dlg", DialogueHeader("Cut", 1, 0));
    const struct Case
    {
        const char *Name;
        const char *Line;
    } Cases[] = {
        {"absent", "KaCGameManagerDialogue::ERROR Load Dialogue absent->KaCManagerObjectPath::GetObjectFilePath:: "
                   "File not found :absent.dlg"},
        {"cut", "KaCGameManagerDialogue::ERROR Load Dialogue cut->../Data/Base/Dialogue/cut.dlg: the file ends "
                "before \"SubDiaID\""},
    };
    // The first pass runs with no dialogue loaded. The second loads talk first, to check that it
    // survives a failed load.
    for (const bool Shown : {false, true})
    {
        if (Shown)
            Send(GAME_MANAGER_DIALOGUE_LOAD, {"talk"});
        for (const Case &c : Cases)
        {
            SCOPED_TRACE(std::string(c.Name) + (Shown ? " over a dialogue" : ""));
            const size_t Mark = Log().size();
            // Read failures are logged, not thrown.
            EXPECT_NO_THROW(Send(GAME_MANAGER_DIALOGUE_LOAD, {c.Name}));
            EXPECT_EQ(ManagerLinesAfter(Mark),
                      (std::vector<std::string>{"KaCGameManagerDialogue Load Dialogue number param:1", c.Line}));
            // A failed load files no dialogue and builds no window. If one was shown, it stays.
            EXPECT_EQ(Dialogues->GetNumberObject(), Shown ? 1u : 0u);
            EXPECT_EQ(Windows->GetNumberObject(), Shown ? 1u : 0u);
            if (Shown)
            {
                EXPECT_EQ(ContentTexts().size(), 5u);
            }
        }
    }
}
}
