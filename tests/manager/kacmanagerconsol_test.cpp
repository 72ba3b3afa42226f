// The console: typed keys and the command line, commands and aliases, history,
// completion and number pick, cursor, scrolling, the slide of the panel and what its
// Draw writes, in a real OpenGL window under Xvfb, with the background through the
// real texture manager.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "manager/kacmanagerconsol.h"
#include "manager/kacmanagertable.h"
#include "manager/kacplatformfixture.h"
#include "manager/managerobject/kacmanagertexture.h"
#include "object/resource/kacresourcefixture.h"
#include "support/writtentext.h"

namespace
{
// Aliases the shared record that RecordText appends to, so the tests can clear and read it under
// this name.
std::vector<WrittenText> &Written = WrittenTexts;
// 0 writes, 1 fails with a standard exception, 2 with the console stream's exception.
int WriterFailure = 0;

// Installed as SharedData->WriteDirectOnScreen by ConsolDrawTest. It records each text the panel
// writes, or throws as WriterFailure selects, so Draw's failure handling can be driven from a
// test.
void RecordOrFail(KaCVec2D &Position, std::string Text, int Set, float Size, std::string Font, KaCVec3D Color)
{
    if (WriterFailure == 1)
        throw std::runtime_error("font failed");
    if (WriterFailure == 2)
        throw KaCExpReadFlux();
    RecordText(Position, Text, Set, Size, Font, Color);
}

// Depths of the three GL stacks. Equal depths before and after Draw show that every push was
// matched by a pop.
struct GLStacks
{
    GLint Modelview, Projection, Attributes;
    bool operator==(const GLStacks &Other) const
    {
        return Modelview == Other.Modelview && Projection == Other.Projection && Attributes == Other.Attributes;
    }
};

GLStacks ReadStacks()
{
    GLStacks Stacks = {0, 0, 0};
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &Stacks.Modelview);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &Stacks.Projection);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &Stacks.Attributes);
    return Stacks;
}

// The key press that types each character, found through the name table itself.
std::map<char, int> KeyPresses()
{
    std::map<char, int> keys;
    // Scans every id of the keyboard-down group and keeps the first one whose text is a single
    // character. Type can then press the key for any character, and a later id with the same text
    // never replaces the lowest.
    for (int id = GROUP_KEYBOARD_DOWN + 1; id < GROUP_KEYBOARD_DOWN + 10000; ++id)
    {
        const std::string text = MessageTable->KeyToText(id);
        if (text.size() == 1 && keys.count(text[0]) == 0)
            keys[text[0]] = id;
    }
    return keys;
}

class ConsolTest : public PlatformFixture
{
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        // The console reads the screen size through these pointers to the fixture's fields.
        // Changing Height and calling Fresh therefore builds a console for another screen, and
        // Init's edge of 768 equals Height.
        SharedData->RenderInfo.SetScreenWidth(&Width);
        SharedData->RenderInfo.SetScreenHeight(&Height);
        // Both globals live at namespace scope and would carry one test's texts and failure mode
        // into the next.
        Written.clear();
        WriterFailure = 0;
        Keys = KeyPresses();
        Console = std::make_unique<KaCManagerConsol>();
        Console->Init();
        ConsoleLines();
    }
    void TearDown() override
    {
        Console.reset();
        // Clears the writer so nothing drawn after this test calls RecordOrFail.
        SharedData->WriteDirectOnScreen = nullptr;
        PlatformFixture::TearDown();
    }

    // Offers a message with this id; returns its id afterwards.
    int Offer(int Id)
    {
        KaCMessage message(Id);
        // The console rewrites the message in place, setting NO_MESSAGE when it takes a key. The
        // id read back afterwards tells whether the key was swallowed.
        Console->InputMessage(&message);
        return message.GetId();
    }
    // Each call steps the display state hidden, half, full, hidden; from a fresh console one call
    // shows the half panel.
    void Show() { Offer(MANAGER_CONSOL_NEXT_SATE); }
    void Type(const std::string &Text)
    {
        for (const char c : Text)
        {
            // A character with no key fails here and ends only this helper. Each key on a shown
            // console must come back as NO_MESSAGE.
            ASSERT_EQ(Keys.count(c), 1u) << c;
            EXPECT_EQ(Offer(Keys[c]), NO_MESSAGE) << c;
        }
    }
    // Types a line and runs it; returns what it pushed.
    std::vector<KaCMessage> Run(const std::string &Line)
    {
        Type(Line);
        // Commands run on the Enter release; the Enter press is swallowed with no effect.
        // Messages() then returns what the run pushed.
        Offer(KEYBOARD_UP_ENTER);
        return Messages();
    }
    std::vector<std::string> SendLines() const
    {
        std::vector<std::string> lines;
        for (const std::string &line : LogLines())
            if (line.rfind("SEND:", 0) == 0)
                lines.push_back(line);
        return lines;
    }
    void Fresh()
    {
        // Replaces the console outright, so line, history, aliases, output and display state all
        // start over, and the screen size is read again.
        Console = std::make_unique<KaCManagerConsol>();
        Console->Init();
        ConsoleLines();
    }

    int Width = 1024;
    int Height = 768;
    std::map<char, int> Keys;
    std::unique_ptr<KaCManagerConsol> Console;
};

