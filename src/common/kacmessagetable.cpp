/*
 * Fill walks the vocabulary rows in order, and each group row sets the group that the message rows
 * after it join. Every group keeps its own number-to-name map and its registration order.
 * AddMessage also fills IdByName and GroupById, so a lookup by name or by number is one hash find.
 * GroupOrder and Order make FindNames answer in registration order, whatever order the hash maps
 * hold. KeyToText reads its own fixed table of key ranges, not the registered names.
 */
#include "common/kacmessagetable.h"

#include <algorithm>

#include "common/kacmessagevocabulary.h"

// Null until the kernel sets it; KaCMessage::SetId checks it before asking.
KaCMessageTable *MessageTable = nullptr;

namespace
{
// Key messages that type a character. A row covers First, First + Step, ... up to Last,
// the character advancing by one per step.
struct KaKeyTextRow
{
    int First;
    int Last;
    int Step;
    unsigned char Character;
};

const KaKeyTextRow KeyTextRows[] = {
    {KEYBOARD_DOWN_A, KEYBOARD_DOWN_Z, 2, 'A'},
    {KEYBOARD_DOWN_a, KEYBOARD_DOWN_z, 2, 'a'},
    // Superscript two of the 8-bit character set: the key left of 1 on a French keyboard.
    {KEYBOARD_DOWN_EXP, KEYBOARD_DOWN_EXP, 1, 0xB2},
    {KEYBOARD_DOWN_SPACE, KEYBOARD_DOWN_SPACE, 1, ' '},
    {KEYBOARD_DOWN__, KEYBOARD_DOWN__, 1, '_'},
    {KEYBOARD_DOWN_2POINTS, KEYBOARD_DOWN_2POINTS, 1, ':'},
    {KEYBOARD_DOWN_POINT, KEYBOARD_DOWN_POINT, 1, '.'},
    {KEYBOARD_DOWN_0, KEYBOARD_DOWN_9, 1, '0'},
    {KEYBOARD_NUMERIC_PAD_DOWN_0, KEYBOARD_NUMERIC_PAD_DOWN_9, 1, '0'},
    {KEYBOARD_DOWN_EQUAL, KEYBOARD_DOWN_EQUAL, 1, '='},
    {KEYBOARD_DOWN_PERIOD, KEYBOARD_DOWN_PERIOD, 1, '.'},
};

// Only A to Z are lowered; bytes of the upper half stay as they are.
char LowerAscii(char c)
{
    // Works byte by byte, so A to Z is the whole range that is lowered.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool ContainsIgnoringCase(const std::string &Name, const std::string &Text)
{
    const auto equal = [](char a, char b) { return LowerAscii(a) == LowerAscii(b); };
    // An empty Text matches at the start of any name, so FindNames("") returns every non-empty
    // name.
    return std::search(Name.begin(), Name.end(), Text.begin(), Text.end(), equal) != Name.end();
}
}

KaCMessageTable::KaCMessageTable()
{
}

void KaCMessageTable::Fill()
{
    // Message rows that come before the first group row go to group 0, and AddMessage ignores them
    // unless group 0 is registered.
    int group = 0;
    for (size_t i = 0; i < MessageVocabularySize; ++i)
    {
        const KaMessageVocabularyRow &row = MessageVocabulary[i];
        if (row.IsGroup)
        {
            group = row.Number;
            AddGroup(row.Name, group);
        }
        else
            AddMessage(group, row.Name, row.Number);
    }
}

int KaCMessageTable::AddGroup(std::string Name, int Group)
{
    // An early return keeps the first entry together with the messages already in it.
    if (Groups.count(Group) != 0)
        return 0;
    KaCGroupEntry &entry = Groups[Group];
    entry.Group = std::make_pair(Group, std::move(Name));
    entry.Messages.reset(new std::unordered_map<int, std::string>());
    GroupOrder.push_back(Group);
    return 0;
}

int KaCMessageTable::AddMessage(int Group, std::string Name, int Id)
{
    const auto group = Groups.find(Group);
    if (group == Groups.end())
        return 0;
    KaCGroupEntry &entry = group->second;
    // The emplace fails when the number is already in this group; the name is then neither indexed
    // nor counted.
    if (!entry.Messages->emplace(Id, Name).second)
        return 0;
    entry.Order.push_back(Id);
    ++MessageCount;
    // emplace never overwrites, so when two groups share a name or a number, the first
    // registration stays in the index.
    IdByName.emplace(std::move(Name), Id);
    GroupById.emplace(Id, Group);
    return 0;
}

std::string KaCMessageTable::GetName(int Group, int Id) const
{
    const auto group = Groups.find(Group);
    if (group == Groups.end())
        return "";
    const auto message = group->second.Messages->find(Id);
    return message == group->second.Messages->end() ? "" : message->second;
}

int KaCMessageTable::GetId(int Group, std::string Name) const
{
    const auto group = Groups.find(Group);
    if (group == Groups.end())
        return 0;
    const std::unordered_map<int, std::string> &messages = *group->second.Messages;
    // The index holds the name's first registration anywhere; that number is accepted only if this
    // group maps it to the same name.
    const auto indexed = IdByName.find(Name);
    if (indexed != IdByName.end())
    {
        const auto message = messages.find(indexed->second);
        if (message != messages.end() && message->second == Name)
            return indexed->second;
    }
    // The name may also stand in this group under a later registration.
    for (const int id : group->second.Order)
        if (messages.at(id) == Name)
            return id;
    return 0;
}

int KaCMessageTable::GetId(std::string Name) const
{
    const auto indexed = IdByName.find(Name);
    return indexed == IdByName.end() ? 0 : indexed->second;
}

int KaCMessageTable::GetGroup(int Id) const
{
    const auto indexed = GroupById.find(Id);
    return indexed == GroupById.end() ? 0 : indexed->second;
}

std::vector<std::string> KaCMessageTable::FindNames(std::string Text) const
{
    std::vector<std::string> names;
    for (const int number : GroupOrder)
    {
        // at() finds every group, because AddGroup adds to GroupOrder only after it creates the
        // entry.
        const KaCGroupEntry &entry = Groups.at(number);
        for (const int id : entry.Order)
        {
            const std::string &name = entry.Messages->at(id);
            if (ContainsIgnoringCase(name, Text))
                names.push_back(name);
        }
    }
    return names;
}

std::string KaCMessageTable::KeyToText(int Id) const
{
    for (const KaKeyTextRow &row : KeyTextRows)
    {
        // A number outside the row or between its steps moves on to the next row; rows are tried
        // in table order.
        if (Id < row.First || Id > row.Last || (Id - row.First) % row.Step != 0)
            continue;
        // With First A and step 2, the number First + 4 gives 'A' + 2, which is 'C'. Character is
        // unsigned, so 0xB2 adds as 178. Both digit rows give the same characters.
        const int character = row.Character + (Id - row.First) / row.Step;
        return std::string(1, static_cast<char>(character));
    }
    return "";
}

std::string KaCMessageTable::GetGroupName(int Group) const
{
    const auto group = Groups.find(Group);
    return group == Groups.end() ? "" : group->second.Group.second;
}
