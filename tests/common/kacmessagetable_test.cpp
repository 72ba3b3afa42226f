/*
 * Tests KaCMessageTable, which maps group and message names to numbers in both directions. A
 * message is stored only after its group is registered. The first registration of a name or number
 * wins, and later duplicates are dropped. Lookups by name match exactly, while FindNames ignores
 * case and lists messages group by group. Most tests share one table filled from the engine
 * vocabulary; the others build small tables by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/kacmessagetable.h"
#include "common/kacmessagevocabulary.h"

namespace
{
// Fills one shared table on the first call. The comma expression runs Fill and then initialises a
// static bool, and a function-local static is initialised only once, so later calls return the
// same filled table.
const KaCMessageTable &FilledTable()
{
    static KaCMessageTable table;
    static const bool filled = (table.Fill(), true);
    (void)filled;
    return table;
}
}

TEST(KaCMessageTable, AnEmptyTableAnswersNothing)
{
    // Every lookup on an unfilled table yields 0, an empty name or an empty list; this is how the
    // tests below recognise a miss.
    const KaCMessageTable table;
    EXPECT_EQ(table.GetId("NO_MESSAGE"), 0);
    EXPECT_EQ(table.GetId(100000, "NO_MESSAGE"), 0);
    EXPECT_EQ(table.GetGroup(100001), 0);
    EXPECT_EQ(table.GetName(100000, 100001), "");
    EXPECT_TRUE(table.FindNames("").empty());
    EXPECT_EQ(table.GetGroupCount(), 0);
    EXPECT_EQ(table.GetMessageCount(), 0);
}

TEST(KaCMessageTable, FirstRegistrationWins)
{
    KaCMessageTable table;
    // AddGroup and AddMessage return 0 here both for a new entry and for a duplicate, so the
    // outcome is judged by the lookups further down.
    EXPECT_EQ(table.AddGroup("GROUP_A", 10000), 0);
    EXPECT_EQ(table.AddGroup("GROUP_A_AGAIN", 10000), 0);
    table.AddGroup("GROUP_B", 20000);
    EXPECT_EQ(table.AddMessage(10000, "ONE", 10001), 0);
    EXPECT_EQ(table.AddMessage(10000, "ONE_AGAIN", 10001), 0);
    // One name in two groups, one number in two groups.
    table.AddMessage(20000, "ONE", 20001);
    // The message count ends at 3: ONE in each group plus SHARED_NUMBER. ONE_AGAIN is dropped as a
    // repeat of 10001 in group 10000.
    table.AddMessage(20000, "SHARED_NUMBER", 10001);

    EXPECT_EQ(table.GetGroupCount(), 2);
    EXPECT_EQ(table.GetGroupName(10000), "GROUP_A");
    EXPECT_EQ(table.GetName(10000, 10001), "ONE");
    // Name lookup without a group returns the first registration, so "ONE" gives 10001 from
    // GROUP_A rather than 20001.
    EXPECT_EQ(table.GetId("ONE_AGAIN"), 0);
    EXPECT_EQ(table.GetId("ONE"), 10001);
    EXPECT_EQ(table.GetGroup(10001), 10000);
    // Within a group the name is looked up among that group's own messages.
    EXPECT_EQ(table.GetId(20000, "ONE"), 20001);
    EXPECT_EQ(table.GetId(20000, "SHARED_NUMBER"), 10001);
    EXPECT_EQ(table.GetId(10000, "SHARED_NUMBER"), 0);
    EXPECT_EQ(table.GetMessageCount(), 3);
}

TEST(KaCMessageTable, AMessageOfAnUnregisteredGroupIsIgnored)
{
    KaCMessageTable table;
    // 50000 was never added as a group, so the message is not stored at all.
    EXPECT_EQ(table.AddMessage(50000, "ORPHAN", 50001), 0);
    EXPECT_EQ(table.GetId("ORPHAN"), 0);
    EXPECT_EQ(table.GetGroup(50001), 0);
    EXPECT_EQ(table.GetMessageCount(), 0);
}

TEST(KaCMessageTable, NameLookupsMatchExactly)
{
    const KaCMessageTable &table = FilledTable();
    struct Case
    {
        std::string Name;
        int Id;
    };
    // Names match exactly, so a different case, a trailing blank, a prefix or a group name all
    // miss. The two letter-key names differ only in the case of their last letter.
    const Case cases[] = {
        {"MOUSE_MOTION", 130019}, {"mouse_motion", 0}, {"MOUSE_MOTION ", 0}, {"MOUSE", 0},
        {"", 0}, {"GROUP_MOUSE", 0}, {"KEYBOARD_DOWN_a", 110002}, {"KEYBOARD_DOWN_A", 110001},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(table.GetId(c.Name), c.Id);
    }
    EXPECT_EQ(table.GetId(GROUP_MOUSE, "MOUSE_MOTION"), 130019);
    EXPECT_EQ(table.GetId(GROUP_JOYSTICK, "MOUSE_MOTION"), 0);
    EXPECT_EQ(table.GetId(123, "MOUSE_MOTION"), 0);
    EXPECT_EQ(table.GetName(GROUP_MOUSE, MOUSE_MOTION), "MOUSE_MOTION");
}

TEST(KaCMessageTable, GroupOfANumberIsTheGroupThatHoldsIt)
{
    const KaCMessageTable &table = FilledTable();
    // Pairs of id and expected group. 640001 and 110062 are unnamed positions, 100000 is a group
    // number rather than a message, and 1000001 falls in a group with no messages, so all of them
    // give 0.
    const int cases[][2] = {
        {630001, 630000}, {640001, 0}, {640002, 640000}, {0, 0}, {110062, 0}, {120062, 0},
        {100000, 0}, {1000001, 0}, {1100002, 1100000}, {-1, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(table.GetGroup(c[0]), c[1]) << c[0];
}

TEST(KaCMessageTable, NameSearchIgnoresCaseAndSkipsGroupNames)
{
    const KaCMessageTable &table = FilledTable();
    EXPECT_EQ(table.FindNames("mouse_motion"), std::vector<std::string>{"MOUSE_MOTION"});
    EXPECT_TRUE(table.FindNames("GROUP").empty());
    EXPECT_TRUE(table.FindNames("no such text").empty());
    // Within a group the results keep registration order: QUIT, RESET, RELOAD.
    EXPECT_EQ(table.FindNames("kernel_"),
              (std::vector<std::string>{"KERNEL_QUIT", "KERNEL_RESET", "KERNEL_RELOAD"}));
    // Both letter keys match a lower-case search and keep their own case.
    const std::vector<std::string> a = table.FindNames("keyboard_down_a");
    EXPECT_EQ(std::count(a.begin(), a.end(), "KEYBOARD_DOWN_a"), 1);
    EXPECT_EQ(std::count(a.begin(), a.end(), "KEYBOARD_DOWN_A"), 1);
}

TEST(KaCMessageTable, NameSearchForNothingListsEveryMessageOnceWithEachGroupTogether)
{
    const KaCMessageTable &table = FilledTable();
    const std::vector<std::string> names = table.FindNames("");
    // 394 names, all distinct, which equals the table's message count.
    ASSERT_EQ(names.size(), 394u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 394u);

    // Walks the list and marks each group closed when a new one starts; meeting a closed group
    // again means its messages were split apart. The starting 0 is also closed, so a message
    // placed in group 0 would fail too.
    std::set<int> closed;
    int current = 0;
    for (const std::string &name : names)
    {
        const int group = table.GetGroup(table.GetId(name));
        if (group == current)
            continue;
        EXPECT_EQ(closed.count(group), 0u) << name << " comes apart from its group";
        closed.insert(current);
        current = group;
    }
}

TEST(KaCMessageTable, KeyToTextGivesTheTypedCharacterOfKeyDownMessagesOnly)
{
    const KaCMessageTable &table = FilledTable();
    struct Case
    {
        int Id;
        std::string Text;
    };
    // Key-down messages for letters, digits and punctuation give their character, numeric pad
    // digits included. Control keys, function keys, paging keys, key-up messages, mouse messages,
    // 0 and the group number itself all give an empty string.
    const Case cases[] = {
        {KEYBOARD_DOWN_A, "A"}, {KEYBOARD_DOWN_M, "M"}, {KEYBOARD_DOWN_Z, "Z"},
        {KEYBOARD_DOWN_a, "a"}, {KEYBOARD_DOWN_m, "m"}, {KEYBOARD_DOWN_z, "z"},
        {KEYBOARD_DOWN_EXP, "\xB2"}, {KEYBOARD_DOWN_SPACE, " "}, {KEYBOARD_DOWN__, "_"},
        {KEYBOARD_DOWN_2POINTS, ":"}, {KEYBOARD_DOWN_POINT, "."}, {KEYBOARD_DOWN_0, "0"},
        {KEYBOARD_DOWN_9, "9"}, {KEYBOARD_NUMERIC_PAD_DOWN_0, "0"}, {KEYBOARD_NUMERIC_PAD_DOWN_7, "7"},
        {KEYBOARD_NUMERIC_PAD_DOWN_9, "9"}, {KEYBOARD_DOWN_EQUAL, "="}, {KEYBOARD_DOWN_PERIOD, "."},
        {KEYBOARD_DOWN_ESC, ""}, {KEYBOARD_DOWN_ENTER, ""}, {KEYBOARD_DOWN_BACKSPACE, ""},
        {KEYBOARD_DOWN_TAB, ""}, {110062, ""}, {KEYBOARD_DOWN_F1, ""}, {KEYBOARD_DOWN_F12, ""},
        {KEYBOARD_DOWN_PAGEUP, ""}, {KEYBOARD_DOWN_PAGEDOWN, ""}, {KEYBOARD_DOWN_NOT_LISTED, ""},
        {KEYBOARD_UP_A, ""}, {KEYBOARD_UP_0, ""}, {MOUSE_MOTION, ""}, {0, ""}, {110000, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(table.KeyToText(c.Id), c.Text) << c.Id;
    // The exponent key's text is checked to be exactly one byte long.
    EXPECT_EQ(table.KeyToText(KEYBOARD_DOWN_EXP).size(), 1u);
}