class ConsolDrawTest : public ConsolTest
{
protected:
    void SetUp() override
    {
        ConsolTest::SetUp();
        // Draw needs a live GL window. SDL_GetError tells why none was made.
        ASSERT_NE(ResourceWindow(), nullptr) << SDL_GetError();
        SharedData->WriteDirectOnScreen = RecordOrFail;
    }
    // The texts written by one Draw, with the GL stacks checked around it.
    std::vector<WrittenText> Draw()
    {
        Written.clear();
        const GLStacks before = ReadStacks();
        Console->Draw();
        EXPECT_TRUE(ReadStacks() == before);
        return Written;
    }
    std::vector<std::string> OutputTexts(const std::vector<WrittenText> &Texts) const
    {
        std::vector<std::string> lines;
        for (const WrittenText &text : Texts)
            if (text.X == 10.0f && text.Size == 1.0f)
                lines.push_back(text.Text);
        return lines;
    }
};
}

TEST_F(ConsolTest, InitListensAtLevelZeroWithTheSixAliases)
{
    EXPECT_EQ(Console->GetPriority(), 0);
    for (const int group : {GROUP_KERNEL, GROUP_MANAGER_CONSOL, GROUP_KEYBOARD_DOWN, GROUP_KEYBOARD_UP})
        EXPECT_TRUE(Console->HasGroup(group)) << group;
    EXPECT_FALSE(Console->HasGroup(GROUP_MOUSE));
    const std::vector<std::pair<std::string, int>> expected = {
        {"quit", KERNEL_QUIT},
        {"reset", KERNEL_RESET},
        {"reload", KERNEL_RELOAD},
        {"clear", MANAGER_CONSOL_CLEAR_CONSOL},
        {"load", MANAGER_LOAD_LOAD},
        {"next", MANAGER_LOADINGSCREEN_NEXT_FRAME},
    };
    ASSERT_EQ(Console->GetAliases().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(Console->GetAliases()[i].AliasString, expected[i].first);
        EXPECT_EQ(Console->GetAliases()[i].Message.GetId(), expected[i].second);
        EXPECT_EQ(Console->GetAliases()[i].Message.GetOrigin(), 310000);
    }
    EXPECT_EQ(Console->GetDisplayState(), 0);
    // Hidden means both edge and slide target equal the screen height. The cursor offset starts at
    // 1 even while cursor mode is off.
    EXPECT_EQ(Console->GetEdge(), 768);
    EXPECT_EQ(Console->GetSlideTarget(), 768);
    EXPECT_EQ(Console->GetCursorOffset(), 1);
    EXPECT_TRUE(LogHas("KaCManagerConsol::INIT SUCESS"));
    // A second console logs its own INIT line, and SetUp already drained the first one's.
    KaCManagerConsol other;
    other.Init();
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"KaCManagerConsol::INIT SUCESS"});
}

TEST_F(ConsolTest, SecondCreateSingletonThrows)
{
    std::unique_ptr<KaCManagerConsol> first(KaCManagerConsol::CreateSingleton());
    EXPECT_THROW(KaCManagerConsol::CreateSingleton(), KaCExpSingletonCreation);
    first.reset();
    std::unique_ptr<KaCManagerConsol> again(KaCManagerConsol::CreateSingleton());
    EXPECT_NE(again, nullptr);
}

TEST_F(ConsolTest, KernelAndConsoleMessages)
{
    struct Case
    {
        int Id;
        std::vector<std::string> Output;
        const char *LogLine;
    };
    const Case cases[] = {
        {KERNEL_QUIT, {}, "KaCManagerConsol::ShutDown"},
        {KERNEL_RESET, {"-------------------", "| ENGINE RESETED  | ", "-------------------"}, nullptr},
        {KERNEL_RELOAD, {"-------------------", "| ENGINE RELOADED | ", "-------------------"}, "RELOAD"},
        {MANAGER_CONSOL_LINE_UP, {}, nullptr},
        {MANAGER_CONSOL_HIDE_CONSOL, {}, nullptr},
    };
    for (const Case &c : cases)
    {
        Fresh();
        // Every case keeps its id, so the console never consumes these messages. Reset and reload
        // add a three-line banner, quit only logs, and none of them changes the hidden display
        // state.
        EXPECT_EQ(Offer(c.Id), c.Id);
        EXPECT_EQ(Console->GetOutputLines(), c.Output) << c.Id;
        if (c.LogLine)
        {
            EXPECT_TRUE(LogHas(c.LogLine)) << c.LogLine;
        }
        EXPECT_EQ(Console->GetDisplayState(), 0);
    }
    // Clear empties the output even right after a banner was added.
    Offer(KERNEL_RESET);
    Offer(MANAGER_CONSOL_CLEAR_CONSOL);
    EXPECT_TRUE(Console->GetOutputLines().empty());
}

