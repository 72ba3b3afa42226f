/*
 * Tests KaCFileIn, which reads one tagged value a line, "<Key>value<#Key>", taking the next line
 * on each read. Reads answer false at the end of the file or with no file open and leave their
 * destination as it was; a line without the key raises KaCExpStringNotFound, is logged, and is
 * still used up. Each test runs in a temporary folder with the engine globals in place, so
 * messages go to Kernel.log through SharedData and can be read back. The Destinations table lets
 * one loop try every typed read and then check that nothing was written.
 */
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/kacexception.h"
#include "common/kacfilein.h"
#include "common/kacmessage.h"
#include "common/kacmessagetable.h"
#include "common/kacshareddata.h"
#include "math/kacanimatedvalue.h"
#include "math/kacvec2d.h"
#include "math/kacvec3d.h"
#include "math/kacvec4d.h"
#include "support/tempdir.h"
#include "support/enginetree.h"

namespace
{
class KaCFileInTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests rely on SharedData and its Log, which they flush and read back as Kernel.log.
        UseEngineGlobals();
    }
    void TearDown() override { SharedData->Log.close(); }

    std::vector<std::string> LogLines() const
    {
        std::ifstream in("Kernel.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    TempDir Dir;
};

// Every typed read on its own destination, so that a table can walk them all.
struct Destinations
{
    // Each field starts at a value no read here would leave, so any write by a failed read makes
    // operator== false.
    bool Bool = true;
    int Int = 42;
    float Float = 4.5f;
    std::string String = "unchanged";
    KaCMessage Message;
    KaCVec4D Vec4 = KaCVec4D(9, 9, 9, 9);
    KaCVec3D Vec3 = KaCVec3D(9, 9, 9);
    KaCVec2D Vec2 = KaCVec2D(9, 9);
    KaCAnimatedValue Animated;

    Destinations()
    {
        // Origin 1005 and one parameter mark the message as already filled; a failed ReadMessage
        // must keep both.
        Message.SetOrigin(1005);
        Message.AddParameter("kept");
        Animated.Current = 3.0f;
        Animated.LastTime = 77;
    }
    bool operator==(const Destinations &o) const
    {
        // The message is compared by id, group, origin and parameter count, not by parameter text,
        // which is why a test checks the kept parameter's text on its own.
        return Bool == o.Bool && Int == o.Int && Float == o.Float && String == o.String &&
               Message.GetId() == o.Message.GetId() && Message.GetGroup() == o.Message.GetGroup() &&
               Message.GetOrigin() == o.Message.GetOrigin() &&
               Message.GetNumberParameter() == o.Message.GetNumberParameter() && Vec4 == o.Vec4 &&
               Vec3 == o.Vec3 && Vec2 == o.Vec2 && Animated.Current == o.Animated.Current &&
               Animated.LastTime == o.Animated.LastTime && Animated.Init == o.Animated.Init;
    }
};

struct ReadKind
{
    const char *Name;
    std::function<bool(KaCFileIn &, Destinations &)> Read;
};

const std::vector<ReadKind> &AllReads()
{
    // Every read uses the key K, so one line serves them all.
    static const std::vector<ReadKind> reads = {
        {"bool", [](KaCFileIn &f, Destinations &d) { return f.ReadBool("K", &d.Bool); }},
        {"int", [](KaCFileIn &f, Destinations &d) { return f.ReadInt("K", &d.Int); }},
        {"float", [](KaCFileIn &f, Destinations &d) { return f.ReadFloat("K", &d.Float); }},
        {"string", [](KaCFileIn &f, Destinations &d) { return f.ReadString("K", &d.String); }},
        {"message", [](KaCFileIn &f, Destinations &d) { return f.ReadMessage("K", &d.Message); }},
        {"vec4", [](KaCFileIn &f, Destinations &d) { return f.ReadVec4D("K", &d.Vec4); }},
        {"vec3", [](KaCFileIn &f, Destinations &d) { return f.ReadVec3D("K", &d.Vec3); }},
        {"vec2", [](KaCFileIn &f, Destinations &d) { return f.ReadVec2D("K", &d.Vec2); }},
        {"animated", [](KaCFileIn &f, Destinations &d) { return f.ReadAnimatedValue("K", &d.Animated); }},
    };
    return reads;
}

TEST_F(KaCFileInTest, ReadsLinesInOrderAndStopsAtTheEnd)
{
    // The last line is read whether or not it ends with a newline.
    for (const char *ending : {"", "\n"})
    {
        Dir.Write("ab.cfg", std::string("<A>1<#A>\n<B>2<#B>") + ending);
        KaCFileIn file("ab.cfg");
        int a = 0, b = 0, third = 99;
        EXPECT_TRUE(file.ReadInt("A", &a));
        EXPECT_TRUE(file.ReadInt("B", &b));
        EXPECT_FALSE(file.ReadInt("C", &third));
        // A second read past the end must also fail and leave third at 99.
        EXPECT_FALSE(file.ReadInt("C", &third));
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 2);
        EXPECT_EQ(third, 99);
    }
}

