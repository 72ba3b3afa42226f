#include "common/kacfilein.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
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

// Calls Found(i, position, value start) for every "<Param:i>" of Text, or "<#Param:i>"
// with Mark "<#Param:", whose i is below Limit, in text order. Only i written as "%d"
// writes it counts: "<Param:05>" is no tag of parameter 5.
template <class Found>
void FindParameterTags(const std::string &Text, const std::string &Mark, size_t Limit, Found found)
{
    for (size_t at = Text.find(Mark); at != std::string::npos; at = Text.find(Mark, at + 1))
    {
        const size_t digits = at + Mark.size();
        size_t end = digits;
        uint64_t index = 0;
        // Ten digits already exceed any index a line could hold.
        for (; end < Text.size() && end - digits < 10 && Text[end] >= '0' && Text[end] <= '9'; ++end)
            index = index * 10 + static_cast<uint64_t>(Text[end] - '0');
        if (end == digits || end >= Text.size() || Text[end] != '>' || (Text[digits] == '0' && end - digits > 1))
            continue;
        if (index < Limit)
            found(static_cast<size_t>(index), at, end + 1);
    }
}

// Every parameter the count announces must stand in the value: a count that lies
// fails at the first missing one instead of reading past what the line holds. Each
// parameter is found as ExtractBetween would find it (its first opening tag, then the
// first closing tag after it), but from one pass over the value for all of them.
std::vector<std::string> ReadParameters(const std::string &Text)
{
    const int count = ExtractBetweenAsInt(Text, "<Number Param>", "<#Number Param>");
    if (count <= 0)
        return {};
    // Each parameter takes at least the nine characters of "<Param:i>": a larger count
    // cannot be met, and bounds nothing it allocates.
    const size_t shortestTag = 9;
    const size_t limit = std::min(static_cast<size_t>(count), Text.size() / shortestTag + 1);
    std::vector<size_t> begins(limit, std::string::npos);
    std::vector<size_t> ends(limit, std::string::npos);
    FindParameterTags(Text, "<Param:", limit, [&](size_t i, size_t, size_t valueStart) {
        if (begins[i] == std::string::npos)
            begins[i] = valueStart;
    });
    FindParameterTags(Text, "<#Param:", limit, [&](size_t i, size_t at, size_t) {
        if (ends[i] == std::string::npos && begins[i] != std::string::npos && at >= begins[i])
            ends[i] = at;
    });
    std::vector<std::string> parameters;
    parameters.reserve(limit);
    for (size_t i = 0; i < limit; ++i)
    {
        if (ends[i] == std::string::npos)
            throw KaCExpStringNotFound();
        parameters.push_back(Text.substr(begins[i], ends[i] - begins[i]));
    }
    if (static_cast<size_t>(count) > limit)
        throw KaCExpStringNotFound();
    return parameters;
}

// The system opens a folder for reading and then reads it as an empty file: it fails
// here as a missing file does.
bool OpenTextFile(std::ifstream &File, const std::string &Name)
{
    std::error_code ignored;
    if (std::filesystem::is_directory(Name, ignored))
        return false;
    File.open(Name);
    return File.is_open();
}

bool IsBlankLine(const std::string &Line)
{
    return Line.find_first_not_of(" \t\r\v\f") == std::string::npos;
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
    std::ifstream file;
    if (!OpenTextFile(file, Name))
    {
        if (SharedData)
            SharedData->Log << LogText << Name << std::endl;
        throw KaCExpFileNotFound(Name);
    }
    // Moving the new stream in closes the file held before.
    File = std::move(file);
    Opened = true;
    FileName = Name;
    LineNumber = 0;
    return true;
}

void KaCFileIn::Close()
{
    File.close();
    Opened = false;
}

bool KaCFileIn::NextLine(std::string &Line)
{
    if (!Opened)
        return false;
    while (ReadTextLine(File, Line))
    {
        ++LineNumber;
        if (!SkipBlank || !IsBlankLine(Line))
            return true;
    }
    return false;
}

template <class Parse>
bool KaCFileIn::ReadValue(const std::string &Key, Parse parse)
{
    std::string line;
    if (!NextLine(line))
        return false;
    try
    {
        parse(ExtractBetween(line, OpeningTag(Key), ClosingTag(Key)));
    }
    catch (const KaCExpStringNotFound &)
    {
        // Whoever reads the file reports the failure its own way; this line says where.
        const std::string text =
            "Unreadable line " + std::to_string(LineNumber) + " of file :" + FileName + " Key:" + Key;
        if (SharedData)
            SharedData->Log << text << std::endl;
        throw KaCExpStringNotFound(text);
    }
    return true;
}

bool KaCFileIn::ReadBool(const std::string &Key, bool *Value)
{
    return ReadValue(Key, [&](const std::string &Text) { *Value = TagValueToBool(Text); });
}

bool KaCFileIn::ReadInt(const std::string &Key, int *Value)
{
    return ReadValue(Key, [&](const std::string &Text) { *Value = TagValueToInt(Text); });
}

bool KaCFileIn::ReadFloat(const std::string &Key, float *Value)
{
    return ReadValue(Key, [&](const std::string &Text) { *Value = TagValueToFloat(Text); });
}

bool KaCFileIn::ReadString(const std::string &Key, std::string *Value)
{
    return ReadValue(Key, [&](const std::string &Text) { *Value = Text; });
}

bool KaCFileIn::ReadMessage(const std::string &Key, KaCMessage *Message)
{
    return ReadValue(Key, [&](const std::string &Text) {
        const std::string name = ExtractBetween(Text, "<IDMessage>", "<#IDMessage>");
        const std::vector<std::string> parameters = ReadParameters(Text);
        // SetId takes the group from the table: 0 for id 0, a name the table lacks.
        Message->SetId(MessageTable ? MessageTable->GetId(name) : 0);
        for (const std::string &parameter : parameters)
            Message->AddParameter(parameter);
    });
}

bool KaCFileIn::ReadComponents(const std::string &Key, int Count, float *Components)
{
    return ReadValue(Key, [&](const std::string &Text) {
        for (int i = 0; i < Count; ++i)
            Components[i] = ExtractBetweenAsFloat(Text, OpeningTag(ComponentTags[i]), ClosingTag(ComponentTags[i]));
    });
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
    return ReadValue(Key, [&](const std::string &Text) {
        // Filled on a copy so that a value missing one of its tags changes nothing.
        KaCAnimatedValue read = *Value;
        for (const KaAnimatedField &field : AnimatedFields)
            ReadAnimatedField(Text, field, read);
        read.LastTime = 0;
        read.Current = read.Init;
        *Value = read;
    });
}