TEST_F(ConsolTest, TypedKeysBuildTheLineAndAreSwallowedWhileShown)
{
    struct Case
    {
        const char *Name;
        bool Shown;
        std::vector<int> Keys;
        std::string Line;
        std::vector<int> IdsAfter;
    };
    // A shown console swallows every key press, even those with no text such as F2 and Enter, but
    // F1 and Tab keep their ids. Key releases and other groups always pass, and a hidden console
    // takes no key at all.
    const Case cases[] = {
        {"letters", true, {KEYBOARD_DOWN_q, KEYBOARD_DOWN_U, KEYBOARD_DOWN_i}, "qUi",
         {NO_MESSAGE, NO_MESSAGE, NO_MESSAGE}},
        {"marks and digits", true,
         {KEYBOARD_DOWN_SPACE, KEYBOARD_DOWN__, KEYBOARD_DOWN_2POINTS, KEYBOARD_DOWN_POINT, KEYBOARD_DOWN_EQUAL,
          KEYBOARD_DOWN_7},
         " _:.=7", {NO_MESSAGE, NO_MESSAGE, NO_MESSAGE, NO_MESSAGE, NO_MESSAGE, NO_MESSAGE}},
        {"superscript two", true, {KEYBOARD_DOWN_EXP}, "\xB2", {NO_MESSAGE}},
        {"keys without text are swallowed too", true, {KEYBOARD_DOWN_F2, KEYBOARD_DOWN_ENTER}, "",
         {NO_MESSAGE, NO_MESSAGE}},
        {"F1 and Tab keep their ids", true, {KEYBOARD_DOWN_F1, KEYBOARD_DOWN_TAB},
         "", {KEYBOARD_DOWN_F1, KEYBOARD_DOWN_TAB}},
        {"key releases pass", true, {KEYBOARD_UP_ESC, KEYBOARD_UP_a}, "", {KEYBOARD_UP_ESC, KEYBOARD_UP_a}},
        {"other messages pass", true, {MOUSE_BUTTON_1_DOWN, MANAGER_OUTPUT_TOGGLE_GRID}, "",
         {MOUSE_BUTTON_1_DOWN, MANAGER_OUTPUT_TOGGLE_GRID}},
        {"hidden takes nothing", false, {KEYBOARD_DOWN_q, KEYBOARD_DOWN_F2}, "", {KEYBOARD_DOWN_q, KEYBOARD_DOWN_F2}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        Fresh();
        if (c.Shown)
            Show();
        std::vector<int> after;
        for (const int key : c.Keys)
            after.push_back(Offer(key));
        EXPECT_EQ(Console->GetCommandLine(), c.Line);
        EXPECT_EQ(after, c.IdsAfter);
    }
}

TEST_F(ConsolTest, SwallowedKeyBecomesACommonGroupMessage)
{
    Show();
    KaCMessage key(KEYBOARD_DOWN_a);
    Console->InputMessage(&key);
    EXPECT_EQ(key.GetId(), NO_MESSAGE);
    // Besides NO_MESSAGE, the message moves to GROUP_COMMON, so listeners of the keyboard groups
    // no longer match it.
    EXPECT_EQ(key.GetGroup(), GROUP_COMMON);
}

TEST_F(ConsolTest, BackspaceRemovesTheLastCharacterOnlyWhileShown)
{
    struct Case
    {
        bool Shown;
        std::string Typed;
        int Backspaces;
        std::string Line;
    };
    // Backspace acts on the release, which is passed on with its id kept. Past an empty line it
    // does nothing, so "a" with three presses stays "".
    const Case cases[] = {
        {true, "load", 1, "loa"}, {true, "ab", 2, ""}, {true, "a", 3, ""}, {true, "", 1, ""},
    };
    for (const Case &c : cases)
    {
        Fresh();
        Show();
        Type(c.Typed);
        for (int i = 0; i < c.Backspaces; ++i)
            EXPECT_EQ(Offer(KEYBOARD_UP_BACKSPACE), KEYBOARD_UP_BACKSPACE);
        EXPECT_EQ(Console->GetCommandLine(), c.Line) << c.Typed;
    }
    // Hidden, the line a shown console left stays as it is.
    Fresh();
    Show();
    Type("abc");
    // The next two steps go to full and back to hidden, leaving the typed line in place while
    // hidden.
    Show();
    Show();
    Offer(KEYBOARD_UP_BACKSPACE);
    EXPECT_EQ(Console->GetCommandLine(), "abc");
}

TEST_F(ConsolTest, CursorInsertsBeforeItsPosition)
{
    struct Case
    {
        const char *Name;
        std::vector<int> Keys; // after typing "abc" on a shown console
        std::string Line;
        bool Mode;
        int Offset;
    };
    // On "abc", the first F7 release turns cursor mode on at offset 1, so x goes in one before the
    // end: "abxc". Each further F7 adds one, up to the line length: five presses stop at 3, giving
    // "xabc". F8 takes one off, and reaching 0 turns the mode off. With the mode already off, F8
    // leaves the offset at 1 and text is appended.
    const Case cases[] = {
        {"F7 starts one before the end", {KEYBOARD_UP_F7, KEYBOARD_DOWN_x}, "abxc", true, 1},
        {"F7 again steps left", {KEYBOARD_UP_F7, KEYBOARD_UP_F7, KEYBOARD_DOWN_x}, "axbc", true, 2},
        {"stops at the start", {KEYBOARD_UP_F7, KEYBOARD_UP_F7, KEYBOARD_UP_F7, KEYBOARD_UP_F7, KEYBOARD_UP_F7,
                                KEYBOARD_DOWN_x},
         "xabc", true, 3},
        {"F8 steps right", {KEYBOARD_UP_F7, KEYBOARD_UP_F7, KEYBOARD_UP_F8, KEYBOARD_DOWN_x}, "abxc", true, 1},
        {"F8 to the end turns it off", {KEYBOARD_UP_F7, KEYBOARD_UP_F8, KEYBOARD_DOWN_x}, "abcx", false, 0},
        {"F8 with the mode off does nothing", {KEYBOARD_UP_F8, KEYBOARD_DOWN_x}, "abcx", false, 1},
        {"Backspace takes the last character anyway", {KEYBOARD_UP_F7, KEYBOARD_UP_F7, KEYBOARD_UP_BACKSPACE},
         "ab", true, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        Fresh();
        Show();
        Type("abc");
        for (const int key : c.Keys)
            Offer(key);
        EXPECT_EQ(Console->GetCommandLine(), c.Line);
        EXPECT_EQ(Console->GetCursorMode(), c.Mode);
        EXPECT_EQ(Console->GetCursorOffset(), c.Offset);
    }
}

// A cursor over an empty line refuses the text and lets the key through; F8 recovers.
TEST_F(ConsolTest, CursorPastTheStartRefusesTextUntilF8)
{
    // F7 on an empty line puts offset 1 before position 0. The insert then throws
    // std::out_of_range, the key keeps its id and the line stays empty, until F8 brings the offset
    // to 0 and ends cursor mode.
    Show();
    Offer(KEYBOARD_UP_F7);
    KaCMessage key(KEYBOARD_DOWN_a);
    EXPECT_THROW(Console->InputMessage(&key), std::out_of_range);
    EXPECT_EQ(key.GetId(), KEYBOARD_DOWN_a);
    EXPECT_EQ(Console->GetCommandLine(), "");
    Offer(KEYBOARD_UP_F8);
    EXPECT_FALSE(Console->GetCursorMode());
    Type("a");
    EXPECT_EQ(Console->GetCommandLine(), "a");
}

TEST_F(ConsolTest, ReturnRunsAnAliasOrAMessageName)
{
    struct Case
    {
        std::string Line;
        int Sent; // 0: nothing
        std::vector<std::string> Parameters;
        std::vector<std::string> Output;
        bool Logged;
    };
    // The first word is matched against aliases ignoring case (quit, QUIT, Clear), then against
    // message names exactly, so KERNEL_QUIT runs but kernel_quit does not. Later words, split on
    // single spaces, become string parameters, and a double space gives an empty one. The output
    // echoes only the first word, or "Unknow command :" before it; only alias runs write a SEND:
    // log line.
    const Case cases[] = {
        {"quit", KERNEL_QUIT, {}, {"quit"}, true},
        {"QUIT", KERNEL_QUIT, {}, {"QUIT"}, true},
        {"load", MANAGER_LOAD_LOAD, {}, {"load"}, true},
        {"load a.ent b", MANAGER_LOAD_LOAD, {"a.ent", "b"}, {"load"}, true},
        {"load  a.ent", MANAGER_LOAD_LOAD, {"", "a.ent"}, {"load"}, true},
        {"Clear", MANAGER_CONSOL_CLEAR_CONSOL, {}, {"Clear"}, true},
        {"KERNEL_QUIT", KERNEL_QUIT, {}, {"KERNEL_QUIT"}, false},
        {"MANAGER_OUTPUT_TOGGLE_GRID 1 two", MANAGER_OUTPUT_TOGGLE_GRID, {"1", "two"}, {"MANAGER_OUTPUT_TOGGLE_GRID"},
         false},
        {"kernel_quit", 0, {}, {"Unknow command :kernel_quit"}, false},
        {"nothing at all", 0, {}, {"Unknow command :nothing"}, false},
        {"", 0, {}, {"Unknow command :"}, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Line);
        Fresh();
        Show();
        const size_t sendsBefore = SendLines().size();
        const std::vector<KaCMessage> sent = Run(c.Line);
        EXPECT_EQ(Console->GetCommandLine(), "");
        EXPECT_EQ(Console->GetOutputLines(), c.Output);
        // History stores the first word, and only when a message was sent.
        const std::vector<std::string> history = c.Sent ? std::vector<std::string>{c.Output[0]}
                                                        : std::vector<std::string>{};
        EXPECT_EQ(Console->GetHistory(), history);
        EXPECT_EQ(SendLines().size(), sendsBefore + (c.Logged ? 1 : 0));
        if (c.Sent == 0)
        {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].GetId(), c.Sent);
        EXPECT_EQ(sent[0].GetOrigin(), MESSAGE_ORIGIN_CONSOLE);
        ASSERT_EQ(sent[0].GetNumberParameter(), static_cast<int>(c.Parameters.size()));
        for (size_t i = 0; i < c.Parameters.size(); ++i)
        {
            EXPECT_EQ(sent[0].GetParameterNumberAsString(static_cast<int>(i)), c.Parameters[i]);
            EXPECT_EQ(sent[0].GetParameterNumberType(static_cast<int>(i)), PARAMETER_STRING);
        }
    }
}

TEST_F(ConsolTest, SendLineShowsTheMessageAndItsParameters)
{
    Show();
    Run("load ship.ent");
    EXPECT_EQ(SendLines(),
              std::vector<std::string>{"SEND:Message:590001 Number Parameter:1 Parameter number :0 Parameter:ship.ent"});
}

// Lines have no length limit: every piece arrives whole.
TEST_F(ConsolTest, LongLinesAreCutWhole)
{
    Show();
    const std::string longWord(1000, 'x');
    std::string line = "load " + longWord;
    // One 1000-character word plus 300 short ones give 301 parameters, with the long word whole at
    // index 0.
    for (int i = 0; i < 300; ++i)
        line += " w";
    const std::vector<KaCMessage> sent = Run(line);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].GetNumberParameter(), 301);
    EXPECT_EQ(sent[0].GetParameterNumberAsString(0), longWord);
    EXPECT_EQ(sent[0].GetParameterNumberAsString(300), "w");
}

