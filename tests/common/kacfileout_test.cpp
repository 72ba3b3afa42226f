/*
 * Checks that KaCFileOut writes each value type as one tagged text line that KaCFileIn reads back.
 * Each RoundTrip pairs a write lambda with a read-and-check lambda. The helpers build these from
 * member pointers or fixed calls, and the main test writes all of them to one file before reading
 * them back in the same order. Other tests compare the exact text of single lines, how messages
 * are named, which strings fail to read back, how opening empties a file, and how writes fail when
 * no file is open.
 */
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/kacexception.h"
#include "common/kacfilein.h"
#include "common/kacfileout.h"
#include "common/kacmessage.h"
#include "common/kacmessagetable.h"
#include "math/kacanimatedvalue.h"
#include "math/kacvec2d.h"
#include "math/kacvec3d.h"
#include "math/kacvec4d.h"
#include "support/tempdir.h"
#include "support/enginetree.h"

namespace
{
class KaCFileOutTest : public ::testing::Test
{
protected:
    void SetUp() override { UseEngineGlobals(); }

    TempDir Dir;
};

// Compares a message read back with the one written. The group is checked against the table's
// group for the written id, not the written message's own group. Every parameter must come back as
// a string with the same text, whatever type it was added as.
void ExpectSameMessage(const KaCMessage &Read, const KaCMessage &Written)
{
    EXPECT_EQ(Read.GetId(), Written.GetId());
    EXPECT_EQ(Read.GetGroup(), MessageTable->GetGroup(Written.GetId()));
    ASSERT_EQ(Read.GetNumberParameter(), Written.GetNumberParameter());
    for (int i = 0; i < Written.GetNumberParameter(); ++i)
    {
        EXPECT_EQ(Read.GetParameterNumberAsString(i), Written.GetParameterNumberAsString(i));
        EXPECT_EQ(Read.GetParameterNumberType(i), PARAMETER_STRING);
    }
}

// Builds a message whose parameters are the strings "value 0" to "value N-1", so a long list can
// be checked entry by entry.
KaCMessage MakeMessage(int Id, int Parameters)
{
    KaCMessage message(Id);
    for (int i = 0; i < Parameters; ++i)
        message.AddParameter("value " + std::to_string(i));
    return message;
}

// One value written by the writer and checked after the reader of its type took it back.
struct RoundTrip
{
    const char *Name;
    std::function<bool(KaCFileOut &)> Write;
    std::function<void(KaCFileIn &)> ReadAndCheck;
};

// Name and Value are captured by copy, so the lambdas stay valid after the helper returns. A
// reader member pointer must exist for T, and the value read back must compare equal with ==.
template <typename T>
RoundTrip Scalar(const char *Name, T Value, bool (KaCFileOut::*Write)(const std::string &, const T *),
                 bool (KaCFileIn::*Read)(const std::string &, T *))
{
    return {Name, [=](KaCFileOut &out) { return (out.*Write)(Name, &Value); },
            [=](KaCFileIn &in) {
                T read{};
                ASSERT_TRUE((in.*Read)(Name, &read)) << Name;
                EXPECT_EQ(read, Value) << Name;
            }};
}

RoundTrip Float(const char *Name, float Value)
{
    return {Name, [=](KaCFileOut &out) { return out.WriteFloat(Name, &Value); },
            [=](KaCFileIn &in) {
                float read = 0.0f;
                ASSERT_TRUE(in.ReadFloat(Name, &read)) << Name;
                // The tolerance is relative to the value. For 1/3 the bound is about 3.3e-6, wider
                // than the gap to the six-digit text 0.333333. For zero the bound is 0, so zero
                // must come back exact.
                EXPECT_NEAR(read, Value, std::abs(Value) * 1e-5f) << Name;
            }};
}

// Types that have a writer but no reader of their own are read back through ReadInt and compared
// after a cast to int, so the value must fit in an int. The 2000000000 used below does; the
// 5000000000 of the text-form test would not.
template <typename T>
RoundTrip IntLike(const char *Name, T Value, bool (KaCFileOut::*Write)(const std::string &, const T *))
{
    return {Name, [=](KaCFileOut &out) { return (out.*Write)(Name, &Value); },
            [=](KaCFileIn &in) {
                int read = 0;
                ASSERT_TRUE(in.ReadInt(Name, &read)) << Name;
                EXPECT_EQ(read, static_cast<int>(Value)) << Name;
            }};
}

RoundTrip Message(const char *Name, const KaCMessage &Value)
{
    return {Name, [=](KaCFileOut &out) { return out.WriteMessage(Name, &Value); },
            [=](KaCFileIn &in) {
                KaCMessage read;
                read.Reset();
                ASSERT_TRUE(in.ReadMessage(Name, &read)) << Name;
                ExpectSameMessage(read, Value);
            }};
}

TEST_F(KaCFileOutTest, EveryTypedWriteReadsBack)
{
    // Carries int, float, bool, id and string parameters, and ExpectSameMessage expects each of
    // them back as a string.
    KaCMessage mixed(MANAGER_LOAD_LOAD);
    mixed.AddParameter(5);
    mixed.AddParameter(1.5f);
    mixed.AddParameter(true);
    mixed.AddParameterId(-1);
    mixed.AddParameter("ship.ent");
    const std::vector<RoundTrip> trips = {
        Scalar<bool>("Bool true", true, &KaCFileOut::WriteBool, &KaCFileIn::ReadBool),
        Scalar<bool>("Bool false", false, &KaCFileOut::WriteBool, &KaCFileIn::ReadBool),
        Scalar<int>("Int", -123456, &KaCFileOut::WriteInt, &KaCFileIn::ReadInt),
        Scalar<int>("Int max", INT_MAX, &KaCFileOut::WriteInt, &KaCFileIn::ReadInt),
        Scalar<int>("Int min", INT_MIN, &KaCFileOut::WriteInt, &KaCFileIn::ReadInt),
        IntLike<short>("Short", -32768, &KaCFileOut::WriteShort),
        IntLike<long>("Long", 2000000000L, &KaCFileOut::WriteLong),
        Float("Float half", 0.5f),
        Float("Float hundred", 100.0f),
        Float("Float third", 1.0f / 3.0f),
        Float("Float large", -1.234567e10f),
        Float("Float small", 2.5e-7f),
        Float("Float zero", 0.0f),
        Scalar<std::string>("Object name", "Red Ship", &KaCFileOut::WriteString, &KaCFileIn::ReadString),
        Scalar<std::string>("Empty", "", &KaCFileOut::WriteString, &KaCFileIn::ReadString),
        Scalar<std::string>("Tags", "<a><#b> x", &KaCFileOut::WriteString, &KaCFileIn::ReadString),
        Scalar<KaCVec2D>("Vec2", KaCVec2D(-1.5f, 1e6f), &KaCFileOut::WriteVec2D, &KaCFileIn::ReadVec2D),
        Scalar<KaCVec3D>("Vec3", KaCVec3D(1.5f, 0.0f, -2.0f), &KaCFileOut::WriteVec3D, &KaCFileIn::ReadVec3D),
        Scalar<KaCVec4D>("Vec4", KaCVec4D(0.25f, 0.5f, 0.75f, 1.0f), &KaCFileOut::WriteVec4D,
                         &KaCFileIn::ReadVec4D),
        Message("Action", mixed),
        Message("Quit", KaCMessage(KERNEL_QUIT)),
        // More parameters than a fixed "Param:%d" buffer would have held.
        Message("Many", MakeMessage(MANAGER_LOAD_LOAD, 120)),
    };

    {
        // The writer is destroyed at the end of this block, before the reader opens the same file.
        KaCFileOut out("trip.cfg");
        for (const RoundTrip &trip : trips)
            EXPECT_TRUE(trip.Write(out)) << trip.Name;
    }
    KaCFileIn in("trip.cfg");
    // Reads follow the order in which the values were written.
    for (const RoundTrip &trip : trips)
        trip.ReadAndCheck(in);
    // Once every written key has been read, a key that was never written is reported by a false
    // return, not by an exception.
    int more = 0;
    EXPECT_FALSE(in.ReadInt("More", &more));
}

TEST_F(KaCFileOutTest, LinesHaveTheTextForms)
{
    struct Case
    {
        const char *Name;
        std::function<void(KaCFileOut &)> Write;
        const char *Line;
    };
    const bool yes = true;
    const bool no = false;
    const int negative = -42;
    const short shortValue = 7;
    // Above the int range; only its text form is checked here.
    const long longValue = 5000000000L;
    // The expected texts follow six-significant-digit general formatting: 1234567 becomes
    // 1.23457e+06, 1/3 becomes 0.333333, and 100 loses its decimal point.
    const float half = 0.5f, hundred = 100.0f, third = 1.0f / 3.0f, big = 1234567.0f, tiny = 0.0001f;
    const std::string text = "Red Ship";
    const KaCVec2D v2(1, 2);
    const KaCVec3D v3(1.5f, 0.0f, -2.0f);
    const KaCVec4D v4(1, 2, 3, 0.5f);
    KaCMessage load(MANAGER_LOAD_LOAD);
    load.AddParameter("ship.ent");
    const Case cases[] = {
        {"bool true", [&](KaCFileOut &o) { o.WriteBool("K", &yes); }, "<K>1<#K>"},
        {"bool false", [&](KaCFileOut &o) { o.WriteBool("K", &no); }, "<K>0<#K>"},
        {"int", [&](KaCFileOut &o) { o.WriteInt("K", &negative); }, "<K>-42<#K>"},
        {"short", [&](KaCFileOut &o) { o.WriteShort("K", &shortValue); }, "<K>7<#K>"},
        {"long", [&](KaCFileOut &o) { o.WriteLong("K", &longValue); }, "<K>5000000000<#K>"},
        {"float half", [&](KaCFileOut &o) { o.WriteFloat("K", &half); }, "<K>0.5<#K>"},
        {"float hundred", [&](KaCFileOut &o) { o.WriteFloat("K", &hundred); }, "<K>100<#K>"},
        {"float third", [&](KaCFileOut &o) { o.WriteFloat("K", &third); }, "<K>0.333333<#K>"},
        {"float big", [&](KaCFileOut &o) { o.WriteFloat("K", &big); }, "<K>1.23457e+06<#K>"},
        {"float tiny", [&](KaCFileOut &o) { o.WriteFloat("K", &tiny); }, "<K>0.0001<#K>"},
        {"string", [&](KaCFileOut &o) { o.WriteString("Object name", &text); },
         "<Object name>Red Ship<#Object name>"},
        {"vec2", [&](KaCFileOut &o) { o.WriteVec2D("K", &v2); }, "<K><X>1<#X><Y>2<#Y><#K>"},
        {"vec3", [&](KaCFileOut &o) { o.WriteVec3D("Position", &v3); },
         "<Position><X>1.5<#X><Y>0<#Y><Z>-2<#Z><#Position>"},
        {"vec4", [&](KaCFileOut &o) { o.WriteVec4D("K", &v4); }, "<K><X>1<#X><Y>2<#Y><Z>3<#Z><W>0.5<#W><#K>"},
        {"message", [&](KaCFileOut &o) { o.WriteMessage("Action", &load); },
         "<Action><IDMessage>MANAGER_LOAD_LOAD<#IDMessage><IDGroup>590000<#IDGroup><Number Param>1<#Number "
         "Param><Param:0>ship.ent<#Param:0><#Action>"},
    };
    for (const Case &c : cases)
    {
        {
            // Reopening the same name for each case empties the file, so it holds only this case's
            // line and its line feed.
            KaCFileOut out("line.cfg");
            c.Write(out);
        }
        EXPECT_EQ(Dir.Read("line.cfg"), std::string(c.Line) + "\n") << c.Name;
    }
}

TEST_F(KaCFileOutTest, MessagesAreWrittenByName)
{
    // A group set apart from the number still writes the number's name.
    KaCMessage regrouped(KERNEL_QUIT);
    // The group set here is not what is read back, because the reader takes the group from the
    // table by the message's name.
    regrouped.SetGroup(140000);
    // An id the table has no name for; its parameter still comes back as text.
    KaCMessage unknown(999999);
    unknown.AddParameter(3);
    KaCFileOut out("m.cfg");
    EXPECT_TRUE(out.WriteMessage("A", &regrouped));
    EXPECT_TRUE(out.WriteMessage("B", &unknown));

    KaCFileIn in("m.cfg");
    KaCMessage read;
    ASSERT_TRUE(in.ReadMessage("A", &read));
    EXPECT_EQ(read.GetId(), KERNEL_QUIT);
    EXPECT_EQ(read.GetGroup(), 300000);
    read.Reset();
    // A number without a name reads back as a name the table lacks.
    ASSERT_TRUE(in.ReadMessage("B", &read));
    EXPECT_EQ(read.GetId(), 0);
    EXPECT_EQ(read.GetGroup(), 0);
    ASSERT_EQ(read.GetNumberParameter(), 1);
    EXPECT_EQ(read.GetParameterNumberAsString(0), "3");
}

TEST_F(KaCFileOutTest, StringsWithLineFeedsOrTheirClosingTagDoNotReadBack)
{
    const std::string feed = "one\ntwo";
    const std::string closing = "a<#S>b";
    {
        KaCFileOut out("s.cfg");
        out.WriteString("S", &feed);
        out.WriteString("S", &closing);
    }
    KaCFileIn in("s.cfg");
    std::string read;
    // The line feed splits the first value over two lines, so each of the first two reads finds
    // only half a tag pair and throws. The third read stops at the first closing tag, which gives
    // "a".
    EXPECT_THROW(in.ReadString("S", &read), KaCExpStringNotFound);
    EXPECT_THROW(in.ReadString("S", &read), KaCExpStringNotFound);
    ASSERT_TRUE(in.ReadString("S", &read));
    EXPECT_EQ(read, "a");
}

TEST_F(KaCFileOutTest, OpeningEmptiesTheFile)
{
    Dir.Write("old.cfg", "<Old>1<#Old>\n<Old>2<#Old>\n");
    Dir.Write("other.cfg", "<Other>1<#Other>\n");
    const int one = 1;
    {
        // Opening through the constructor drops both old lines. The other.cfg check below shows
        // that Open empties the file at once, before any write.
        KaCFileOut out("old.cfg");
        out.WriteInt("New", &one);
    }
    EXPECT_EQ(Dir.Read("old.cfg"), "<New>1<#New>\n");

    KaCFileOut out;
    std::string name = "other.cfg";
    EXPECT_TRUE(out.Open(name));
    EXPECT_EQ(Dir.Read("other.cfg"), "");
    out.WriteInt("A", &one);
    // A second open closes the first file, which keeps what was written to it.
    name = "third.cfg";
    // other.cfg is checked only after this Open, which is the point by which its A line must be in
    // the file.
    EXPECT_TRUE(out.Open(name));
    out.WriteInt("B", &one);
    EXPECT_EQ(Dir.Read("other.cfg"), "<A>1<#A>\n");
    EXPECT_EQ(Dir.Read("third.cfg"), "<B>1<#B>\n");
}

TEST_F(KaCFileOutTest, AFileThatDoesNotOpenReportsFailure)
{
    KaCFileOut out;
    std::string name = "no/such/folder/file.cfg";
    // The folder path does not exist, so Open fails. Writes return false both after a failed Open
    // and when Open was never called.
    EXPECT_FALSE(out.Open(name));
    const int one = 1;
    EXPECT_FALSE(out.WriteInt("A", &one));

    KaCFileOut unopened;
    EXPECT_FALSE(unopened.WriteInt("A", &one));
}

TEST_F(KaCFileOutTest, AnAnimatedValueLineWrittenAsTextReadsBack)
{
    // These nested tags form the line that ReadAnimatedValue parses. Writing them as a plain
    // string therefore produces a line the animated-value reader accepts.
    const std::string value =
        "<Init>0.5<#Init><Max>1<#Max><Min>0<#Min><Constant>0<#Constant><Random>1<#Random><Progress>0<#Progress>"
        "<Progress Value>0.1<#Progress Value><Progress Time>10<#Progress Time>"
        "<Restart on Max>1<#Restart on Max><Restart on Min>0<#Restart on Min>";
    {
        KaCFileOut out("a.cfg");
        out.WriteString("Life", &value);
    }
    KaCFileIn in("a.cfg");
    KaCAnimatedValue read;
    ASSERT_TRUE(in.ReadAnimatedValue("Life", &read));
    EXPECT_FLOAT_EQ(read.Current, 0.5f);
    EXPECT_TRUE(read.Random);
    EXPECT_FALSE(read.Constant);
    EXPECT_EQ(read.ProgressTime, 10);
    EXPECT_FALSE(read.RestartOnMin);
}
}
