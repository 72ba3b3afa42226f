#include "common/kactagtext.h"

#include <climits>
#include <cstdlib>
#include <fstream>

#include "common/kacexception.h"

std::string OpeningTag(const std::string &Key)
{
    return "<" + Key + ">";
}

std::string ClosingTag(const std::string &Key)
{
    return "<#" + Key + ">";
}

std::string ExtractBetween(const std::string &Text, const std::string &StartTag, const std::string &EndTag)
{
    const std::string::size_type start = Text.find(StartTag);
    if (start == std::string::npos)
        throw KaCExpStringNotFound();
    const std::string::size_type begin = start + StartTag.size();
    const std::string::size_type end = Text.find(EndTag, begin);
    if (end == std::string::npos)
        throw KaCExpStringNotFound();
    return Text.substr(begin, end - begin);
}

int ExtractBetweenAsInt(const std::string &Text, const std::string &StartTag, const std::string &EndTag)
{
    return TagValueToInt(ExtractBetween(Text, StartTag, EndTag));
}

float ExtractBetweenAsFloat(const std::string &Text, const std::string &StartTag, const std::string &EndTag)
{
    return TagValueToFloat(ExtractBetween(Text, StartTag, EndTag));
}

bool ExtractBetweenAsBool(const std::string &Text, const std::string &StartTag, const std::string &EndTag)
{
    return TagValueToBool(ExtractBetween(Text, StartTag, EndTag));
}

namespace
{
std::string ReadWholeFile(const std::string &FileName)
{
    std::ifstream file(FileName);
    if (!file.is_open())
        throw KaCExpFileNotFound();
    std::string text;
    try
    {
        std::string line;
        while (ReadTextLine(file, line))
            text += line;
    }
    catch (...)
    {
        throw KaCExpFileReadError();
    }
    if (file.bad())
        throw KaCExpFileReadError();
    return text;
}
}

std::string ReadTagFromFile(const std::string &FileName, const std::string &StartTag, const std::string &EndTag)
{
    return ExtractBetween(ReadWholeFile(FileName), StartTag, EndTag);
}

int ReadTagFromFileAsInt(const std::string &FileName, const std::string &StartTag, const std::string &EndTag)
{
    return TagValueToInt(ReadTagFromFile(FileName, StartTag, EndTag));
}

float ReadTagFromFileAsFloat(const std::string &FileName, const std::string &StartTag, const std::string &EndTag)
{
    return TagValueToFloat(ReadTagFromFile(FileName, StartTag, EndTag));
}

bool ReadTagFromFileAsBool(const std::string &FileName, const std::string &StartTag, const std::string &EndTag)
{
    return TagValueToBool(ReadTagFromFile(FileName, StartTag, EndTag));
}

int TagValueToInt(const std::string &Value)
{
    // strtol rather than atoi: atoi is undefined past the int range.
    const long number = std::strtol(Value.c_str(), nullptr, 10);
    if (number > INT_MAX)
        return INT_MAX;
    if (number < INT_MIN)
        return INT_MIN;
    return static_cast<int>(number);
}

float TagValueToFloat(const std::string &Value)
{
    return static_cast<float>(std::atof(Value.c_str()));
}

bool TagValueToBool(const std::string &Value)
{
    return TagValueToInt(Value) > 0;
}

bool ReadTextLine(std::istream &Stream, std::string &Line)
{
    // Nothing left: every line was read, whether or not the last one ended with a line feed.
    if (Stream.peek() == std::char_traits<char>::eof())
        return false;
    std::getline(Stream, Line);
    if (!Line.empty() && Line.back() == '\r')
        Line.pop_back();
    return true;
}