TEST_F(KaCFileInTest, EveryReadAtTheEndReturnsFalseAndChangesNothing)
{
    Dir.Write("empty.cfg", "");
    Dir.Write("one.cfg", "<X>1<#X>\n");
    for (const ReadKind &kind : AllReads())
    {
        Destinations d;
        KaCFileIn empty("empty.cfg");
        EXPECT_FALSE(kind.Read(empty, d)) << kind.Name;

        KaCFileIn one("one.cfg");
        int skip = 0;
        ASSERT_TRUE(one.ReadInt("X", &skip));
        EXPECT_FALSE(kind.Read(one, d)) << kind.Name;

        // A reader made with no file also answers false.
        KaCFileIn none;
        EXPECT_FALSE(kind.Read(none, d)) << kind.Name;
        // One check after the three reads covers each of them, since all share d.
        EXPECT_TRUE(d == Destinations()) << kind.Name;
    }
}

TEST_F(KaCFileInTest, ScalarValuesConvertAsTheTextFormsSay)
{
    struct Case
    {
        const char *Line;
        const char *String;
        int Int;
        float Float;
        bool Bool;
    };
    // The value is the text between the first <K> and the first <#K>, whatever stands around them.
    // In these cases the integer read takes leading digits after blanks ("12abc" 12, "1.5" 1), the
    // float read takes an exponent but not a comma ("2e3" 2000, "1,5" 1), and a bool is true only
    // where the integer is above 0 ("-1" and "true" are false). A trailing carriage return is
    // ignored.
    const Case cases[] = {
        {"<K>Red Ship<#K>", "Red Ship", 0, 0.0f, false},
        {"<K><#K>", "", 0, 0.0f, false},
        {"some words <K>5<#K> and more", "5", 5, 5.0f, true},
        {"<K>1<#K><K>2<#K>", "1", 1, 1.0f, true},
        {"<K>7<#K>", "7", 7, 7.0f, true},
        {"<K>-1<#K>", "-1", -1, -1.0f, false},
        {"<K>true<#K>", "true", 0, 0.0f, false},
        {"<K>12abc<#K>", "12abc", 12, 12.0f, true},
        {"<K> 7<#K>", " 7", 7, 7.0f, true},
        {"<K>1.5<#K>", "1.5", 1, 1.5f, true},
        {"<K>2e3<#K>", "2e3", 2, 2000.0f, true},
        {"<K>1,5<#K>", "1,5", 1, 1.0f, true},
        {"<K>3<#K>\r", "3", 3, 3.0f, true},
    };
    for (const Case &c : cases)
    {
        const std::string line = std::string(c.Line) + "\n";
        // Each of the four reads uses up a line, so the line is written four times.
        Dir.Write("k.cfg", line + line + line + line);
        KaCFileIn file("k.cfg");
        std::string text;
        int i = -5;
        float f = -5.0f;
        // b starts opposite to the expected value, so a read that left it untouched fails.
        bool b = !c.Bool;
        ASSERT_TRUE(file.ReadString("K", &text));
        ASSERT_TRUE(file.ReadInt("K", &i));
        ASSERT_TRUE(file.ReadFloat("K", &f));
        ASSERT_TRUE(file.ReadBool("K", &b));
        EXPECT_EQ(text, c.String) << c.Line;
        EXPECT_EQ(i, c.Int) << c.Line;
        EXPECT_FLOAT_EQ(f, c.Float) << c.Line;
        EXPECT_EQ(b, c.Bool) << c.Line;
    }
}

