// The engine message: who made it (origin), what it is (number and group) and an
// ordered list of parameters held as text with a type code. A plain value, copied
// through the queue; its group comes from the name table whenever the number is set.
#ifndef KACMESSAGE_H
#define KACMESSAGE_H

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/kacloadchain.h"
#include "common/kacmessagetable.h"
#include "common/kacmessagevocabulary.h"
#include "common/kaobjecttype.h"

typedef int32_t IDMessage;

enum KaParameterType : int32_t
{
    PARAMETER_INT = 0,
    PARAMETER_FLOAT = 1,
    PARAMETER_STRING = 2,
    PARAMETER_ID = 3,
    PARAMETER_BOOL = 4
};

// The origin is carried and copied. Only the interface zones branch on it: they ignore
// the messages they pushed themselves, or a zone whose message is its own action would
// fire again on every drain.
constexpr int MESSAGE_ORIGIN_DEFAULT = 1000;
constexpr int MESSAGE_ORIGIN_INPUT = 1003;
constexpr int MESSAGE_ORIGIN_CONSOLE = 1005;
constexpr int MESSAGE_ORIGIN_INTERFACE = 1017;
constexpr int MESSAGE_ORIGIN_FLUX_EMPTY = 1900;

class KaCMessage
{
public:
    typedef std::pair<std::string, KaParameterType> Parameter;

    KaCMessage();
    KaCMessage(IDMessage Message);
    KaCMessage(IDMessage Message, int Origin);
    // Keeps the source's group as it is; the table is not asked again.
    KaCMessage(const KaCMessage &Message);
    KaCMessage(KaCMessage &&Message) noexcept = default;
    KaCMessage &operator=(const KaCMessage &Message) = default;
    KaCMessage &operator=(KaCMessage &&Message) noexcept = default;
    ~KaCMessage() = default;

    // The group becomes the table's answer: 0 for an unknown number or while no table exists.
    void SetId(IDMessage Id);
    void SetGroup(int Group) { this->Group = Group; }
    void SetOrigin(int Origin) { this->Origin = Origin; }
    void SetChain(const KaCLoadChain &Chain) { this->Chain = Chain; }
    // Clears the chain too.
    void Reset();

    IDMessage GetId() const { return Id; }
    int GetGroup() const { return Group; }
    int GetOrigin() const { return Origin; }
    // The content files whose objects sent it; empty for what a person, the start-up
    // script or the engine itself sent.
    const KaCLoadChain &GetChain() const { return Chain; }
    int GetNumberParameter() const { return static_cast<int>(Parameters.size()); }

    void AddParameter(int Parameter);
    void AddParameter(float Parameter);
    void AddParameter(std::string Parameter);
    // A literal text is a string parameter, not a pointer turned into a bool.
    void AddParameter(const char *Parameter) { AddParameter(std::string(Parameter)); }
    void AddParameter(bool Parameter);
    // Kalvadan::KaId is the same type as int here, so the id form has a name of its own.
    void AddParameterId(Kalvadan::KaId Parameter);

    // Any parameter reads as any type; an index outside the list throws std::out_of_range.
    // Numbers read as atoi reads them, except that one past the int range stops at its limit.
    int GetParameterNumberAsInt(int Number) const;
    float GetParameterNumberAsFloat(int Number) const;
    std::string GetParameterNumberAsString(int Number) const;
    Kalvadan::KaId GetParameterNumberAsKaId(int Number) const;
    bool GetParameterNumberAsBool(int Number) const;
    int GetParameterNumberType(int Number) const;

    friend std::ostream &operator<<(std::ostream &Stream, const KaCMessage &Message);

private:
    const Parameter &ParameterAt(int Number) const;

    int Origin;
    IDMessage Id;
    int Group;
    std::vector<Parameter> Parameters;
    KaCLoadChain Chain;
};

std::ostream &operator<<(std::ostream &Stream, const KaCMessage &Message);

#endif
