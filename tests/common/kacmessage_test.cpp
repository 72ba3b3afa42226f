/*
 * Tests KaCMessage, a message that carries an id, an origin, a group and an ordered list of
 * parameters. Each parameter is kept as text with a type tag. The group comes from the global
 * MessageTable when a message is built from a number or given a new id. The default constructor
 * and Reset instead set GROUP_COMMON without asking the table. Parameter reads convert the stored
 * text on demand and throw std::out_of_range past the list, writing one call-stack record; the
 * stream operator prints id, count and parameters on one line.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/kaccallstack.h"
#include "common/kacmessage.h"
#include "common/kacmessagetable.h"
#include "support/tempdir.h"
#include "support/enginetree.h"

namespace
{
class KaCMessageTest : public ::testing::Test
{
protected:
    // Runs before each test. The group expectations here need a filled table behind MessageTable,
    // as the table-less test shows by clearing it.
    void SetUp() override { UseEngineGlobals(); }
};

// Counts occurrences, overlapping ones included, because each search restarts one character after
// the last hit: "aaa" holds "aa" twice.
int CountOf(const std::string &text, const std::string &part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
}

TEST_F(KaCMessageTest, ConstructorsSetOriginIdAndLookedUpGroup)
{
    struct Case
    {
        const char *What;
        KaCMessage Message;
        int Origin;
        int Id;
        int Group;
    };
    // Origin 1000 is what every constructor without an origin argument reports. Group 0 marks an
    // id the table cannot place: 0, the unnamed key position 110062, an unknown number, and a
    // group number used as an id (300000 is a group, not a message).
    const Case cases[] = {
        {"default", KaCMessage(), 1000, 100001, 100000},
        {"quit", KaCMessage(300001), 1000, 300001, 300000},
        {"quit from input", KaCMessage(300001, 1003), 1003, 300001, 300000},
        {"id 0", KaCMessage(0), 1000, 0, 0},
        {"unnamed key position", KaCMessage(110062), 1000, 110062, 0},
        {"unknown number", KaCMessage(999999), 1000, 999999, 0},
        {"group number itself", KaCMessage(GROUP_KERNEL), 1000, 300000, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Message.GetOrigin(), c.Origin);
        EXPECT_EQ(c.Message.GetId(), c.Id);
        EXPECT_EQ(c.Message.GetGroup(), c.Group);
        EXPECT_EQ(c.Message.GetNumberParameter(), 0);
    }
}

TEST_F(KaCMessageTest, WithoutTableANumberGetsGroupZeroButTheDefaultKeepsCommon)
{
    KaCMessageTable *const table = MessageTable;
    // A message built from a number looks its group up only through MessageTable. With the table
    // cleared, KERNEL_QUIT gets group 0, while the default constructor and Reset still set
    // GROUP_COMMON directly.
    MessageTable = nullptr;
    EXPECT_EQ(KaCMessage(KERNEL_QUIT).GetGroup(), 0);
    EXPECT_EQ(KaCMessage().GetGroup(), GROUP_COMMON);
    KaCMessage message(KERNEL_QUIT);
    message.Reset();
    EXPECT_EQ(message.GetGroup(), GROUP_COMMON);
    // Restores the table for later tests. The checks above are EXPECT rather than ASSERT, so this
    // line runs even when one of them fails.
    MessageTable = table;
}

TEST_F(KaCMessageTest, CopyKeepsTheSourceGroupUntilSetIdAsksTheTable)
{
    KaCMessage source(KEYBOARD_DOWN_A, MESSAGE_ORIGIN_INPUT);
    // The group is set by hand to something other than the table's GROUP_KEYBOARD_DOWN. That shows
    // whether copying keeps the stored field or looks the group up again.
    source.SetGroup(GROUP_MOUSE);
    source.AddParameter(std::string("x"));

    KaCMessage constructed(source);
    KaCMessage assigned;
    assigned = source;
    for (KaCMessage *copy : {&constructed, &assigned})
    {
        EXPECT_EQ(copy->GetGroup(), GROUP_MOUSE);
        EXPECT_EQ(copy->GetOrigin(), MESSAGE_ORIGIN_INPUT);
        EXPECT_EQ(copy->GetId(), KEYBOARD_DOWN_A);
        ASSERT_EQ(copy->GetNumberParameter(), 1);
        EXPECT_EQ(copy->GetParameterNumberAsString(0), "x");
        // Setting the same id again makes the copy ask the table, so its group switches from
        // GROUP_MOUSE to GROUP_KEYBOARD_DOWN.
        copy->SetId(copy->GetId());
        EXPECT_EQ(copy->GetGroup(), GROUP_KEYBOARD_DOWN);
    }
    // The copies own their parameters.
    constructed.AddParameter(1);
    EXPECT_EQ(source.GetNumberParameter(), 1);
}

TEST_F(KaCMessageTest, ResetRestoresTheDefaultsWithoutAskingTheTable)
{
    // The message gets a console origin, a non-default id and one parameter, so every field has
    // something for Reset to clear.
    KaCMessage message(MANAGER_LOAD_LOAD, MESSAGE_ORIGIN_CONSOLE);
    message.AddParameter(std::string("ship.ent"));
    message.Reset();
    EXPECT_EQ(message.GetOrigin(), MESSAGE_ORIGIN_DEFAULT);
    EXPECT_EQ(message.GetId(), NO_MESSAGE);
    EXPECT_EQ(message.GetGroup(), GROUP_COMMON);
    EXPECT_EQ(message.GetNumberParameter(), 0);
}

TEST_F(KaCMessageTest, ParametersAreStoredAsTextWithTheirTypeAndReadAsAnyType)
{
    struct Case
    {
        const char *What;
        std::function<void(KaCMessage &)> Add;
        std::string Text;
        int Type;
        int AsInt;
        float AsFloat;
        bool AsBool;
    };
    // Each parameter is read back through every getter. Floats are stored with six decimals, so
    // 1.5f becomes "1.500000" and reads as int 1. Bool is true for a nonzero int: "-1" gives true,
    // while "0.5" reads as int 0 and so gives false although its float is 0.5. Text that is not a
    // number, such as "abc", reads as 0. The type records how the value was added, so "2" added as
    // a string stays PARAMETER_STRING.
    const Case cases[] = {
        {"int", [](KaCMessage &m) { m.AddParameter(-7); }, "-7", PARAMETER_INT, -7, -7.0f, true},
        {"float", [](KaCMessage &m) { m.AddParameter(1.5f); }, "1.500000", PARAMETER_FLOAT, 1, 1.5f, true},
        {"string", [](KaCMessage &m) { m.AddParameter(std::string("abc")); }, "abc", PARAMETER_STRING, 0, 0.0f,
         false},
        {"literal text", [](KaCMessage &m) { m.AddParameter("ship.ent"); }, "ship.ent", PARAMETER_STRING, 0, 0.0f,
         false},
        {"id", [](KaCMessage &m) { m.AddParameterId(-1); }, "-1", PARAMETER_ID, -1, -1.0f, true},
        {"true", [](KaCMessage &m) { m.AddParameter(true); }, "1", PARAMETER_BOOL, 1, 1.0f, true},
        {"false", [](KaCMessage &m) { m.AddParameter(false); }, "0", PARAMETER_BOOL, 0, 0.0f, false},
        {"text 2", [](KaCMessage &m) { m.AddParameter(std::string("2")); }, "2", PARAMETER_STRING, 2, 2.0f, true},
        {"text -1", [](KaCMessage &m) { m.AddParameter(std::string("-1")); }, "-1", PARAMETER_STRING, -1, -1.0f,
         true},
        {"text 0.5", [](KaCMessage &m) { m.AddParameter(std::string("0.5")); }, "0.5", PARAMETER_STRING, 0, 0.5f,
         false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.What);
        KaCMessage message;
        c.Add(message);
        ASSERT_EQ(message.GetNumberParameter(), 1);
        EXPECT_EQ(message.GetParameterNumberAsString(0), c.Text);
        EXPECT_EQ(message.GetParameterNumberType(0), c.Type);
        EXPECT_EQ(message.GetParameterNumberAsInt(0), c.AsInt);
        EXPECT_EQ(message.GetParameterNumberAsKaId(0), c.AsInt);
        EXPECT_FLOAT_EQ(message.GetParameterNumberAsFloat(0), c.AsFloat);
        EXPECT_EQ(message.GetParameterNumberAsBool(0), c.AsBool);
    }
}

// Numbers past the int range stop at its limit: a timer count of "4294967396" must not
// wrap to 100.
TEST_F(KaCMessageTest, NumbersPastTheIntRangeSaturate)
{
    struct Case
    {
        const char *Text;
        int AsInt;
        bool AsBool;
    };
    // 2147483648 is INT_MAX + 1, the first value past the range, and the two exact limits must
    // pass unchanged. " 12abc" shows that leading blanks are skipped and trailing letters ignored.
    // Saturated values still read as true.
    const Case cases[] = {
        {"4294967396", INT_MAX, true},
        {"4294967296", INT_MAX, true},
        {"2147483648", INT_MAX, true},
        {"99999999999999999999999", INT_MAX, true},
        {"-4294967396", INT_MIN, true},
        {"-2147483649", INT_MIN, true},
        {"2147483647", INT_MAX, true},
        {"-2147483648", INT_MIN, true},
        {" 12abc", 12, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Text);
        KaCMessage message;
        message.AddParameter(std::string(c.Text));
        EXPECT_EQ(message.GetParameterNumberAsInt(0), c.AsInt);
        EXPECT_EQ(message.GetParameterNumberAsKaId(0), c.AsInt);
        EXPECT_EQ(message.GetParameterNumberAsBool(0), c.AsBool);
    }
}

TEST_F(KaCMessageTest, ParametersKeepTheOrderTheyWereAddedIn)
{
    KaCMessage message;
    message.AddParameter(std::string("first"));
    message.AddParameter(2);
    message.AddParameter(3.0f);
    ASSERT_EQ(message.GetNumberParameter(), 3);
    EXPECT_EQ(message.GetParameterNumberAsString(0), "first");
    EXPECT_EQ(message.GetParameterNumberAsInt(1), 2);
    EXPECT_EQ(message.GetParameterNumberAsString(2), "3.000000");
}

TEST_F(KaCMessageTest, AParameterOutsideTheListThrowsOutOfRange)
{
    KaCMessage message;
    message.AddParameter(5);
    // All typed getters apply the same index check: -1 and 1 both fall outside a one-parameter
    // list, while 0 must still succeed.
    const std::function<void(int)> readers[] = {
        [&](int i) { message.GetParameterNumberAsInt(i); },
        [&](int i) { message.GetParameterNumberAsFloat(i); },
        [&](int i) { message.GetParameterNumberAsString(i); },
        [&](int i) { message.GetParameterNumberAsKaId(i); },
        [&](int i) { message.GetParameterNumberAsBool(i); },
        [&](int i) { message.GetParameterNumberType(i); },
    };
    // Each out-of-range read writes a call-stack record, so the log is started inside a temporary
    // folder before any read.
    TempDir dir;
    KaCCallStack::Start();
    for (const auto &read : readers)
    {
        EXPECT_THROW(read(-1), std::out_of_range);
        EXPECT_THROW(read(1), std::out_of_range);
        EXPECT_NO_THROW(read(0));
    }
}

TEST_F(KaCMessageTest, AMissingParameterAppendsOneCallStackRecord)
{
    TempDir dir;
    KaCCallStack::Start();
    const KaCMessage message;
    EXPECT_THROW(message.GetParameterNumberAsInt(0), std::out_of_range);

    const std::string log = dir.Read(KaCCallStack::FileName);
    // One failed read adds exactly one record, and that record names the getter's full signature
    // and its source file.
    EXPECT_EQ(CountOf(log, "*********************CALL STACK*********************\n"), 1);
    EXPECT_NE(log.find("* Module : int KaCMessage::GetParameterNumberAsInt(int Number)\n"), std::string::npos);
    EXPECT_NE(log.find("common/kacmessage.cpp\n"), std::string::npos);
}

TEST_F(KaCMessageTest, StreamOperatorWritesIdCountAndEveryParameterOnOneLine)
{
    std::ostringstream empty;
    // An empty message prints only its id and a count of 0. Each parameter then adds its index and
    // stored text, with a bool true shown as "1".
    empty << KaCMessage();
    EXPECT_EQ(empty.str(), "Message:100001 Number Parameter:0");

    KaCMessage load(MANAGER_LOAD_LOAD);
    load.AddParameter(std::string("ship.ent"));
    std::ostringstream one;
    one << load;
    EXPECT_EQ(one.str(), "Message:590001 Number Parameter:1 Parameter number :0 Parameter:ship.ent");

    KaCMessage two;
    two.AddParameter(1);
    two.AddParameter(true);
    std::ostringstream text;
    text << two;
    EXPECT_EQ(text.str(), "Message:100001 Number Parameter:2 Parameter number :0 Parameter:1 Parameter number :1 "
                          "Parameter:1");
}

TEST_F(KaCMessageTest, NegativeIdsPrintAsUnsigned)
{
    std::ostringstream text;
    // The id is printed as a 32-bit unsigned value, so -1 appears as 4294967295, which is 2^32 -
    // 1.
    text << KaCMessage(-1);
    EXPECT_EQ(text.str(), "Message:4294967295 Number Parameter:0");
}