TEST_F(KaCFileInTest, MalformedLinesRaiseAndLeaveTheDestination)
{
    // Empty and carriage-return-only lines, a missing or wrong key, a lowercase key, and closing
    // tags missing, mismatched or before the opening tag all count as malformed.
    const char *const lines[] = {
        "",
        "\r",
        "no tag at all",
        "<B>2<#B>",
        "<k>2<#k>",
        "<K>2",
        "<K>2<#B>",
        "<#K>2<K>",
        "<K",
        "<",
    };
    for (const ReadKind &kind : AllReads())
        for (const char *line : lines)
        {
            // The line after the bad one shows that a failed read used up only its own line.
            Dir.Write("bad.cfg", std::string(line) + "\n<Next>1<#Next>\n");
            KaCFileIn file("bad.cfg");
            Destinations d;
            EXPECT_THROW(kind.Read(file, d), KaCExpStringNotFound) << kind.Name << " on '" << line << "'";
            EXPECT_TRUE(d == Destinations()) << kind.Name << " on '" << line << "'";
            // The failed read consumed its line and nothing more.
            int next = 0;
            EXPECT_TRUE(file.ReadInt("Next", &next));
            EXPECT_EQ(next, 1);
        }
}

TEST_F(KaCFileInTest, NestedValuesMissingAnInnerTagRaise)
{
    struct Case
    {
        const char *Kind;
        const char *Line;
    };
    // The vec4 line lacks W, the vec3 line Z, the vec2 line Y and the animated line everything
    // after Min; the messages lack the id, the count, the second of two parameters, or the
    // 2147483647 parameters the count promises.
    const Case cases[] = {
        {"vec4", "<K><X>1<#X><Y>2<#Y><Z>3<#Z><#K>"},
        {"vec3", "<K><X>1<#X><Y>2<#Y><Z>3<#K>"},
        {"vec2", "<K><X>1<#X><#K>"},
        {"message", "<K><Number Param>0<#Number Param><#K>"},
        {"message", "<K><IDMessage>KERNEL_QUIT<#IDMessage><#K>"},
        {"message", "<K><IDMessage>KERNEL_QUIT<#IDMessage><Number Param>2<#Number Param><Param:0>a<#Param:0><#K>"},
        {"message", "<K><IDMessage>KERNEL_QUIT<#IDMessage><Number Param>2147483647<#Number Param><#K>"},
        // The file ends in the middle of the message.
        {"message", "<K><IDMessage>KERNEL_QUIT<#IDMessage><Number Param>1<#Number Param><Param:0>a<#Pa"},
        {"animated", "<K><Init>1<#Init><Max>2<#Max><Min>0<#Min><#K>"},
    };
    for (const Case &c : cases)
    {
        const ReadKind *kind = nullptr;
        for (const ReadKind &k : AllReads())
            if (std::string(k.Name) == c.Kind)
                kind = &k;
        ASSERT_NE(kind, nullptr);
        Dir.Write("bad.cfg", c.Line);
        KaCFileIn file("bad.cfg");
        Destinations d;
        EXPECT_THROW(kind->Read(file, d), KaCExpStringNotFound) << c.Line;
        EXPECT_TRUE(d == Destinations()) << c.Line;
        // Message equality ignores parameter text, so the kept parameter is checked here.
        EXPECT_EQ(d.Message.GetParameterNumberAsString(0), "kept");
        // The bad line was the file's only one and has been used up, so the next read is at the
        // end.
        EXPECT_FALSE(kind->Read(file, d)) << c.Line;
    }
}

