#include "loader/kactextscanner.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{
const size_t LineBufferLength = 99;

bool IsSpace(uint8_t c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(uint8_t c)
{
    return c >= '0' && c <= '9';
}
} // namespace

void KaCTextScanner::Open(KaByteBuffer NewText)
{
    Text = std::move(NewText);
    Position = 0;
}

void KaCTextScanner::Close()
{
    Text.clear();
    Text.shrink_to_fit();
    Position = 0;
}

void KaCTextScanner::SkipSpace()
{
    while (Position < Text.size() && IsSpace(Text[Position]))
        ++Position;
}

bool KaCTextScanner::ReadWord(std::string_view &Word, size_t MaxLength)
{
    SkipSpace();
    const size_t start = Position;
    const size_t limit = Text.size() - start < MaxLength ? Text.size() : start + MaxLength;
    while (Position < limit && !IsSpace(Text[Position]))
        ++Position;
    Word = std::string_view(reinterpret_cast<const char *>(Text.data()) + start, Position - start);
    return Position > start;
}

void KaCTextScanner::SkipLine()
{
    const size_t left = Text.size() - Position;
    const size_t length = left < LineBufferLength ? left : LineBufferLength;
    const void *end = std::memchr(Text.data() + Position, '\n', length);
    Position = end != nullptr ? static_cast<const uint8_t *>(end) - Text.data() + 1 : Position + length;
}

bool KaCTextScanner::ReadInt(int &Value)
{
    SkipSpace();
    size_t at = Position;
    const bool negative = at < Text.size() && Text[at] == '-';
    if (at < Text.size() && (Text[at] == '-' || Text[at] == '+'))
        ++at;
    if (at >= Text.size() || !IsDigit(Text[at]))
        return false;
    // Saturates instead of overflowing.
    const int64_t limit = static_cast<int64_t>(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    int64_t magnitude = 0;
    for (; at < Text.size() && IsDigit(Text[at]); ++at)
        if (magnitude <= limit)
            magnitude = magnitude * 10 + (Text[at] - '0');
    if (magnitude > limit)
        magnitude = limit;
    Value = static_cast<int>(negative ? -magnitude : magnitude);
    Position = at;
    return true;
}

bool KaCTextScanner::ReadFloat(float &Value)
{
    SkipSpace();
    const char *begin = reinterpret_cast<const char *>(Text.data()) + Position;
    const char *end = reinterpret_cast<const char *>(Text.data()) + Text.size();
    const char *first = begin;
    // The number parser takes no leading plus sign.
    if (first < end && *first == '+' && first + 1 < end && *(first + 1) != '-')
        ++first;
    float value = 0.0f;
    const std::from_chars_result result = std::from_chars(first, end, value);
    if (result.ec == std::errc::invalid_argument)
        return false;
    if (result.ec == std::errc::result_out_of_range)
        value = std::strtof(std::string(begin, result.ptr).c_str(), nullptr);
    Value = value;
    Position = static_cast<size_t>(result.ptr - reinterpret_cast<const char *>(Text.data()));
    return true;
}

bool KaCTextScanner::Scan(const char *Format, std::initializer_list<KaScanTarget> Targets)
{
    const KaScanTarget *target = Targets.begin();
    for (const char *f = Format; *f != '\0'; ++f)
    {
        if (IsSpace(static_cast<uint8_t>(*f)))
        {
            SkipSpace();
            continue;
        }
        if (*f == '%' && (f[1] == 'd' || f[1] == 'f'))
        {
            if (target == Targets.end())
                return false;
            const bool read = *++f == 'd' ? target->Int != nullptr && ReadInt(*target->Int)
                                          : target->Float != nullptr && ReadFloat(*target->Float);
            if (!read)
                return false;
            ++target;
            continue;
        }
        if (Position >= Text.size() || Text[Position] != static_cast<uint8_t>(*f))
            return false;
        ++Position;
    }
    return true;
}
