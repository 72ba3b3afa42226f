/*
 * Reads a .dlg file key by key through KaCFileIn. A header gives the block count, the start block
 * and the background material; each block then holds an id, a portrait, a sound, six numbered
 * lines of the other character and six answers. Each answer is a condition, a numbered player line
 * and an action message, and every key read goes through Require.
 */
#include "gameengine/kacgamedialogue.h"

#include <stdexcept>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacfilein.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerobjectpath.h"

using namespace Kalvadan;

namespace
{
const char *const DialogueExtension = ".dlg";

std::string Numbered(const char *Key, int Number)
{
    return std::string(Key) + std::to_string(Number);
}
}

KaCGameDialogue::KaCGameDialogue()
KA_GUARD_BEGIN
    SetName("KaCGameDialogue");
    SetType(KAGAMEOBJECT_DIALOG);
    SetId(-1);
KA_GUARD_END("KaCGameDialogue::KaCGameDialogue(void)")

KaCGameDialogue::KaCGameDialogue(std::string FileName) : KaCGameDialogue()
{
    KA_GUARD_BEGIN
    LoadFile(FileName);
    KA_GUARD_END("KaCGameDialogue::KaCGameDialogue(std::string FileName)")
}

KaCGameDialogue::~KaCGameDialogue()
{
}

// Everything is read into scratch values first, so that a file that ends early leaves
// the dialogue as it was.
bool KaCGameDialogue::LoadFile(std::string FileName)
{
    KA_GUARD_BEGIN
    KaCManagerObjectPath *Paths = GET_MANAGER_OBJECTPATH;
    // A missing object-path manager does not stop the load; only a manager that has no search path
    // for this object kind does.
    if (Paths != nullptr && Paths->GetObjectPathList(GetType()).empty())
        return false;
    KaCFileIn File;
    std::string Name, Background;
    int Kind = GetType(), Count = 0, Start = 0;
    OpenContentFile(File, FileName, GetType(), DialogueExtension, Name, Kind);
    Require(File.ReadInt("Number sub dialog", &Count), File, "Number sub dialog");
    Require(File.ReadInt("Start sub dialog", &Start), File, "Start sub dialog");
    Require(File.ReadString("Background Material", &Background), File, "Background Material");
    // A negative count means no block; the blocks themselves are read until the count
    // or the file runs out, so a count larger than the file fails at its end.
    if (Count < 0)
        Count = 0;
    std::vector<KaCSubDialogue> Read;
    for (int i = 0; i < Count; ++i)
        Read.push_back(ReadSubDialogue(File));
    SetName(Name);
    SetType(static_cast<KaObject>(Kind));
    NumberSubDialogue = Count;
    StartSubDialogue = Start;
    // The current block restarts at the start block on every successful load.
    CurrentSubDialogue = Start;
    BackgroundMaterial = Background;
    // Blocks are appended after any left by an earlier load, so loading twice keeps the old blocks
    // ahead of the new ones while NumberSubDialogue holds only the new count.
    SubDialogues.insert(SubDialogues.end(), Read.begin(), Read.end());
    this->FileName = File.FileName;
    return true;
    KA_GUARD_END("bool KaCGameDialogue::LoadFile(std::string FileName)")
}

KaCSubDialogue KaCGameDialogue::ReadSubDialogue(KaCFileIn &File)
{
    KaCSubDialogue Block;
    Require(File.ReadInt("SubDiaID", &Block.SubDiaID), File, "SubDiaID");
    Require(File.ReadString("Portrait", &Block.Portrait), File, "Portrait");
    Require(File.ReadString("Sound", &Block.Sound), File, "Sound");
    for (int k = 0; k < DIALOGUE_LINE_COUNT; ++k)
    {
        const std::string Key = Numbered("PNJ Line ", k + 1);
        Require(File.ReadString(Key, &Block.PNJLine[k]), File, Key);
    }
    // All six lines are read before the first answer, so the file holds the lines as one run and
    // the six answers after them.
    for (int k = 0; k < DIALOGUE_LINE_COUNT; ++k)
        Block.Answer[k] = ReadAnswer(File, k + 1);
    return Block;
}

KaCDialogueAnswer KaCGameDialogue::ReadAnswer(KaCFileIn &File, int Number)
{
    KaCDialogueAnswer Answer;
    const std::string Line = Numbered("PJ Line ", Number);
    // Each answer is read as Condition, then PJ Line n, then Action, in that order in the file.
    Require(File.ReadInt("Condition", &Answer.Condition), File, "Condition");
    Require(File.ReadString(Line, &Answer.PJLine), File, Line);
    Require(File.ReadMessage("Action", &Answer.Action), File, "Action");
    return Answer;
}

bool KaCGameDialogue::SaveFile(std::string FileName)
{
    return true;
}

KaCSubDialogue KaCGameDialogue::GetSubDialogue(int Index) const
{
    KA_GUARD_BEGIN
    if (!HasSubDialogue(Index))
        throw std::out_of_range("sub-dialogue " + std::to_string(Index));
    return SubDialogues[static_cast<size_t>(Index)];
    KA_GUARD_END("KaCSubDialogue KaCGameDialogue::GetSubDialogue(int Index)")
}