TEST_F(KaCFileInTest, CarriageReturnsAreIgnored)
{
    Dir.Write("crlf.cfg", "<A>1<#A>\r\n<Name>Red Ship<#Name>\r\n<P><X>1<#X><Y>2<#Y><Z>3<#Z><#P>\r\n");
    KaCFileIn file("crlf.cfg");
    int a = 0;
    std::string name;
    KaCVec3D p;
    EXPECT_TRUE(file.ReadInt("A", &a));
    EXPECT_TRUE(file.ReadString("Name", &name));
    EXPECT_TRUE(file.ReadVec3D("P", &p));
    // After three lines ending in carriage return and newline the reader is at the end.
    EXPECT_FALSE(file.ReadInt("A", &a));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(name, "Red Ship");
    EXPECT_EQ(p, KaCVec3D(1, 2, 3));
}

TEST_F(KaCFileInTest, LongLinesAreReadWhole)
{
    // A value of 100000 characters, a message of 150 parameters and 600 blanks before inner tags
    // must all come back whole.
    const std::string longText(100000, 'a');
    std::string message = "<M><IDMessage>KERNEL_QUIT<#IDMessage><Number Param>150<#Number Param>";
    for (int i = 0; i < 150; ++i)
        message += "<Param:" + std::to_string(i) + ">p" + std::to_string(i) + "<#Param:" + std::to_string(i) + ">";
    message += "<#M>";
    Dir.Write("long.cfg", "<S>" + longText + "<#S>\n" + message + "\n<V>" + std::string(600, ' ') +
                              "<X>1<#X><Y>2<#Y><#V>\n");
    KaCFileIn file("long.cfg");
    std::string text;
    KaCMessage m;
    m.Reset();
    KaCVec2D v;
    EXPECT_TRUE(file.ReadString("S", &text));
    EXPECT_TRUE(file.ReadMessage("M", &m));
    EXPECT_TRUE(file.ReadVec2D("V", &v));
    EXPECT_EQ(text, longText);
    ASSERT_EQ(m.GetNumberParameter(), 150);
    EXPECT_EQ(m.GetParameterNumberAsString(149), "p149");
    EXPECT_EQ(v, KaCVec2D(1, 2));
}

TEST_F(KaCFileInTest, ReadsTheStartUpScriptExample)
{
    Dir.Write("Autoexec.cfg",
              "<GameEngine>1<#GameEngine>\n"
              "<Action><IDMessage>MANAGER_LOAD_LOAD<#IDMessage><Number Param>1<#Number Param>"
              "<Param:0>ship.ent<#Param:0><#Action>\n"
              "<Action><IDMessage>MANAGER_CONSOL_SHOW_HALF_CONSOL<#IDMessage><Number Param>0<#Number Param><#Action>");
    KaCFileIn file("Autoexec.cfg");
    bool game = false;
    EXPECT_TRUE(file.ReadBool("GameEngine", &game));
    EXPECT_TRUE(game);

    KaCMessage message;
    // The origin set before the read survives it.
    message.SetOrigin(1005);
    ASSERT_TRUE(file.ReadMessage("Action", &message));
    EXPECT_EQ(message.GetId(), 590001);
    EXPECT_EQ(message.GetGroup(), 590000);
    EXPECT_EQ(message.GetOrigin(), 1005);
    ASSERT_EQ(message.GetNumberParameter(), 1);
    EXPECT_EQ(message.GetParameterNumberAsString(0), "ship.ent");
    EXPECT_EQ(message.GetParameterNumberType(0), PARAMETER_STRING);

    // Reset comes first, because parameters already held stay in front of the ones read.
    message.Reset();
    ASSERT_TRUE(file.ReadMessage("Action", &message));
    EXPECT_EQ(message.GetId(), 310003);
    EXPECT_EQ(message.GetGroup(), 310000);
    EXPECT_EQ(message.GetNumberParameter(), 0);

    // At the end the read fails and the message keeps what the last successful read put in.
    EXPECT_FALSE(file.ReadMessage("Action", &message));
    EXPECT_EQ(message.GetId(), 310003);
}

