#include "common/kacfilein.h"

#include <cstdint>
#include <vector>

#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacmessagetable.h"
#include "common/kacshareddata.h"
#include "common/kactagtext.h"
#include "math/kacanimatedvalue.h"
#include "math/kacvec2d.h"
#include "math/kacvec3d.h"
#include "math/kacvec4d.h"

namespace
{
const char *const ComponentTags[] = {"X", "Y", "Z", "W"};

// One inner value of an animated value; exactly one of the member pointers is set.
struct KaAnimatedField
{
    const char *Tag;
    float KaCAnimatedValue::*Float;
    bool KaCAnimatedValue::*Bool;
    int32_t KaCAnimatedValue::*Int;
};

const KaAnimatedField AnimatedFields[] = {
    {"Init", &KaCAnimatedValue::Init, nullptr, nullptr},
    {"Max", &KaCAnimatedValue::Max, nullptr, nullptr},
    {"Min", &KaCAnimatedValue::Min, nullptr, nullptr},
    {"Constant", nullptr, &KaCAnimatedValue::Constant, nullptr},
    {"Random", nullptr, &KaCAnimatedValue::Random, nullptr},
    {"Progress", nullptr, &KaCAnimatedValue::Progress, nullptr},
    {"Progress Value", &KaCAnimatedValue::ProgressValue, nullptr, nullptr},
    {"Progress Time", nullptr, nullptr, &KaCAnimatedValue::ProgressTime},
    {"Restart on Max", nullptr, &KaCAnimatedValue::RestartOnMax, nullptr},
    {"Restart on Min", nullptr, &KaCAnimatedValue::RestartOnMin, nullptr},
};

void ReadAnimatedField(const std::string &Text, const KaAnimatedField &Field, KaCAnimatedValue &Value)
{
    const std::string start = OpeningTag(Field.Tag);
    const std::string end = ClosingTag(Field.Tag);
    if (Field.Float)
        Value.*Field.Float = ExtractBetweenAsFloat(Text, start, end);
    else if (Field.Bool)
        Value.*Field.Bool = ExtractBetweenAsBool(Text, start, end);
    else
        Value.*Field.Int = ExtractBetweenAsInt(Text, start, end);
}

// Every parameter the count announces must stand in the value: a count that lies
// fails at the first missing one instead of reading past what the line holds.
std::vector<std::string> ReadParameters(const std::string &Text)
{
    const int count = ExtractBetweenAsInt(Text, "<Number Param>", "<#Number Param>");
    std::vector<std::string> parameters;
    for (int i = 0; i < count; ++i)
    {
        const std::string key = "Param:" + std::to_string(i);
        parameters.push_back(ExtractBetween(Text, OpeningTag(key), ClosingTag(key)));
    }
    return parameters;
}
}

KaCFileIn::KaCFileIn() : Opened(false)
{
}

KaCFileIn::KaCFileIn(const std::string &Name) : Opened(false)
{
    OpenStream(Name, "File not found: ");
}

KaCFileIn::~KaCFileIn()
{
    Close();
}

bool KaCFileIn::Open(const std::string &Name)
{
    return OpenStream(Name, "File not found:");
}

bool KaCFileIn::OpenStream(const std::string &Name, const char *LogText)
{
    std::ifstream file(Name);
    if (!file.is_open())
    {
        if (SharedData)
            SharedData->Log << LogText << Name << std::endl;
        throw KaCExpFileNotFound(Name);
    }
    // Moving the new stream in closes the file held before.
    File = std::move(file);
    Opened = true;
    FileName = Name;
    return true;
}

void KaCFileIn::Close()
{
    File.close();
    Opened = false;
}

bool KaCFileIn::ReadValue(const std::string &Key, std::string *Value)
{
    std::string line;
    if (!Opened || !ReadTextLine(File, line))
        return false;
    *Value = ExtractBetween(line, OpeningTag(Key), ClosingTag(Key));
    return true;
}

bool KaCFileIn::ReadBool(const std::string &Key, bool *Value)
{
    std::string text;
    if (!ReadValue(Key, &text))
        return false;
    *Value = TagValueToBool(text);
    return true;
}

bool KaCFileIn::ReadInt(const std::string &Key, int *Value)
{
    std::string text;
    if (!ReadValue(Key, &text))
        return false;
    *Value = TagValueToInt(text);
    return true;
}

bool KaCFileIn::ReadFloat(const std::string &Key, float *Value)
{
    std::string text;
    if (!ReadValue(Key, &text))
        return false;
    *Value = TagValueToFloat(text);
    return true;
}

bool KaCFileIn::ReadString(const std::string &Key, std::string *Value)
{
    std::string text;
    if (!ReadValue(Key, &text))
        return false;
    *Value = text;
    return true;
}

bool KaCFileIn::ReadMessage(const std::string &Key, KaCMessage *Message)
{
    std::string text;
    if (!ReadValue(Key, &text))
        return false;
    const std::string name = ExtractBetween(text, "<IDMessage>", "<#IDMessage>");
    const std::vector<std::string> parameters = ReadParameters(text);
    // SetId takes the group from the table: 0 for id 0, a name the table lacks.
    Message->SetId(MessageTable ? MessageTable->GetId(name) : 0);
    for (const std::string &parameter : parameters)
        Message->AddParameter(parameter);
    return true;
}

bool KaCFileIn::ReadComponents(const std::string &Key, int Count, float *Components)
{
    std::string text;
    if (!ReadValue(Key, &text))
        return false;
    for (int i = 0; i < Count; ++i)
        Components[i] = ExtractBetweenAsFloat(text, OpeningTag(ComponentTags[i]), ClosingTag(ComponentTags[i]));
    return true;
}

bool KaCFileIn::ReadVec4D(const std::string &Key, KaCVec4D *Value)
{
    float c[4];
    if (!ReadComponents(Key, 4, c))
        return false;
    Value->SetValue(c[0], c[1], c[2], c[3]);
    return true;
}

bool KaCFileIn::ReadVec3D(const std::string &Key, KaCVec3D *Value)
{
    float c[3];
    if (!ReadComponents(Key, 3, c))
        return false;
    Value->SetValue(c[0], c[1], c[2]);
    return true;
}

bool KaCFileIn::ReadVec2D(const std::string &Key, KaCVec2D *Value)
{
    float c[2];
    if (!ReadComponents(Key, 2, c))
        return false;
    Value->SetValue(c[0], c[1]);
    return true;
}

bool KaCFileIn::ReadAnimatedValue(const std::string &Key, KaCAnimatedValue *Value)
{
    std::string text;
    if (!ReadValue(Key, &text))
        return false;
    // Filled on a copy so that a value missing one of its tags changes nothing.
    KaCAnimatedValue read = *Value;
    for (const KaAnimatedField &field : AnimatedFields)
        ReadAnimatedField(text, field, read);
    read.LastTime = 0;
    read.Current = read.Init;
    *Value = read;
    return true;
}