TEST_F(ConsolTest, EnterDoesNothingWhileHidden)
{
    Show();
    Type("quit");
    Show();
    Show();
    // Hidden, the Enter release passes with its id, nothing is sent and the typed line is kept.
    EXPECT_EQ(Offer(KEYBOARD_UP_ENTER), KEYBOARD_UP_ENTER);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Console->GetCommandLine(), "quit");
}

TEST_F(ConsolTest, AddAndRemoveAliases)
{
    // A name already present, compared without case, is refused with an output line, so QUIT
    // leaves quit on KERNEL_QUIT. Grid makes seven; removing LOAD matches load, and an unknown
    // name changes nothing, giving six.
    Console->AddAlias("Grid", KaCMessage(MANAGER_OUTPUT_TOGGLE_GRID, 310000));
    Console->AddAlias("QUIT", KaCMessage(KERNEL_RESET, 310000));
    EXPECT_EQ(Console->GetOutputLines(), std::vector<std::string>{"Alias already exist"});
    EXPECT_EQ(Console->GetAliases().size(), 7u);
    Console->RemoveAlias("LOAD");
    Console->RemoveAlias("nothing");
    EXPECT_EQ(Console->GetAliases().size(), 6u);

    Show();
    struct Case
    {
        std::string Line;
        int Sent;
    };
    const Case cases[] = {{"grid", MANAGER_OUTPUT_TOGGLE_GRID}, {"quit", KERNEL_QUIT}, {"load", 0}};
    for (const Case &c : cases)
    {
        const std::vector<KaCMessage> sent = Run(c.Line);
        if (c.Sent == 0)
        {
            EXPECT_TRUE(sent.empty()) << c.Line;
            EXPECT_EQ(Console->GetOutputLines().back(), "Unknow command :load");
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.Line;
        EXPECT_EQ(sent[0].GetId(), c.Sent);
        EXPECT_EQ(sent[0].GetOrigin(), MESSAGE_ORIGIN_CONSOLE);
    }
}

TEST_F(ConsolTest, HistoryStepsBackAndForward)
{
    struct Step
    {
        int Key;
        std::string Line;
        int Position;
    };
    // After "quit", "reset", "reload" were run, newest last.
    const Step steps[] = {
        {KEYBOARD_UP_F12, "", 0},        {KEYBOARD_UP_F11, "reload", 1}, {KEYBOARD_UP_F11, "reset", 2},
        {KEYBOARD_UP_F11, "quit", 3},    {KEYBOARD_UP_F11, "quit", 3},   {KEYBOARD_UP_F12, "quit", 2},
        {KEYBOARD_UP_F12, "reset", 1},   {KEYBOARD_UP_F12, "reload", 0}, {KEYBOARD_UP_F12, "reload", 0},
    };
    Show();
    for (const char *line : {"quit", "reset", "reload"})
        Run(line);
    // Recall works while hidden as well.
    Show();
    Show();
    for (const Step &s : steps)
    {
        Offer(s.Key);
        EXPECT_EQ(Console->GetCommandLine(), s.Line) << s.Position;
        EXPECT_EQ(Console->GetHistoryPosition(), s.Position);
    }
    // A new command brings the position back to the newest entry.
    Show();
    Offer(KEYBOARD_UP_F11);
    Offer(KEYBOARD_UP_F11);
    // The two F11 presses recall "reset", and Enter runs it. That entry becomes the newest, and
    // the position is back at 0.
    Offer(KEYBOARD_UP_ENTER);
    EXPECT_EQ(Console->GetHistoryPosition(), 0);
    Offer(KEYBOARD_UP_F11);
    EXPECT_EQ(Console->GetCommandLine(), "reset");
}

TEST_F(ConsolTest, TabListsTheMatchingNamesOnce)
{
    // Tab works without showing the console. An empty line lists every message name, as "i ]->
    // name" between a three-line banner and a closing rule, so the output holds four more lines
    // than names.
    Offer(KEYBOARD_DOWN_TAB);
    const std::vector<std::string> all = MessageTable->FindNames("");
    EXPECT_EQ(static_cast<int>(all.size()), MessageTable->GetMessageCount());
    EXPECT_EQ(Console->GetCompletionList(), all);
    const std::vector<std::string> &output = Console->GetOutputLines();
    ASSERT_EQ(output.size(), all.size() + 4);
    EXPECT_EQ(output[0], "--------");
    EXPECT_EQ(output[1], "| LIST | ");
    EXPECT_EQ(output[2], "--------");
    EXPECT_EQ(output[3], "0 ]-> " + all[0]);
    EXPECT_EQ(output[3 + all.size() - 1], std::to_string(all.size() - 1) + " ]-> " + all.back());
    EXPECT_EQ(output.back(), "--------");

    // A second Tab without a key between prints nothing.
    EXPECT_EQ(Offer(KEYBOARD_DOWN_TAB), KEYBOARD_DOWN_TAB);
    EXPECT_EQ(Console->GetOutputLines().size(), all.size() + 4);

    Offer(MANAGER_CONSOL_CLEAR_CONSOL);
    Show();
    // Matching ignores case, as lowercase toggle_gr finds MANAGER_OUTPUT_TOGGLE_GRID, and
    // completion leaves the typed line as it was.
    Type("toggle_gr");
    Offer(KEYBOARD_DOWN_TAB);
    const std::vector<std::string> found = MessageTable->FindNames("toggle_gr");
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(Console->GetCompletionList(), found);
    EXPECT_NE(std::find(found.begin(), found.end(), "MANAGER_OUTPUT_TOGGLE_GRID"), found.end());
    EXPECT_EQ(Console->GetOutputLines()[3], "0 ]-> " + found[0]);
    EXPECT_EQ(Console->GetCommandLine(), "toggle_gr");
}

TEST_F(ConsolTest, PadNumberPicksACompletionEntry)
{
    Show();
    Type("grid");
    Offer(KEYBOARD_DOWN_TAB);
    const std::vector<std::string> list = Console->GetCompletionList();
    ASSERT_GE(list.size(), 3u);
    Type("x"); // a typed key lets the next Tab list again
    EXPECT_FALSE(Console->GetListShown());

    // The pad digit empties the line first; main-keyboard digits never start a pick.
    EXPECT_EQ(Offer(KEYBOARD_NUMERIC_PAD_DOWN_2), NO_MESSAGE);
    EXPECT_TRUE(Console->GetPickPending());
    EXPECT_EQ(Console->GetCommandLine(), "2");
    Offer(KEYBOARD_UP_ENTER);
    EXPECT_FALSE(Console->GetPickPending());
    EXPECT_EQ(Console->GetCommandLine(), list[2]);
    EXPECT_EQ(Console->GetOutputLines().back(), "2");
    EXPECT_TRUE(Messages().empty());

    // The second Enter runs the picked name.
    Offer(KEYBOARD_UP_ENTER);
    const std::vector<KaCMessage> sent = Messages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].GetId(), MessageTable->GetId(list[2]));

    // Main-keyboard digits type plainly and start no pick.
    Type("12");
    EXPECT_FALSE(Console->GetPickPending());
    EXPECT_EQ(Console->GetCommandLine(), "12");
}