TEST_F(KaCFileInTest, MessageNamesAndCounts)
{
    struct Case
    {
        const char *Value;
        int Id;
        int Group;
        std::vector<std::string> Parameters;
    };
    // An id name with blanks round it or in lowercase is not found, so id and group become 0 while
    // the parameters are still read. Parameters are placed by their number, not their order in the
    // value, and a negative count reads none.
    const Case cases[] = {
        {"<IDMessage>KERNEL_QUIT<#IDMessage><Number Param>0<#Number Param>", KERNEL_QUIT, 300000, {}},
        // The group written in the file is not looked at.
        {"<IDGroup>5<#IDGroup><IDMessage>KERNEL_QUIT<#IDMessage><Number Param>0<#Number Param>", KERNEL_QUIT,
         300000, {}},
        {"<IDMessage> KERNEL_QUIT <#IDMessage><Number Param>1<#Number Param><Param:0>x<#Param:0>", 0, 0, {"x"}},
        {"<IDMessage>kernel_quit<#IDMessage><Number Param>0<#Number Param>", 0, 0, {}},
        {"<IDMessage>NO_SUCH<#IDMessage><Number Param>2<#Number Param><Param:1>b<#Param:1><Param:0>a<#Param:0>",
         0, 0, {"a", "b"}},
        {"<IDMessage>KERNEL_QUIT<#IDMessage><Number Param>-3<#Number Param><Param:0>a<#Param:0>", KERNEL_QUIT,
         300000, {}},
    };
    for (const Case &c : cases)
    {
        Dir.Write("m.cfg", std::string("<M>") + c.Value + "<#M>\n");
        KaCFileIn file("m.cfg");
        // The message starts with an id, which the read replaces, and an int parameter 7, which it
        // keeps.
        KaCMessage message(MANAGER_LOAD_LOAD);
        message.AddParameter(7);
        ASSERT_TRUE(file.ReadMessage("M", &message)) << c.Value;
        EXPECT_EQ(message.GetId(), c.Id) << c.Value;
        EXPECT_EQ(message.GetGroup(), c.Group) << c.Value;
        // Parameters already held stay in front of the ones read.
        ASSERT_EQ(message.GetNumberParameter(), 1 + static_cast<int>(c.Parameters.size())) << c.Value;
        EXPECT_EQ(message.GetParameterNumberAsString(0), "7");
        EXPECT_EQ(message.GetParameterNumberType(0), PARAMETER_INT);
        for (size_t i = 0; i < c.Parameters.size(); ++i)
        {
            EXPECT_EQ(message.GetParameterNumberAsString(1 + i), c.Parameters[i]) << c.Value;
            EXPECT_EQ(message.GetParameterNumberType(1 + i), PARAMETER_STRING) << c.Value;
        }
    }
}

TEST_F(KaCFileInTest, VectorsReadTheirInnerTagsInAnyOrder)
{
    Dir.Write("v.cfg",
              "<P><X>1.5<#X><Y>0<#Y><Z>-2<#Z><#P>\n"
              "<P><Z>-2<#Z><X>1.5<#X><Y>0<#Y><#P>\n"
              "<Q><W>4<#W><X>1<#X><Y>2<#Y><Z>3<#Z><#Q>\n"
              "<R><Y>-0.25<#Y><X>8<#X><#R>\n");
    KaCFileIn file("v.cfg");
    KaCVec3D first, second;
    KaCVec4D q;
    KaCVec2D r;
    EXPECT_TRUE(file.ReadVec3D("P", &first));
    EXPECT_TRUE(file.ReadVec3D("P", &second));
    EXPECT_TRUE(file.ReadVec4D("Q", &q));
    EXPECT_TRUE(file.ReadVec2D("R", &r));
    EXPECT_EQ(first, KaCVec3D(1.5f, 0.0f, -2.0f));
    EXPECT_EQ(second, first);
    // W comes first in the Q line yet lands as the fourth component.
    EXPECT_EQ(q, KaCVec4D(1, 2, 3, 4));
    EXPECT_EQ(r, KaCVec2D(8.0f, -0.25f));
}

