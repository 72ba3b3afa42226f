// Builds ".dlg" texts for tests: the five header keys, then each block's 27 lines in
// the order the reader takes them.
#ifndef TESTS_GAMEENGINE_KACDIALOGUEFILE_H
#define TESTS_GAMEENGINE_KACDIALOGUEFILE_H

#include <string>
#include <vector>

#include "support/actionline.h"

struct DialogueAnswerText
{
    int Condition = 0;
    std::string Line;
    // A whole "<Action>...<#Action>" line, as Action() writes it.
    std::string ActionLine = Action("NO_MESSAGE");
};

// Each block writes 27 lines: its own 3, then 6 PNJ lines, then 3 lines per answer for 6 answers.
// Lines and Answers start with six entries because DialogueBlock reads indexes 0 to 5 of each.
struct DialogueBlockText
{
    int SubDiaID = 0;
    std::string Portrait = "NONE";
    std::string Sound;
    std::vector<std::string> Lines = std::vector<std::string>(6);
    std::vector<DialogueAnswerText> Answers = std::vector<DialogueAnswerText>(6);
};

// Each key takes one line. Tagged("Sound", "") gives "<Sound><#Sound>\n", so an empty value still
// yields a whole line for the reader.
inline std::string Tagged(const std::string &Key, const std::string &Value)
{
    return "<" + Key + ">" + Value + "<#" + Key + ">\n";
}

// Count and Start are written as given, so a test can declare a count that disagrees with the
// blocks appended after it, such as -5 with one block.
inline std::string DialogueHeader(const std::string &Name, int Count, int Start,
                                  const std::string &Background = "MATERIAL_BLACK", int Kind = 1001)
{
    return Tagged("Object name", Name) + Tagged("Object type", std::to_string(Kind)) +
           Tagged("Number sub dialog", std::to_string(Count)) + Tagged("Start sub dialog", std::to_string(Start)) +
           Tagged("Background Material", Background);
}

inline std::string DialogueBlock(const DialogueBlockText &Block)
{
    std::string Text = Tagged("SubDiaID", std::to_string(Block.SubDiaID)) + Tagged("Portrait", Block.Portrait) +
                       Tagged("Sound", Block.Sound);
    for (size_t k = 0; k < 6; ++k)
        Text += Tagged("PNJ Line " + std::to_string(k + 1), Block.Lines[k]);
    // Each answer takes three lines in turn: its condition, its PJ line numbered k + 1, then its
    // stored action line.
    for (size_t k = 0; k < 6; ++k)
    {
        const DialogueAnswerText &Answer = Block.Answers[k];
        Text += Tagged("Condition", std::to_string(Answer.Condition)) +
                Tagged("PJ Line " + std::to_string(k + 1), Answer.Line) + Answer.ActionLine;
    }
    return Text;
}

inline std::string DialogueFile(const std::string &Name, int Start, const std::vector<DialogueBlockText> &Blocks,
                                const std::string &Background = "MATERIAL_BLACK")
{
    // The count comes from the block list, so the header always matches the blocks that follow it.
    std::string Text = DialogueHeader(Name, static_cast<int>(Blocks.size()), Start, Background);
    for (const DialogueBlockText &Block : Blocks)
        Text += DialogueBlock(Block);
    return Text;
}

#endif