TEST_F(ConsolTest, PadDigitsAfterTheFirstAreTypedAsDigits)
{
    Show();
    // Only the first pad digit starts the pick; later ones append, so 1 then 0 reads "10".
    Offer(KEYBOARD_NUMERIC_PAD_DOWN_1);
    Offer(KEYBOARD_NUMERIC_PAD_DOWN_0);
    EXPECT_EQ(Console->GetCommandLine(), "10");
    EXPECT_TRUE(Console->GetPickPending());
}

// Not an index of the list: the number is in the output, the pick still pending.
TEST_F(ConsolTest, PickOutsideTheListFailsAndStaysPending)
{
    const struct
    {
        std::vector<int> Keys;
        std::string Line;
    } cases[] = {
        {{KEYBOARD_NUMERIC_PAD_DOWN_9}, "9"},
        {{KEYBOARD_NUMERIC_PAD_DOWN_0, KEYBOARD_DOWN_SPACE}, "0 "}, // empty list
        {{KEYBOARD_NUMERIC_PAD_DOWN_1, KEYBOARD_DOWN_9, KEYBOARD_DOWN_9, KEYBOARD_DOWN_9, KEYBOARD_DOWN_9,
          KEYBOARD_DOWN_9, KEYBOARD_DOWN_9, KEYBOARD_DOWN_9, KEYBOARD_DOWN_9, KEYBOARD_DOWN_9, KEYBOARD_DOWN_9},
         "19999999999"},
    };
    // Fresh leaves the completion list empty, so each of these is out of range. The last number is
    // also beyond an int. Enter throws std::out_of_range, echoes the line, keeps it and leaves the
    // pick pending.
    for (const auto &c : cases)
    {
        Fresh();
        Show();
        for (const int key : c.Keys)
            Offer(key);
        KaCMessage enter(KEYBOARD_UP_ENTER);
        EXPECT_THROW(Console->InputMessage(&enter), std::out_of_range) << c.Line;
        EXPECT_TRUE(Console->GetPickPending());
        EXPECT_EQ(Console->GetCommandLine(), c.Line);
        EXPECT_EQ(Console->GetOutputLines().back(), c.Line);
        EXPECT_TRUE(Messages().empty());
    }
}