TEST_F(KaCFileInTest, AnimatedValueFillsEveryMember)
{
    Dir.Write("a.cfg",
              "<Size><Init>2<#Init><Max>5.5<#Max><Min>-1<#Min><Constant>0<#Constant><Random>0<#Random>"
              "<Progress>1<#Progress><Progress Value>0.25<#Progress Value><Progress Time>1.9<#Progress Time>"
              "<Restart on Max>0<#Restart on Max><Restart on Min>7<#Restart on Min><#Size>\n");
    KaCFileIn file("a.cfg");
    KaCAnimatedValue value;
    value.Current = 9.0f;
    value.LastTime = 123;
    // The read sets Current to Init and LastTime to 0 whatever they held; Progress Time 1.9 is
    // kept as 1, and Restart on Min 7 reads as true.
    ASSERT_TRUE(file.ReadAnimatedValue("Size", &value));
    EXPECT_FLOAT_EQ(value.Init, 2.0f);
    EXPECT_FLOAT_EQ(value.Current, 2.0f);
    EXPECT_FLOAT_EQ(value.Max, 5.5f);
    EXPECT_FLOAT_EQ(value.Min, -1.0f);
    EXPECT_FALSE(value.Constant);
    EXPECT_FALSE(value.Random);
    EXPECT_TRUE(value.Progress);
    EXPECT_FLOAT_EQ(value.ProgressValue, 0.25f);
    EXPECT_EQ(value.ProgressTime, 1);
    EXPECT_EQ(value.LastTime, 0u);
    EXPECT_FALSE(value.RestartOnMax);
    EXPECT_TRUE(value.RestartOnMin);
}

TEST_F(KaCFileInTest, MissingFileLogsAndRaises)
{
    Dir.Write("held.cfg", "<A>1<#A>\n<A>2<#A>\n");
    try
    {
        KaCFileIn file("nowhere.cfg");
        ADD_FAILURE() << "no exception";
    }
    catch (const KaCExpFileNotFound &e)
    {
        EXPECT_EQ(e.Text, "nowhere.cfg");
    }

    KaCFileIn file("held.cfg");
    int a = 0;
    ASSERT_TRUE(file.ReadInt("A", &a));
    std::string missing = "gone.cfg";
    // Open takes a std::string lvalue, so the name is held in a variable.
    EXPECT_THROW(file.Open(missing), KaCExpFileNotFound);
    // A failed open leaves the reader with the file it held.
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.FileName, "held.cfg");
    EXPECT_TRUE(file.ReadInt("A", &a));
    EXPECT_EQ(a, 2);

    SharedData->Log.flush();
    const std::vector<std::string> log = LogLines();
    // Only the two failed opens are logged, and the two messages differ by the blank after the
    // colon, which is matched exactly.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "File not found: nowhere.cfg");
    EXPECT_EQ(log[1], "File not found:gone.cfg");
}

TEST_F(KaCFileInTest, MissingFileWithoutSharedDataStillRaises)
{
    KaCSharedData *const shared = SharedData;
    // With no SharedData there is nowhere to log, yet the exception must still come.
    SharedData = nullptr;
    EXPECT_THROW(KaCFileIn("nowhere.cfg"), KaCExpFileNotFound);
    // Restored so that TearDown can close the log.
    SharedData = shared;
}

TEST_F(KaCFileInTest, OpenAndClose)
{
    Dir.Write("first.cfg", "<A>1<#A>\n<A>2<#A>\n");
    Dir.Write("second.cfg", "<B>3<#B>\n");
    KaCFileIn file;
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.FileName, "");

    std::string name = "first.cfg";
    EXPECT_TRUE(file.Open(name));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.FileName, "first.cfg");
    int value = 0;
    EXPECT_TRUE(file.ReadInt("A", &value));

    // Opening again replaces the file held, reading from the start of the new one.
    name = "second.cfg";
    EXPECT_TRUE(file.Open(name));
    EXPECT_EQ(file.FileName, "second.cfg");
    EXPECT_TRUE(file.ReadInt("B", &value));
    EXPECT_EQ(value, 3);
    // A after B finds the end of second.cfg, not the second line of first.cfg.
    EXPECT_FALSE(file.ReadInt("A", &value));

    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.ReadInt("B", &value));
    // No file went missing and no line was bad, so nothing is logged.
    EXPECT_TRUE(LogLines().empty());
}
}

