/*
 * Checks that MessageVocabulary agrees with the named constants and with the table Fill produces.
 * Each row of that array carries a name, a number and whether it is a group. The counts are pinned
 * at 44 groups and 394 messages. Each message's group is its number rounded down to a multiple of
 * 10000. Some positions inside a group are left unnamed, and 16 groups hold no messages.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/kacmessagetable.h"
#include "common/kacmessagevocabulary.h"

namespace
{
// The same once-only fill as in the table tests. This copy sits in its own anonymous namespace, so
// the two files do not share a symbol.
const KaCMessageTable &FilledTable()
{
    static KaCMessageTable table;
    static const bool filled = (table.Fill(), true);
    (void)filled;
    return table;
}
}

TEST(KaCMessageVocabulary, HoldsFortyFourGroupsAndThreeHundredNinetyFourMessages)
{
    const KaCMessageTable &table = FilledTable();
    EXPECT_EQ(table.GetGroupCount(), 44);
    EXPECT_EQ(table.GetMessageCount(), 394);
    EXPECT_EQ(table.FindNames("").size(), 394u);
    // 438 rows, matching 44 groups plus 394 messages.
    EXPECT_EQ(MessageVocabularySize, 438u);
}

TEST(KaCMessageVocabulary, EveryMessageBelongsToTheLargestMultipleOfTenThousandBelowIt)
{
    const KaCMessageTable &table = FilledTable();
    for (const std::string &name : table.FindNames(""))
    {
        const int id = table.GetId(name);
        // Rounds down to a multiple of 10000: 110061 % 10000 is 61, which gives group 110000. A
        // message never shares its group's own number.
        const int group = id - id % 10000;
        EXPECT_EQ(table.GetGroup(id), group) << name;
        EXPECT_NE(id, group) << name;
        EXPECT_EQ(table.GetName(group, id), name);
    }
}

TEST(KaCMessageVocabulary, NamedConstantsAndTableAgree)
{
    const KaCMessageTable &table = FilledTable();
    // Every row is checked: group rows must give back their name by number, and message rows their
    // number by name.
    for (size_t i = 0; i < MessageVocabularySize; ++i)
    {
        const KaMessageVocabularyRow &row = MessageVocabulary[i];
        if (row.IsGroup)
            EXPECT_EQ(table.GetGroupName(row.Number), row.Name);
        else
            EXPECT_EQ(table.GetId(row.Name), row.Number) << row.Name;
    }
}

TEST(KaCMessageVocabulary, SampleNamesNumbersAndGroups)
{
    const KaCMessageTable &table = FilledTable();
    struct Case
    {
        const char *Name;
        int Constant;
        int Id;
        int Group;
    };
    // Each row ties a name to its constant, its number and its group. The keyboard rows jump from
    // 110061 to 110063 because 110062 is unnamed.
    const Case cases[] = {
        {"NO_MESSAGE", NO_MESSAGE, 100001, 100000},
        {"FLUX_EMPTY", FLUX_EMPTY, 100002, 100000},
        {"KEYBOARD_DOWN_A", KEYBOARD_DOWN_A, 110001, 110000},
        {"KEYBOARD_DOWN_a", KEYBOARD_DOWN_a, 110002, 110000},
        {"KEYBOARD_DOWN_POINT", KEYBOARD_DOWN_POINT, 110061, 110000},
        {"KEYBOARD_DOWN_TAB", KEYBOARD_DOWN_TAB, 110058, 110000},
        {"KEYBOARD_DOWN_0", KEYBOARD_DOWN_0, 110063, 110000},
        {"KEYBOARD_DOWN_EQUAL", KEYBOARD_DOWN_EQUAL, 110095, 110000},
        {"KEYBOARD_DOWN_PAGEUP", KEYBOARD_DOWN_PAGEUP, 110096, 110000},
        {"KEYBOARD_DOWN_PERIOD", KEYBOARD_DOWN_PERIOD, 110098, 110000},
        {"KEYBOARD_DOWN_NOT_LISTED", KEYBOARD_DOWN_NOT_LISTED, 110099, 110000},
        {"KEYBOARD_UP_ENTER", KEYBOARD_UP_ENTER, 120055, 120000},
        {"KEYBOARD_UP_0", KEYBOARD_UP_0, 120063, 120000},
        {"KEYBOARD_UP_NOT_LISTED", KEYBOARD_UP_NOT_LISTED, 120099, 120000},
        {"MOUSE_BUTTON_0_DOWN", MOUSE_BUTTON_0_DOWN, 130001, 130000},
        {"MOUSE_MOTION", MOUSE_MOTION, 130019, 130000},
        {"JOYSTICK_AXE_X_MOTION", JOYSTICK_AXE_X_MOTION, 140001, 140000},
        {"JOYSTICK_POV_0_MOTION", JOYSTICK_POV_0_MOTION, 140027, 140000},
        {"KERNEL_QUIT", KERNEL_QUIT, 300001, 300000},
        {"KERNEL_RESET", KERNEL_RESET, 300002, 300000},
        {"KERNEL_RELOAD", KERNEL_RELOAD, 300003, 300000},
        {"MANAGER_CONSOL_NEXT_SATE", MANAGER_CONSOL_NEXT_SATE, 310006, 310000},
        {"MANAGER_CONSOL_CLEAR_CONSOL", MANAGER_CONSOL_CLEAR_CONSOL, 310017, 310000},
        {"MANAGER_OUTPUT_TOGGLE_FPS", MANAGER_OUTPUT_TOGGLE_FPS, 360006, 360000},
        {"MANAGER_WINDOW_MINMISE_TO_BAR_WINDOW", MANAGER_WINDOW_MINMISE_TO_BAR_WINDOW, 450007, 450000},
        {"MANAGER_WINDOW_BUTTON_PRESSED", MANAGER_WINDOW_BUTTON_PRESSED, 450008, 450000},
        {"MANAGER_ENTITY_SET_ACTIF_OFF", MANAGER_ENTITY_SET_ACTIF_OFF, 500018, 500000},
        {"MANAGER_LOAD_LOAD", MANAGER_LOAD_LOAD, 590001, 590000},
        {"MANAGER_TIME_LOAD", MANAGER_TIME_LOAD, 620006, 620000},
        {"MANAGER_OBEJCTPATH_RESET", MANAGER_OBEJCTPATH_RESET, 630001, 630000},
        {"MANAGER_FINALRENDER_RELOAD", MANAGER_FINALRENDER_RELOAD, 640002, 640000},
        {"MANAGER_FINALRENDER_LIST", MANAGER_FINALRENDER_LIST, 640004, 640000},
        {"MANAGER_ACTIONAREA_LIST", MANAGER_ACTIONAREA_LIST, 660004, 660000},
        {"GAME_MANAGER_DIALOGUE_LOAD", GAME_MANAGER_DIALOGUE_LOAD, 1100001, 1100000},
        {"GAME_MANAGER_SET_CURRENT_DIALOGUE_ITEMS", GAME_MANAGER_SET_CURRENT_DIALOGUE_ITEMS, 1100002, 1100000},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Constant, c.Id);
        EXPECT_EQ(table.GetId(c.Name), c.Id);
        EXPECT_EQ(table.GetGroup(c.Id), c.Group);
    }
}

TEST(KaCMessageVocabulary, GroupsAndHowManyMessagesEachHolds)
{
    const KaCMessageTable &table = FilledTable();
    // Counts messages per group by mapping each listed name to its id and then to its group.
    std::map<int, int> counts;
    for (const std::string &name : table.FindNames(""))
        ++counts[table.GetGroup(table.GetId(name))];

    struct Case
    {
        const char *Name;
        int Constant;
        int Number;
        int Messages;
    };
    // 19 of the 44 groups with their message counts. Groups with 0 messages are still registered
    // by name.
    const Case cases[] = {
        {"GROUP_COMMON", GROUP_COMMON, 100000, 2},
        {"GROUP_KEYBOARD_DOWN", GROUP_KEYBOARD_DOWN, 110000, 98},
        {"GROUP_KEYBOARD_UP", GROUP_KEYBOARD_UP, 120000, 98},
        {"GROUP_MOUSE", GROUP_MOUSE, 130000, 19},
        {"GROUP_JOYSTICK", GROUP_JOYSTICK, 140000, 27},
        {"GROUP_KERNEL", GROUP_KERNEL, 300000, 3},
        {"GROUP_MANAGER_CONSOL", GROUP_MANAGER_CONSOL, 310000, 17},
        {"GROUP_MANAGER_CONTROL", GROUP_MANAGER_CONTROL, 320000, 0},
        {"GROUP_MANAGER_OBJECT", GROUP_MANAGER_OBJECT, 400000, 0},
        {"GROUP_MANAGER_WINDOWGUI", GROUP_MANAGER_WINDOWGUI, 450000, 8},
        {"GROUP_MANAGER_ENTITY", GROUP_MANAGER_ENTITY, 500000, 18},
        {"GROUP_MANAGER_SOUND_AREA", GROUP_MANAGER_SOUND_AREA, 580000, 0},
        {"GROUP_MANAGER_LOAD", GROUP_MANAGER_LOAD, 590000, 1},
        {"GROUP_MANAGER_GL_SHADER", GROUP_MANAGER_GL_SHADER, 610000, 0},
        {"GROUP_MANAGER_OBJECTPATH", GROUP_MANAGER_OBJECTPATH, 630000, 4},
        {"GROUP_MANAGER_FINALRENDER", GROUP_MANAGER_FINALRENDER, 640000, 3},
        {"GROUP_MANAGER_ACTIONAREA", GROUP_MANAGER_ACTIONAREA, 660000, 4},
        {"GROUP_GAME_ENGINE", GROUP_GAME_ENGINE, 1000000, 0},
        {"GROUP_GAME_MANAGER_DIALOGUE", GROUP_GAME_MANAGER_DIALOGUE, 1100000, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Constant, c.Number);
        EXPECT_EQ(table.GetGroupName(c.Number), c.Name);
        EXPECT_EQ(counts[c.Number], c.Messages);
    }

    // counts[] inserts a zero entry for a group it has not seen, so a group with no messages reads
    // as 0 here.
    int empty = 0;
    for (size_t i = 0; i < MessageVocabularySize; ++i)
        if (MessageVocabulary[i].IsGroup && counts[MessageVocabulary[i].Number] == 0)
            ++empty;
    EXPECT_EQ(empty, 16);
}

TEST(KaCMessageVocabulary, SkippedPositionsHaveNoName)
{
    const KaCMessageTable &table = FilledTable();
    // The table cannot place these unnamed positions. The group they would round into also returns
    // no name for them, while the neighbouring 110061 is named.
    for (const int id : {110062, 120062, 640001})
    {
        EXPECT_EQ(table.GetGroup(id), 0) << id;
        EXPECT_EQ(table.GetName(id - id % 10000, id), "") << id;
    }
    EXPECT_EQ(table.GetName(GROUP_KEYBOARD_DOWN, 110061), "KEYBOARD_DOWN_POINT");
}