TEST_F(ConsolTest, ScrollingStaysBetweenTheNewestAndTheOldestLine)
{
    struct Case
    {
        int Lines;
        std::vector<int> Keys;
        int Offset;
    };
    // F9 and PageUp each scroll up one line, and F10 and PageDown down one. The offset stays in 0
    // to lines minus 1: five lines and six F9 presses give 4, one line gives 0, and F9 twice then
    // F10 gives 1.
    const Case cases[] = {
        {0, {KEYBOARD_DOWN_PAGEUP}, 0},
        {1, {KEYBOARD_UP_F9, KEYBOARD_UP_F9}, 0},
        {5, {KEYBOARD_UP_F9, KEYBOARD_DOWN_PAGEUP}, 2},
        {5, {KEYBOARD_UP_F9, KEYBOARD_UP_F9, KEYBOARD_UP_F9, KEYBOARD_UP_F9, KEYBOARD_UP_F9, KEYBOARD_UP_F9}, 4},
        {5, {KEYBOARD_UP_F10}, 0},
        {5, {KEYBOARD_DOWN_PAGEDOWN}, 0},
        {5, {KEYBOARD_UP_F9, KEYBOARD_UP_F9, KEYBOARD_UP_F10}, 1},
    };
    for (const Case &c : cases)
    {
        Fresh();
        for (int i = 0; i < c.Lines; ++i)
            Console->AddAlias("quit", KaCMessage()); // each adds one output line
        for (const int key : c.Keys)
            Offer(key);
        EXPECT_EQ(Console->GetScrollOffset(), c.Offset) << c.Lines << " lines";
    }
    Offer(MANAGER_CONSOL_CLEAR_CONSOL);
    EXPECT_EQ(Console->GetScrollOffset(), 0);
}

TEST_F(ConsolTest, EachPageKeyWritesItsLogLine)
{
    Offer(KEYBOARD_DOWN_PAGEUP);
    Offer(KEYBOARD_DOWN_PAGEUP);
    Offer(KEYBOARD_DOWN_PAGEDOWN);
    std::vector<std::string> pages;
    for (const std::string &line : LogLines())
        if (line.rfind("PAGE", 0) == 0)
            pages.push_back(line);
    // Each page key logs its own line, in the order pressed.
    EXPECT_EQ(pages, (std::vector<std::string>{"PAGE UP", "PAGE UP", "PAGE DOWN"}));
}