// The start-up script, set and exec files may space their lines out; other files still
// hold one value a line.
TEST_F(KaCFileInTest, BlankLinesArePassedOverWhenAsked)
{
    struct Case
    {
        const char *Title;
        std::string Content;
    };
    // Blank here means only spaces, tabs, carriage returns, vertical tabs and form feeds; a last
    // line of blanks with no newline counts too.
    const Case cases[] = {
        {"empty lines between, before and after", "\n<A>1<#A>\n\n\n<A>2<#A>\n\n"},
        {"blanks, tabs and carriage returns", "  \t\n<A>1<#A>\r\n \r\n\t\v\f\n<A>2<#A>\n   "},
        {"no blank line", "<A>1<#A>\n<A>2<#A>"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Title);
        Dir.Write("spaced.cfg", c.Content);
        KaCFileIn file("spaced.cfg");
        file.SetSkipBlankLines(true);
        std::vector<int> values;
        for (int value = 0; file.ReadInt("A", &value);)
            values.push_back(value);
        EXPECT_EQ(values, (std::vector<int>{1, 2}));
    }
    Dir.Write("blanks.cfg", "\n \n\t\n");
    KaCFileIn blanks("blanks.cfg");
    blanks.SetSkipBlankLines(true);
    KaCMessage message;
    // A file of nothing but blank lines reads as already at the end, not as an unreadable line.
    EXPECT_FALSE(blanks.ReadMessage("Action", &message));
}

// A line that cannot be read says which file and which line, counting every line the
// file holds, in the log and in the exception's text.
TEST_F(KaCFileInTest, AnUnreadableLineNamesItsFileAndNumber)
{
    struct Case
    {
        const char *Title;
        std::string Content;
        bool SkipBlank;
        int Reads;
        int Line;
    };
    const std::string action = "<Action><IDMessage>KERNEL_QUIT<#IDMessage><Number Param>0<#Number Param><#Action>\n";
    const Case cases[] = {
        {"blank line read as a value", action + "\n" + action, false, 2, 2},
        {"misspelt key after skipped blank lines", "\n" + action + "\n  \n<Acton><#Acton>\n", true, 2, 5},
        {"message without its parameters", action + action + action +
                                               "<Action><IDMessage>KERNEL_QUIT<#IDMessage><Number Param>1"
                                               "<#Number Param><#Action>\n",
         true, 4, 4},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Title);
        Dir.Write("Autoexec.cfg", c.Content);
        KaCFileIn file("Autoexec.cfg");
        file.SetSkipBlankLines(c.SkipBlank);
        KaCMessage message;
        // The exact form, spacing included, shared by the exception's text and the log line.
        const std::string expected =
            "Unreadable line " + std::to_string(c.Line) + " of file :Autoexec.cfg Key:Action";
        try
        {
            for (int i = 0; i < c.Reads; ++i)
                file.ReadMessage("Action", &message);
            ADD_FAILURE() << "no exception";
        }
        catch (const KaCExpStringNotFound &e)
        {
            EXPECT_EQ(e.Text, expected);
        }
        SharedData->Log.flush();
        ASSERT_FALSE(LogLines().empty());
        EXPECT_EQ(LogLines().back(), expected);
    }
}

TEST_F(KaCFileInTest, AFolderFailsAsAMissingFileDoes)
{
    Dir.Write("Config/inside.cfg", "<A>1<#A>\n");
    Dir.Write("held.cfg", "<A>1<#A>\n");
    // A folder must fail as a missing file does: the exception, the same two log lines, and the
    // held file kept.
    EXPECT_THROW(KaCFileIn("Config"), KaCExpFileNotFound);
    KaCFileIn file("held.cfg");
    EXPECT_THROW(file.Open("Config"), KaCExpFileNotFound);
    EXPECT_EQ(file.FileName, "held.cfg");
    int a = 0;
    EXPECT_TRUE(file.ReadInt("A", &a));
    SharedData->Log.flush();
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"File not found: Config", "File not found:Config"}));
}

