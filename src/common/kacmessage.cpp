/*
 * Each constructor starts from Reset, so every field has a defined value, and then sets the number
 * through SetId, so the group follows the table. Parameters are stored as text with a type code.
 * The getters convert that text on every call, whatever type it was added as, so a float added as
 * 2.5 reads as the int 2. Constructors, adders and getters run inside the call-stack guard macros.
 */
#include "common/kacmessage.h"

#include <cstdlib>
#include <stdexcept>

#include "common/kaccallstack.h"
#include "common/kactagtext.h"

KaCMessage::KaCMessage()
KA_GUARD_BEGIN
    Reset();
KA_GUARD_END("KaCMessage::KaCMessage(void)")

KaCMessage::KaCMessage(IDMessage Message)
KA_GUARD_BEGIN
    Reset();
    // SetId must come after Reset: Reset sets the group to GROUP_COMMON, and SetId replaces it
    // with the table's answer.
    SetId(Message);
KA_GUARD_END("KaCMessage::KaCMessage(IDMessage Message)")

KaCMessage::KaCMessage(IDMessage Message, int Origin)
KA_GUARD_BEGIN
    Reset();
    SetId(Message);
    // The parameter hides the member, so the member is reached through this.
    this->Origin = Origin;
KA_GUARD_END("KaCMessage::KaCMessage(IDMessage Message,int Origin)")

KaCMessage::KaCMessage(const KaCMessage &Message)
KA_GUARD_BEGIN
    Origin = Message.Origin;
    // The group is copied as a field rather than worked out again through SetId.
    Id = Message.Id;
    Group = Message.Group;
    Parameters = Message.Parameters;
    Chain = Message.Chain;
KA_GUARD_END("KaCMessage::KaCMessage(const KaCMessage& Message)")

void KaCMessage::SetId(IDMessage Id)
{
    this->Id = Id;
    // MessageTable stays null until the kernel sets it, so a message made before that gets group
    // 0.
    Group = MessageTable ? MessageTable->GetGroup(Id) : 0;
}

void KaCMessage::Reset()
{
    Origin = MESSAGE_ORIGIN_DEFAULT;
    Id = NO_MESSAGE;
    Group = GROUP_COMMON;
    Parameters.clear();
    // A fresh empty chain lets go of the links the old chain shared.
    Chain = KaCLoadChain();
}

void KaCMessage::AddParameter(int Parameter)
{
    KA_GUARD_BEGIN
    Parameters.emplace_back(std::to_string(Parameter), PARAMETER_INT);
    KA_GUARD_END("void KaCMessage::AddParameter(int Parameter)")
}

void KaCMessage::AddParameter(float Parameter)
{
    KA_GUARD_BEGIN
    // std::to_string formats a float as "%f".
    Parameters.emplace_back(std::to_string(Parameter), PARAMETER_FLOAT);
    KA_GUARD_END("void KaCMessage::AddParameter(float Parameter)")
}

void KaCMessage::AddParameter(std::string Parameter)
{
    KA_GUARD_BEGIN
    Parameters.emplace_back(std::move(Parameter), PARAMETER_STRING);
    KA_GUARD_END("void KaCMessage::AddParameter(std::string Parameter)")
}

void KaCMessage::AddParameter(bool Parameter)
{
    KA_GUARD_BEGIN
    Parameters.emplace_back(Parameter ? "1" : "0", PARAMETER_BOOL);
    // Stored as "1" or "0". Reading it back with GetParameterNumberAsBool treats any nonzero
    // number as true.
    KA_GUARD_END("void KaCMessage::AddParameter(bool Parameter)")
}

void KaCMessage::AddParameterId(Kalvadan::KaId Parameter)
{
    KA_GUARD_BEGIN
    Parameters.emplace_back(std::to_string(Parameter), PARAMETER_ID);
    KA_GUARD_END("void KaCMessage::AddParameterId(Kalvadan::KaId Parameter)")
}

const KaCMessage::Parameter &KaCMessage::ParameterAt(int Number) const
{
    // A negative index wraps to a huge one, which at() rejects like any other.
    return Parameters.at(static_cast<size_t>(Number));
}

int KaCMessage::GetParameterNumberAsInt(int Number) const
{
    KA_GUARD_BEGIN
    // Saturating: atoi is undefined past the int range.
    return TagValueToInt(ParameterAt(Number).first);
    KA_GUARD_END("int KaCMessage::GetParameterNumberAsInt(int Number)")
}

float KaCMessage::GetParameterNumberAsFloat(int Number) const
{
    KA_GUARD_BEGIN
    return static_cast<float>(std::atof(ParameterAt(Number).first.c_str()));
    KA_GUARD_END("float KaCMessage::GetParameterNumberAsFloat(int Number)")
}

std::string KaCMessage::GetParameterNumberAsString(int Number) const
{
    KA_GUARD_BEGIN
    return ParameterAt(Number).first;
    KA_GUARD_END("std::string KaCMessage::GetParameterNumberAsString(int Number)")
}

Kalvadan::KaId KaCMessage::GetParameterNumberAsKaId(int Number) const
{
    KA_GUARD_BEGIN
    // Ids are 32-bit: a longer number stops at the limit instead of wrapping.
    return static_cast<Kalvadan::KaId>(TagValueToInt(ParameterAt(Number).first));
    KA_GUARD_END("Kalvadan::KaId KaCMessage::GetParameterNumberAsKaId(int Number)")
}

bool KaCMessage::GetParameterNumberAsBool(int Number) const
{
    KA_GUARD_BEGIN
    return TagValueToInt(ParameterAt(Number).first) != 0;
    KA_GUARD_END("bool KaCMessage::GetParameterNumberAsBool(int Number)")
}

int KaCMessage::GetParameterNumberType(int Number) const
{
    KA_GUARD_BEGIN
    return ParameterAt(Number).second;
    KA_GUARD_END("int KaCMessage::GetParameterNumberType(int Number)")
}

std::ostream &operator<<(std::ostream &Stream, const KaCMessage &Message)
{
    // The number is printed as unsigned, so -1 prints as 4294967295. Origin, group, chain and
    // parameter types are not printed.
    Stream << "Message:" << static_cast<uint32_t>(Message.Id) << " Number Parameter:"
           << Message.GetNumberParameter();
    for (size_t i = 0; i < Message.Parameters.size(); ++i)
        Stream << " Parameter number :" << i << " Parameter:" << Message.Parameters[i].first;
    return Stream;
}
