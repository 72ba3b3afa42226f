/*
 * Tags are written <Key> and <#Key>. ExtractBetween returns the text between the first start tag
 * and the next end tag after it, and throws KaCExpStringNotFound when either one is missing. The
 * file lookups read the whole file, join its lines and then extract. The typed forms convert the
 * extracted text through the TagValueTo functions, which KaCMessage's getters also use.
 */
#include "common/kactagtext.h"

#include <climits>
#include <cstdlib>

#include "common/kacexception.h"
#include "common/kacfileread.h"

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
    // The search starts after the start tag: "<a>5<#a>" gives begin 3 and end 4, so the result is
    // "5". Tags with nothing between them give "".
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
// The lines of the file joined with nothing between them, each without the carriage
// return left at its end, as ReadTextLine gives them.
std::string ReadJoinedLines(const std::string &FileName)
{
    std::string text;
    KaFileRead result = FILE_READ_ERROR;
    try
    {
        result = ReadFileText(FileName, text);
    }
    catch (...)
    {
        // Any exception from the read becomes KaCExpFileReadError, so callers only need to catch
        // the tag exceptions.
        throw KaCExpFileReadError();
    }
    if (result == FILE_NOT_OPENED)
        throw KaCExpFileNotFound();
    if (result != FILE_READ)
        throw KaCExpFileReadError();
    std::string::size_type kept = 0;
    for (std::string::size_type at = 0; at < text.size(); ++at)
    {
        const bool lineEnd = at + 1 == text.size() || text[at + 1] == '\n';
        // Every line feed is dropped, and a carriage return is dropped only when it comes just
        // before a line feed or ends the text: "a\r\nb\rc\r" becomes "ab\rc". The copy is done in
        // place, since kept never passes at.
        if (text[at] != '\n' && !(text[at] == '\r' && lineEnd))
            text[kept++] = text[at];
    }
    text.resize(kept);
    return text;
}
}

std::string ReadTagFromFile(const std::string &FileName, const std::string &StartTag, const std::string &EndTag)
{
    return ExtractBetween(ReadJoinedLines(FileName), StartTag, EndTag);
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
    // strtol skips leading spaces, takes an optional sign and stops at the first non-digit, so
    // "12abc" gives 12 and "abc" gives 0.
    if (number > INT_MAX)
        return INT_MAX;
    if (number < INT_MIN)
        return INT_MIN;
    return static_cast<int>(number);
}

float TagValueToFloat(const std::string &Value)
{
    // Text with no leading number gives 0.0.
    return static_cast<float>(std::atof(Value.c_str()));
}

bool TagValueToBool(const std::string &Value)
{
    // Only a positive number is true: "1" and "7" are true, while "0", "-1" and text that is not a
    // number are false.
    return TagValueToInt(Value) > 0;
}

bool ReadTextLine(std::istream &Stream, std::string &Line)
{
    // Nothing left: every line was read, whether or not the last one ended with a line feed.
    if (Stream.peek() == std::char_traits<char>::eof())
        return false;
    // getline drops the line feed; the peek above makes sure there is something to read.
    std::getline(Stream, Line);
    // Only one trailing carriage return is removed.
    if (!Line.empty() && Line.back() == '\r')
        Line.pop_back();
    return true;
}
