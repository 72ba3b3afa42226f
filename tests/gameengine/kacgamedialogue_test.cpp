/*
 * Tests the dialogue reader against .dlg texts written into a temporary pack whose only entry maps
 * type 1001 to the dialogue folder. Each test writes a file there with the text builders, then
 * loads it by name through the constructor or LoadFile. The tests check four things: each block
 * field lands in its own member; names, counts and starts are taken as the file gives them; a file
 * cut short throws and leaves every default in place; and the shipped briefing reads whole. Paths
 * must be initialised before any load, because a load with no dialogue path reads nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessagevocabulary.h"
#include "gameengine/kacdialoguefile.h"
#include "gameengine/kacgamedialogue.h"
#include "support/datapackfixture.h"

namespace
{
// Relative to the fixture's folder. The pack entry in SetUp names the same folder as
// ../Data/Base/Dialogue/, which is also the prefix that GetFileName reports.
const char *const DialogueFolder = "Data/Base/Dialogue/";

// A block whose every line differs, so that a line read into the wrong field shows.
DialogueBlockText FullBlock(int Id)
{
    DialogueBlockText Block;
    const std::string Tag = std::to_string(Id);
    Block.SubDiaID = Id;
    Block.Portrait = "MATERIAL_FACE_" + Tag;
    Block.Sound = "voice" + Tag + ".wav";
    for (int k = 0; k < 6; ++k)
    {
        Block.Lines[k] = "line " + std::to_string(k + 1) + " of " + Tag;
        // Each value carries the block id. For example, block 1, answer 3 has condition 10 * 1 + 2
        // = 12 and text "answer 3 of 1".
        Block.Answers[k].Condition = 10 * Id + k;
        Block.Answers[k].Line = "answer " + std::to_string(k + 1) + " of " + Tag;
        // The action parameter is k, not the id, so both blocks hold the same parameters. Only the
        // texts and conditions tell them apart.
        Block.Answers[k].ActionLine = Action("GAME_MANAGER_SET_CURRENT_DIALOGUE_ITEMS", {std::to_string(k)});
    }
    return Block;
}

class GameDialogueTest : public DataPackFixture
{
protected:
    void SetUp() override
    {
        DataPackFixture::SetUp();
        // Registers only the dialogue path. InitPaths must succeed before a load, since the reader
        // finds the file through these paths.
        WriteOnePack("Base", {Entry(1001, "../Data/Base/Dialogue/", "dlg")});
        ASSERT_TRUE(InitPaths());
    }

    void WriteDialogue(const std::string &Name, const std::string &Text) const { Write(DialogueFolder + Name, Text); }
};

TEST_F(GameDialogueTest, ReadsTheHeaderAndEveryLineOfEachBlockInOrder)
{
    // Start 1 and a grey background differ from the defaults, so a header value that was skipped
    // would show.
    WriteDialogue("talk.dlg", DialogueFile("Talk", 1, {FullBlock(0), FullBlock(1)}, "MATERIAL_GREY"));
    KaCGameDialogue Dialogue("talk.dlg");
    EXPECT_EQ(Dialogue.GetName(), "Talk");
    EXPECT_EQ(Dialogue.GetType(), Kalvadan::KAGAMEOBJECT_DIALOG);
    EXPECT_EQ(Dialogue.GetNumberSubDialogue(), 2);
    EXPECT_EQ(Dialogue.GetStartSubDialogue(), 1);
    EXPECT_EQ(Dialogue.GetCurrentSubDialogue(), 1) << "the start block is the current one";
    EXPECT_EQ(Dialogue.GetBackgroundMaterial(), "MATERIAL_GREY");
    EXPECT_EQ(Dialogue.GetFileName(), "../Data/Base/Dialogue/talk.dlg") << "the path read";
    for (int Id = 0; Id < 2; ++Id)
    {
        const DialogueBlockText Want = FullBlock(Id);
        const KaCSubDialogue Got = Dialogue.GetSubDialogue(Id);
        EXPECT_EQ(Got.SubDiaID, Want.SubDiaID);
        EXPECT_EQ(Got.Portrait, Want.Portrait);
        EXPECT_EQ(Got.Sound, Want.Sound);
        for (int k = 0; k < 6; ++k)
        {
            SCOPED_TRACE("block " + std::to_string(Id) + " line " + std::to_string(k + 1));
            EXPECT_EQ(Got.PNJLine[k], Want.Lines[k]);
            EXPECT_EQ(Got.Answer[k].Condition, Want.Answers[k].Condition);
            EXPECT_EQ(Got.Answer[k].PJLine, Want.Answers[k].Line);
            EXPECT_EQ(Got.Answer[k].Action.GetId(), GAME_MANAGER_SET_CURRENT_DIALOGUE_ITEMS);
            ASSERT_EQ(Got.Answer[k].Action.GetNumberParameter(), 1);
            EXPECT_EQ(Got.Answer[k].Action.GetParameterNumberAsString(0), std::to_string(k));
        }
    }
}

TEST_F(GameDialogueTest, FileNamesCountsAndStartsAsTheFileGivesThem)
{
    DialogueBlockText Empty;
    // The portrait defaults to "NONE", so it is cleared here. That leaves every text field of this
    // block empty.
    Empty.Portrait = "";
    struct Case
    {
        const char *What;
        const char *Stored;
        const char *Asked;
        std::string Text;
        int Blocks;
        int Current;
    } Cases[] = {
        {"a name without a dot takes .dlg", "talk.dlg", "talk", DialogueFile("T", 0, {FullBlock(0)}), 1, 0},
        {"a name with a dot is read unchanged", "talk.txt", "talk.txt", DialogueFile("T", 0, {FullBlock(0)}), 1, 0},
        {"no block keeps the start as current", "none.dlg", "none", DialogueHeader("T", 0, 3), 0, 3},
        {"a negative count reads no block", "neg.dlg", "neg", DialogueHeader("T", -5, 0) + DialogueBlock(Empty), 0, 0},
        {"empty values are kept empty", "blank.dlg", "blank", DialogueFile("T", 0, {Empty}), 1, 0},
    };
    // Stored is the name written to disk, and Asked is what LoadFile receives. In the first case,
    // "talk" is asked and "talk.dlg" is found.
    for (const Case &c : Cases)
    {
        SCOPED_TRACE(c.What);
        WriteDialogue(c.Stored, c.Text);
        KaCGameDialogue Dialogue;
        EXPECT_TRUE(Dialogue.LoadFile(c.Asked));
        EXPECT_EQ(Dialogue.GetCurrentSubDialogue(), c.Current);
        EXPECT_EQ(Dialogue.GetNumberSubDialogue(), c.Blocks);
        for (int i = 0; i < c.Blocks; ++i)
        {
            EXPECT_TRUE(Dialogue.HasSubDialogue(i));
            EXPECT_NO_THROW(Dialogue.GetSubDialogue(i));
        }
        // Probes the count itself, -1 and the largest int. At each of them HasSubDialogue must say
        // no and GetSubDialogue must throw, so the two agree at both edges. With no blocks, index
        // 0 is among these probes.
        for (const int Outside : {c.Blocks, -1, 2147483647})
        {
            EXPECT_FALSE(Dialogue.HasSubDialogue(Outside));
            EXPECT_THROW(Dialogue.GetSubDialogue(Outside), std::out_of_range);
        }
    }
    // The name has no dot, so "blank" resolves to blank.dlg, which the last case wrote.
    KaCGameDialogue Blank("blank");
    EXPECT_EQ(Blank.GetSubDialogue(0).Portrait, "");
    EXPECT_EQ(Blank.GetSubDialogue(0).PNJLine[5], "");
}

// Every cut of a two-block file short of its last line fails the load and leaves the
// dialogue as it was, whatever key the file stops before.
TEST_F(GameDialogueTest, AFileThatEndsEarlyFailsAndChangesNothing)
{
    const std::string Whole = DialogueFile("Cut", 1, {FullBlock(0), FullBlock(1)});
    std::vector<size_t> LineEnds;
    for (size_t at = Whole.find('\n'); at != std::string::npos; at = Whole.find('\n', at + 1))
        LineEnds.push_back(at + 1);
    // Five header lines plus 2 blocks × 27 lines gives 59 line ends. LineEnds[i] is the offset
    // just past line i + 1.
    ASSERT_EQ(LineEnds.size(), 5u + 2 * 27u);
    // Kept runs from 0 to 57. For example, Kept 5 leaves only the header, so the first block's
    // SubDiaID is missing.
    for (size_t Kept = 0; Kept + 1 < LineEnds.size(); ++Kept)
    {
        SCOPED_TRACE("lines kept: " + std::to_string(Kept));
        // Kept 0 writes an empty file. Otherwise the text is cut right after the Kept-th newline.
        WriteDialogue("cut.dlg", Whole.substr(0, Kept == 0 ? 0 : LineEnds[Kept - 1]));
        KaCGameDialogue Dialogue;
        EXPECT_THROW(Dialogue.LoadFile("cut"), KaCExpFileReadError);
        // These are the values of an unloaded dialogue, so a failed load must not have applied any
        // part of what it read.
        EXPECT_EQ(Dialogue.GetName(), "KaCGameDialogue");
        EXPECT_EQ(Dialogue.GetCurrentSubDialogue(), -1);
        EXPECT_EQ(Dialogue.GetNumberSubDialogue(), 0);
        EXPECT_EQ(Dialogue.GetBackgroundMaterial(), "MATERIAL_BLACK");
        EXPECT_THROW(Dialogue.GetSubDialogue(0), std::out_of_range);
    }
    // The whole text loads without throwing, so each failure above comes from the cut and not from
    // the content.
    WriteDialogue("cut.dlg", Whole);
    EXPECT_NO_THROW(KaCGameDialogue("cut"));
}

TEST_F(GameDialogueTest, AMissingFileLeavesTheConstructorWithItsException)
{
    // A missing file throws a different exception from a truncated one: KaCExpFileNotFound rather
    // than KaCExpFileReadError.
    EXPECT_THROW(KaCGameDialogue("absent"), KaCExpFileNotFound);
}

TEST_F(GameDialogueTest, NoSearchPathForDialoguesReadsNothing)
{
    // Rewrites the pack with only an interface entry of type 201. Reset comes before InitPaths so
    // that the dialogue path registered in SetUp is dropped.
    WriteOnePack("Base", {Entry(201, "../Data/Base/Interface/", "int")});
    Paths->Reset();
    ASSERT_TRUE(InitPaths());
    WriteDialogue("talk.dlg", DialogueFile("Talk", 0, {FullBlock(0)}));
    KaCGameDialogue Dialogue;
    // With no dialogue path, LoadFile returns false instead of throwing, and the object keeps its
    // defaults.
    EXPECT_FALSE(Dialogue.LoadFile("talk"));
    EXPECT_EQ(Dialogue.GetName(), "KaCGameDialogue");
    EXPECT_EQ(Dialogue.GetCurrentSubDialogue(), -1);
    KaCGameDialogue Constructed("talk");
    EXPECT_EQ(Constructed.GetCurrentSubDialogue(), -1) << "the constructor ignores the false answer";
}

TEST_F(GameDialogueTest, SaveFileWritesNothing)
{
    KaCGameDialogue Dialogue;
    // Reports success, yet no file appears at the relative path.
    EXPECT_TRUE(Dialogue.SaveFile("saved.dlg"));
    EXPECT_FALSE(std::filesystem::exists("saved.dlg"));
}
}

namespace
{
// The dialogue the game's interface opens: two blocks, every answer a real message.
TEST_F(GameDialogueTest, TheShippedBriefingReadsWhole)
{
    const std::string Shipped = std::string(KALVADAN_SOURCE_DIR) + "/Data/Base/Dialogue/Briefing.dlg";
    // The copy goes into the fixture's dialogue folder because loads look only under the fixture's
    // paths.
    std::filesystem::create_directories(Folder.GetPath() / DialogueFolder);
    std::filesystem::copy_file(Shipped, Folder.GetPath() / DialogueFolder / "Briefing.dlg");
    KaCGameDialogue Briefing("Briefing.dlg");
    EXPECT_EQ(Briefing.GetNumberSubDialogue(), 2);
    // The constructor makes the start block current, so this also shows that the shipped file
    // starts at block 0.
    EXPECT_EQ(Briefing.GetCurrentSubDialogue(), 0);
    for (int Block = 0; Block < 2; ++Block)
    {
        const KaCSubDialogue Read = Briefing.GetSubDialogue(Block);
        EXPECT_FALSE(Read.PNJLine[0].empty());
        for (const KaCDialogueAnswer &Answer : Read.Answer)
        {
            EXPECT_EQ(Answer.Action.GetId(), GAME_MANAGER_SET_CURRENT_DIALOGUE_ITEMS);
            EXPECT_EQ(Answer.Action.GetNumberParameter(), 1);
        }
        // Answer 1 of block 0 carries "1", and answer 1 of block 1 carries "0".
        EXPECT_EQ(Read.Answer[0].Action.GetParameterNumberAsString(0), std::to_string(1 - Block))
            << "answer 1 moves to the other block";
    }
}
}
