/*
 * Formats each value as one tagged line and writes it to an ofstream; std::endl flushes every
 * line. Vectors become nested "<X>" to "<W>" float tags. Messages become their table name, group,
 * parameter count and numbered "Param:i" values. Success is read from the stream's fail bit, which
 * stays set across writes until Open clears it.
 */
#include "common/kacfileout.h"

#include <cstdio>

#include "common/kacmessage.h"
#include "common/kacmessagetable.h"
#include "common/kactagtext.h"
#include "math/kacvec2d.h"
#include "math/kacvec3d.h"
#include "math/kacvec4d.h"

namespace
{
const char *const ComponentTags[] = {"X", "Y", "Z", "W"};

std::string FloatText(float Value)
{
    // "%g" of a float never exceeds 12 characters ("-3.40282e+38").
    char buffer[32];
    // Example: 1234567.0f becomes "1.23457e+06", so values with more than six significant digits
    // do not read back exactly.
    std::snprintf(buffer, sizeof(buffer), "%g", static_cast<double>(Value));
    return buffer;
}

std::string InnerValue(const std::string &Key, const std::string &Value)
{
    return OpeningTag(Key) + Value + ClosingTag(Key);
}

std::string ComponentsText(const float *Components, int Count)
{
    std::string text;
    // Count must be at most 4, the number of tag names.
    for (int i = 0; i < Count; ++i)
        text += InnerValue(ComponentTags[i], FloatText(Components[i]));
    return text;
}

// A message whose group was set apart from its number is still written under the
// name its number has, so that it reads back as the same message.
std::string MessageName(const KaCMessage &Message)
{
    // Without a message table, every message is written with an empty name.
    if (!MessageTable)
        return "";
    const std::string name = MessageTable->GetName(Message.GetGroup(), Message.GetId());
    if (!name.empty())
        return name;
    // The second lookup uses the group the table assigns to this id, not the message's own group.
    return MessageTable->GetName(MessageTable->GetGroup(Message.GetId()), Message.GetId());
}
}

KaCFileOut::KaCFileOut()
{
}

KaCFileOut::KaCFileOut(const std::string &Name)
{
    Open(Name);
}

KaCFileOut::~KaCFileOut()
{
    File.close();
}

bool KaCFileOut::Open(const std::string &Name)
{
    // Closing first is needed because opening a stream that is already open fails and sets
    // failbit; clear drops error flags left by an earlier file so that the new one starts out
    // writable.
    if (File.is_open())
        File.close();
    File.clear();
    File.open(Name);
    return File.is_open();
}

bool KaCFileOut::WriteLine(const std::string &Key, const std::string &Value)
{
    File << InnerValue(Key, Value) << std::endl;
    // The fail state decides the result; with no file open the insertion fails too.
    return File.is_open() && !File.fail();
}

bool KaCFileOut::WriteBool(const std::string &Key, const bool *Value)
{
    return WriteLine(Key, *Value ? "1" : "0");
}

bool KaCFileOut::WriteInt(const std::string &Key, const int *Value)
{
    return WriteLine(Key, std::to_string(*Value));
}

bool KaCFileOut::WriteShort(const std::string &Key, const short *Value)
{
    return WriteLine(Key, std::to_string(*Value));
}

bool KaCFileOut::WriteLong(const std::string &Key, const long *Value)
{
    return WriteLine(Key, std::to_string(*Value));
}

bool KaCFileOut::WriteFloat(const std::string &Key, const float *Value)
{
    return WriteLine(Key, FloatText(*Value));
}

bool KaCFileOut::WriteString(const std::string &Key, const std::string *Value)
{
    return WriteLine(Key, *Value);
}

bool KaCFileOut::WriteMessage(const std::string &Key, const KaCMessage *Message)
{
    const int count = Message->GetNumberParameter();
    // Two parameters give "<IDMessage>n<#IDMessage><IDGroup>g<#IDGroup><Number Param>2<#Number
    // Param><Param:0>a<#Param:0><Param:1>b<#Param:1>"; IDGroup is always the message's own group.
    std::string text = InnerValue("IDMessage", MessageName(*Message)) +
                       InnerValue("IDGroup", std::to_string(Message->GetGroup())) +
                       InnerValue("Number Param", std::to_string(count));
    for (int i = 0; i < count; ++i)
        text += InnerValue("Param:" + std::to_string(i), Message->GetParameterNumberAsString(i));
    return WriteLine(Key, text);
}

bool KaCFileOut::WriteVec4D(const std::string &Key, const KaCVec4D *Value)
{
    const float c[] = {Value->x, Value->y, Value->z, Value->w};
    return WriteLine(Key, ComponentsText(c, 4));
}

bool KaCFileOut::WriteVec3D(const std::string &Key, const KaCVec3D *Value)
{
    const float c[] = {Value->x, Value->y, Value->z};
    return WriteLine(Key, ComponentsText(c, 3));
}

bool KaCFileOut::WriteVec2D(const std::string &Key, const KaCVec2D *Value)
{
    const float c[] = {Value->x, Value->y};
    return WriteLine(Key, ComponentsText(c, 2));
}