TEST_F(ConsolTest, NextStateWalksHiddenHalfFullHidden)
{
    struct Step
    {
        int State, Target;
    };
    // Targets are half the height, 0 and the full height for states 1, 2 and 0. Changing state
    // alone never moves the edge; only Draw does.
    const Step steps[] = {{1, 384}, {2, 0}, {0, 768}, {1, 384}};
    for (const Step &s : steps)
    {
        Show();
        EXPECT_EQ(Console->GetDisplayState(), s.State);
        EXPECT_EQ(Console->GetSlideTarget(), s.Target);
        EXPECT_EQ(Console->GetEdge(), 768);
    }
}

// The edge moves (start - target) / 50 a frame, may pass the target by less than one
// step, and lands on it the frame after.
TEST_F(ConsolDrawTest, PanelSlidesInStepsAndLandsOnItsTarget)
{
    struct Case
    {
        int Height;
        int Draws; // after one more state step
        int Edge;
    };
    // Each step truncates to an int. Hidden to half: (768 - 384) / 50 is 7, so 761 after one draw
    // and 390 after 53 more. Then 383 passes the target by one and the next draw lands on 384.
    // Half to full steps 7 from 384: 377, then -1, then 0. Full to hidden steps 15 from 0: 15,
    // 780, 768.
    const Case cases[] = {
        {768, 1, 761}, {768, 53, 390}, {768, 1, 383}, {768, 1, 384}, {768, 10, 384}, // hidden to half
        {768, 1, 377}, {768, 54, -1},  {768, 1, 0},                                   // half to full
        {768, 1, 15},  {768, 51, 780}, {768, 1, 768},                                 // full to hidden
    };
    // These bounds split the rows into the three state changes: rows 0 to 4, 5 to 7 and 8 to 10.
    const int stateSteps[] = {0, 5, 8, 11};
    int row = 0;
    for (int state = 0; state < 3; ++state)
    {
        Show();
        for (; row < stateSteps[state + 1]; ++row)
        {
            for (int i = 0; i < cases[row].Draws; ++i)
                Draw();
            EXPECT_EQ(Console->GetEdge(), cases[row].Edge) << "row " << row;
        }
    }
    // Hidden at rest: nothing is drawn.
    EXPECT_TRUE(Draw().empty());
}

TEST_F(ConsolDrawTest, ShortScreenSlidesByZeroUntilTheNextState)
{
    // With a 90-pixel screen, (90 - 45) / 50 truncates to 0, so a hundred draws leave the edge at
    // 90. The following states leave it there after a draw too.
    Height = 90;
    Fresh();
    Show();
    for (int i = 0; i < 100; ++i)
        Draw();
    EXPECT_EQ(Console->GetEdge(), 90);
    Show();
    Draw();
    EXPECT_EQ(Console->GetEdge(), 90);
    Show();
    Draw();
    EXPECT_EQ(Console->GetEdge(), 90);
}

TEST_F(ConsolDrawTest, DrawTakesTheConsoleStreamInEveryState)
{
    SharedData->FluxConsol << std::string("first");
    SharedData->FluxConsol.Endl();
    SharedData->FluxConsol << std::string("unfinished");
    // Even hidden, Draw moves each finished line of FluxConsol into the output while writing
    // nothing. Text with no Endl yet stays in the stream.
    EXPECT_TRUE(Draw().empty());
    EXPECT_EQ(Console->GetOutputLines(), std::vector<std::string>{"first"});
    SharedData->FluxConsol.Endl();
}

TEST_F(ConsolDrawTest, PanelWritesBannerLinesCommandLineAndCursor)
{
    Console->AddAlias("quit", KaCMessage());
    Console->AddAlias("quit", KaCMessage());
    Show();
    Type("ab");
    Offer(KEYBOARD_UP_F7);
    const std::vector<WrittenText> texts = Draw();
    // One draw after showing moves the edge to 761, as in the slide trace. Every text below is
    // placed relative to it.
    const int edge = 761;
    ASSERT_EQ(Console->GetEdge(), edge);
    struct Expected
    {
        float X, Y;
        std::string Text;
        float Size, Red, Green, Blue;
    };
    const Expected expected[] = {
        {864, edge + 45, "Kalvadan Engine ", 1.0f, 0.4f, 0.4f, 1.0f},
        {864, edge + 30, "Beta 0.5", 1.0f, 0.4f, 0.4f, 1.0f},
        {864, edge + 15, "Qarn Software", 1.0f, 0.4f, 0.4f, 1.0f},
        {10, edge + 20, "Alias already exist", 1.0f, 1, 1, 1},
        {10, edge + 32, "Alias already exist", 1.0f, 1, 1, 1},
        {10, edge + 5, "]ab", 1.3f, 0.7f, 0.2f, 0.0f},
        {22.5f + 13, edge + 2, "_", 1.3f, 1, 1, 1},
    };
    ASSERT_EQ(texts.size(), sizeof(expected) / sizeof(expected[0]));
    for (size_t i = 0; i < texts.size(); ++i)
    {
        SCOPED_TRACE(expected[i].Text);
        EXPECT_EQ(texts[i].X, expected[i].X);
        EXPECT_EQ(texts[i].Y, expected[i].Y);
        EXPECT_EQ(texts[i].Text, expected[i].Text);
        EXPECT_EQ(texts[i].Set, 0);
        EXPECT_EQ(texts[i].Font, "font");
        EXPECT_EQ(texts[i].Size, expected[i].Size);
        EXPECT_EQ(texts[i].Red, expected[i].Red);
        EXPECT_EQ(texts[i].Green, expected[i].Green);
        EXPECT_EQ(texts[i].Blue, expected[i].Blue);
    }
    // A pending pick shows the line in blue.
    Offer(KEYBOARD_UP_F8);
    Offer(KEYBOARD_NUMERIC_PAD_DOWN_0);
    const std::vector<WrittenText> picking = Draw();
    ASSERT_EQ(picking.size(), 6u);
    EXPECT_EQ(picking[5].Text, "]0");
    EXPECT_EQ(picking[5].Blue, 0.7f);
}