// Each parameter is the text between its first opening tag and the first closing tag
// after that, wherever it stands in the value, as a search tag by tag would find it.
TEST_F(KaCFileInTest, ParametersAreFoundAsATagByTagSearchFindsThem)
{
    struct Case
    {
        const char *Value;
        int Count;
        std::vector<std::string> Parameters;
    };
    // "<Param:01>" is not "<Param:1>"; with a count of 1 only Param:0 is asked for, so Param:10 is
    // never read; Param:4294967296 does not wrap round to 0; a repeated Param:0 gives its first
    // value.
    const Case cases[] = {
        {"<Param:1>b<#Param:1><Param:0>a<#Param:0>", 2, {"a", "b"}},
        {"<Param:0>a<Param:1>b<#Param:1>c<#Param:0>", 2, {"a<Param:1>b<#Param:1>c", "b"}},
        {"<Param:0>first<#Param:0><Param:0>second<#Param:0>", 1, {"first"}},
        {"<#Param:0><Param:0>v<#Param:0>", 1, {"v"}},
        {"<Param:01>no<#Param:01><Param:1>yes<#Param:1><Param:0>z<#Param:0>", 2, {"z", "yes"}},
        {"<Param:<Param:0>x<#Param:0>", 1, {"x"}},
        {"<Param:0>a<#Param:0><Param:10>unasked<#Param:10>", 1, {"a"}},
        {"<Param:0><#Param:0>", 1, {""}},
        {"<Param:4294967296>big<#Param:4294967296><Param:0>a<#Param:0>", 1, {"a"}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Value);
        Dir.Write("m.cfg", std::string("<M><IDMessage>KERNEL_QUIT<#IDMessage><Number Param>") +
                               std::to_string(c.Count) + "<#Number Param>" + c.Value + "<#M>\n");
        KaCFileIn file("m.cfg");
        KaCMessage message;
        ASSERT_TRUE(file.ReadMessage("M", &message));
        // The count read is the number of parameters made, however many tags the value holds.
        ASSERT_EQ(message.GetNumberParameter(), static_cast<int>(c.Parameters.size()));
        for (size_t i = 0; i < c.Parameters.size(); ++i)
            EXPECT_EQ(message.GetParameterNumberAsString(static_cast<int>(i)), c.Parameters[i]);
    }
}

// Seconds of processor time the calling thread has used.
static double ThreadSeconds()
{
    timespec now{};
    // CLOCK_THREAD_CPUTIME_ID counts this thread's processor time only.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One line with tens of thousands of parameters reads in one pass over its value.
TEST_F(KaCFileInTest, ManyParametersReadInLinearTime)
{
    const int count = 40000;
    std::string line = "<Action><IDMessage>KERNEL_QUIT<#IDMessage><Number Param>" + std::to_string(count) +
                       "<#Number Param>";
    for (int i = 0; i < count; ++i)
        line += "<Param:" + std::to_string(i) + ">v" + std::to_string(i) + "<#Param:" + std::to_string(i) + ">";
    Dir.Write("many.exec", line + "<#Action>\n");

    KaCFileIn file("many.exec");
    KaCMessage message;
    // The reading thread's own processor time, which a busy machine does not stretch: a
    // read that went back over the value for each parameter takes far longer.
    const double start = ThreadSeconds();
    ASSERT_TRUE(file.ReadMessage("Action", &message));
    EXPECT_LT(ThreadSeconds() - start, 1.0);
    ASSERT_EQ(message.GetNumberParameter(), count);
    // The first, two in the middle and the last, so order holds over the whole line.
    for (const int i : {0, 1, 9999, count - 1})
        EXPECT_EQ(message.GetParameterNumberAsString(i), "v" + std::to_string(i));
}
