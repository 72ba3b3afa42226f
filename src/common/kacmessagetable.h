// The name table of message groups and messages: name to number, number to group
// and name, the case-blind name search of the console and the character a key
// message types. Filled once at start-up; read-only afterwards.
#ifndef KACMESSAGETABLE_H
#define KACMESSAGETABLE_H

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class KaCMessageTable
{
public:
    KaCMessageTable();
    KaCMessageTable(const KaCMessageTable &) = delete;
    KaCMessageTable &operator=(const KaCMessageTable &) = delete;

    // Registers the whole vocabulary, each group before its messages.
    virtual void Fill();

    // A number already present keeps its first entry. Both always answer 0.
    int AddGroup(std::string Name, int Group);
    // Ignored when the group is not registered.
    int AddMessage(int Group, std::string Name, int Id);

    // "" when the pair is not registered.
    std::string GetName(int Group, int Id) const;
    // Exact match; 0 when nothing matches.
    int GetId(int Group, std::string Name) const;
    int GetId(std::string Name) const;
    // 0 for a number no group holds.
    int GetGroup(int Id) const;
    // Every message name containing the text, letter case aside; a group's names stay together.
    std::vector<std::string> FindNames(std::string Text) const;
    // The character a KEYBOARD_DOWN message types, "" for any other number.
    std::string KeyToText(int Id) const;

    int GetGroupCount() const { return static_cast<int>(GroupOrder.size()); }
    int GetMessageCount() const { return MessageCount; }
    // "" when the group is not registered.
    std::string GetGroupName(int Group) const;

private:
    struct KaCGroupEntry
    {
        std::pair<int, std::string> Group;
        std::unique_ptr<std::unordered_map<int, std::string>> Messages;
        // Message numbers in registration order, so the name search is repeatable.
        std::vector<int> Order;
    };

    std::unordered_map<int, KaCGroupEntry> Groups;
    std::vector<int> GroupOrder;
    int MessageCount = 0;
    // Indexes kept by AddMessage so that the per-message lookups never walk the groups;
    // the first registration of a name or a number wins, as a walk would find it.
    std::unordered_map<std::string, int> IdByName;
    std::unordered_map<int, int> GroupById;
};

// The one table of the process; set by the kernel at start-up.
extern KaCMessageTable *MessageTable;

#endif