TEST_F(ConsolDrawTest, OutputLinesStopAtSixtyTwoAndAtTheOldest)
{
    for (int i = 0; i < 100; ++i)
    {
        SharedData->FluxConsol << std::string("line ") << i;
        SharedData->FluxConsol.Endl();
    }
    Show();
    struct Case
    {
        int ScrollUps;
        size_t Count;
        std::string Newest, Oldest;
    };
    const Case cases[] = {
        {0, 62, "line 99", "line 38"},
        {10, 62, "line 89", "line 28"},
        {60, 40, "line 39", "line 0"},
        {200, 1, "line 0", "line 0"}, // the offset stops at the oldest line
    };
    for (const Case &c : cases)
    {
        // The offset persists between Draw calls, so each case starts again from the newest line.
        while (Console->GetScrollOffset() > 0)
            Console->ScrollDown();
        for (int i = 0; i < c.ScrollUps; ++i)
            Console->ScrollUp();
        const std::vector<std::string> lines = OutputTexts(Draw());
        ASSERT_EQ(lines.size(), c.Count) << c.ScrollUps;
        EXPECT_EQ(lines.front(), c.Newest);
        EXPECT_EQ(lines.back(), c.Oldest);
    }
}

TEST_F(ConsolDrawTest, WithoutTheFontWriterThePanelStillDraws)
{
    // With no writer set, Draw skips the texts, but the panel still draws without a GL error.
    SharedData->WriteDirectOnScreen = nullptr;
    Show();
    Draw();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Every failure leaves as KaCExpDraw, the console stream's with its own text, and no
// matrix or attribute stays pushed.
TEST_F(ConsolDrawTest, FailuresBecomeDrawFailuresAndLeaveNothingPushed)
{
    struct Case
    {
        int Failure;
        std::string Text;
    };
    // A standard exception becomes KaCExpDraw with empty text. KaCExpReadFlux passes its own text.
    // In both cases the stacks end at their old depths.
    const Case cases[] = {{1, ""}, {2, "Error reading consol flux"}};
    Show();
    for (const Case &c : cases)
    {
        WriterFailure = c.Failure;
        const GLStacks before = ReadStacks();
        try
        {
            Console->Draw();
            ADD_FAILURE() << "no failure";
        }
        catch (const KaCExpDraw &failure)
        {
            EXPECT_EQ(failure.Text, c.Text);
        }
        EXPECT_TRUE(ReadStacks() == before);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // Draw's failure path also writes its own signature to the call-stack log.
    EXPECT_NE(Folder.Read("bin/callstack.log").find("void KaCManagerConsol::Draw(void)"), std::string::npos);
}

// The panel's background is the texture "back2" bound through the texture manager:
// half screen shows it above the edge and leaves the scene below.
class ConsolBackgroundTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        AddTexturePath("../Data/Base/Texture/");
        // Two 2x2 textures in the texture path, one for the missing-texture case and back2 in red.
        // Their colours let the pixel checks below tell them apart.
        WriteTga("Data/Base/Texture/errortexturenotfound.tga", 2, 2, 3, StripedRows(2, 2, {{255, 0, 255}}));
        WriteTga("Data/Base/Texture/back2.tga", 2, 2, 3, StripedRows(2, 2, {{255, 0, 0}}));
        Textures = KaCManagerTexture::CreateSingleton();
        // The texture manager is in its slot and initialised before the console is made.
        ManagerTable[MANAGER_TEXTURE] = Textures;
        Textures->Init();
        Console = std::make_unique<KaCManagerConsol>();
        Console->Init();
        ConsoleLines();
    }
    void TearDown() override
    {
        Console.reset();
        delete Textures;
        ResourceFixture::TearDown();
    }

    KaCManagerTexture *Textures = nullptr;
    std::unique_ptr<KaCManagerConsol> Console;
};

TEST_F(ConsolBackgroundTest, HalfScreenPanelShowsItsTextureAboveTheEdge)
{
    KaCMessage next(MANAGER_CONSOL_NEXT_SATE);
    Console->InputMessage(&next);
    for (int i = 0; i < 100; ++i)
        Console->Draw();
    // A hundred draws settle the half panel on its target of half the height.
    ASSERT_EQ(Console->GetEdge(), Height / 2);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const GLStacks before = ReadStacks();
    Console->Draw();
    EXPECT_TRUE(ReadStacks() == before);
    // After a clear, one draw paints the panel's region red from back2. The quarter-height pixel
    // keeps the cleared black, and texturing is switched off again afterwards.
    EXPECT_EQ(ScreenPixel(Width / 2, Height * 3 / 4), (RGB{255, 0, 0}));
    EXPECT_EQ(ScreenPixel(Width / 2, Height / 4), (RGB{0, 0, 0}));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
