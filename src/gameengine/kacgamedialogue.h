// A branching conversation read from a ".dlg" file: sub-dialogues of a portrait, six
// lines the other character says and six numbered answers, each carrying the message
// pushed when the player picks it. Data only: the dialogue manager shows and drives it.
#ifndef KACGAMEDIALOGUE_H
#define KACGAMEDIALOGUE_H

#include <string>
#include <vector>

#include "common/kacmessage.h"
#include "object/object2d/kacobject2d.h"

class KaCFileIn;

const int DIALOGUE_LINE_COUNT = 6;

struct KaCDialogueAnswer
{
    // Read and kept; nothing evaluates it.
    int Condition = 0;
    // Not shown when empty, yet the answer can still be chosen.
    std::string PJLine;
    KaCMessage Action;
};

struct KaCSubDialogue
{
    // Read and kept; nothing else uses it.
    int SubDiaID = 0;
    // A material name, or "NONE" for no portrait.
    std::string Portrait;
    // Read and kept; nothing plays it.
    std::string Sound;
    std::string PNJLine[DIALOGUE_LINE_COUNT];
    KaCDialogueAnswer Answer[DIALOGUE_LINE_COUNT];
};

class KaCGameDialogue : public KaCObject2D
{
public:
    KaCGameDialogue();
    // Reads the file; what LoadFile answers is not kept, but a file that is missing or
    // ends early leaves the constructor with its exception.
    explicit KaCGameDialogue(std::string FileName);
    ~KaCGameDialogue() override;

    // ".dlg" is appended to a name without a dot. False, reading nothing, when the kind
    // has no search path. A file that ends before its last key throws
    // KaCExpFileReadError and changes nothing. The path read is kept as the file name.
    bool LoadFile(std::string FileName) override;
    // There is no writer: nothing is written.
    bool SaveFile(std::string FileName) override;

    // A copy; an index outside the list throws std::out_of_range.
    KaCSubDialogue GetSubDialogue(int Index) const;
    // True when Index names one of the sub-dialogues read.
    bool HasSubDialogue(int Index) const { return Index >= 0 && static_cast<size_t>(Index) < SubDialogues.size(); }
    int GetCurrentSubDialogue() const { return CurrentSubDialogue; }
    // Not checked here: GetSubDialogue checks when the index is used.
    void SetCurrentSubDialogue(int Index) { CurrentSubDialogue = Index; }
    std::string GetBackgroundMaterial() const { return BackgroundMaterial; }
    int GetNumberSubDialogue() const { return NumberSubDialogue; }
    int GetStartSubDialogue() const { return StartSubDialogue; }

private:
    static KaCSubDialogue ReadSubDialogue(KaCFileIn &File);
    static KaCDialogueAnswer ReadAnswer(KaCFileIn &File, int Number);

    int CurrentSubDialogue = -1;
    int NumberSubDialogue = 0;
    int StartSubDialogue = 0;
    std::string BackgroundMaterial = "MATERIAL_BLACK";
    std::vector<KaCSubDialogue> SubDialogues;
};

#endif
