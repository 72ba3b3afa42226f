#include "loader/kactextscanner.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{
const size_t LineBufferLength = 99;

// White space as the formatted input of the C locale sees it: blank, \t, \n, \v, \f, \r.
const std::array<bool, 256> SpaceBytes = [] {
    std::array<bool, 256> space{};
    for (const uint8_t c : {' ', '\t', '\n', '\v', '\f', '\r'})
        space[c] = true;
    return space;
}();

bool IsSpace(uint8_t c)
{
    return SpaceBytes[c];
}

bool IsDigit(uint8_t c)
{
    return static_cast<uint8_t>(c - '0') <= 9;
}

// "%d" or "%f" at Format.
bool IsNumber(const char *Format)
{
    return Format[0] == '%' && (Format[1] == 'd' || Format[1] == 'f');
}

// "[-]digits[.digits]" of seven digits at most, not followed by an exponent: both the
// digits as a whole number and the power of ten of the fraction are floats held
// exactly, so their quotient, rounded once by the float division, is the nearest float
// to the decimal, which is what the full parser answers. False leaves the text to it.
bool ReadShortDecimal(const char *First, const char *End, float &Value, const char *&Stop)
{
    static const float PowersOfTen[] = {1.0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    const int MaxDigits = 7;
    const char *at = First;
    const bool negative = at < End && *at == '-';
    at += negative ? 1 : 0;
    uint32_t digits = 0;
    int count = 0, fraction = 0;
    for (; at < End && IsDigit(static_cast<uint8_t>(*at)); ++at, ++count)
        digits = digits * 10 + static_cast<uint32_t>(*at - '0');
    if (count == 0 || count > MaxDigits)
        return false;
    if (at < End && *at == '.')
    {
        for (++at; at < End && IsDigit(static_cast<uint8_t>(*at)); ++at, ++fraction)
            digits = digits * 10 + static_cast<uint32_t>(*at - '0');
        if (fraction == 0 || count + fraction > MaxDigits)
            return false;
    }
    if (at < End && (*at == 'e' || *at == 'E'))
        return false;
    const float value = static_cast<float>(digits) / PowersOfTen[fraction];
    Value = negative ? -value : value;
    Stop = at;
    return true;
}

// The loops below work on local pointers and store the position once: a byte read
// through the text may alias any object, so a loop on the members would reload and
// store them at every character. A run that starts before a byte known to end it needs no check against the end of
// the text; the text's last byte outside the class is such a byte for any run before it.
template <class Class> const uint8_t *RunEnd(const uint8_t *At, const uint8_t *End, const uint8_t *Stop, Class InRun)
{
    if (At < Stop)
    {
        while (InRun(*At))
            ++At;
        return At;
    }
    while (At < End && InRun(*At))
        ++At;
    return At;
}

// The last byte of Text outside a class, plus one; 0 when there is none.
template <class Class> size_t StopAfter(const KaByteBuffer &Text, Class InRun)
{
    size_t stop = Text.size();
    while (stop > 0 && InRun(Text[stop - 1]))
        --stop;
    return stop;
}
} // namespace

void KaCTextScanner::Open(KaByteBuffer NewText)
{
    Text = std::move(NewText);
    Position = 0;
    SkippedFrom = SkippedTo = 0;
    SpaceStop = StopAfter(Text, IsSpace);
    DigitStop = StopAfter(Text, IsDigit);
}

void KaCTextScanner::Close()
{
    Text.clear();
    Text.shrink_to_fit();
    Position = 0;
    SkippedFrom = SkippedTo = 0;
    SpaceStop = DigitStop = 0;
}

void KaCTextScanner::SkipSpace()
{
    const uint8_t *const begin = Text.data();
    Position = static_cast<size_t>(RunEnd(begin + Position, begin + Text.size(), begin + SpaceStop, IsSpace) - begin);
}

bool KaCTextScanner::ReadWord(std::string_view &Word, size_t MaxLength)
{
    const uint8_t *const begin = Text.data();
    const uint8_t *const end = begin + Text.size();
    const uint8_t *const start = RunEnd(begin + Position, end, begin + SpaceStop, IsSpace);
    const uint8_t *const limit = static_cast<size_t>(end - start) < MaxLength ? end : start + MaxLength;
    const uint8_t *at = start;
    while (at < limit && !IsSpace(*at))
        ++at;
    Position = static_cast<size_t>(at - begin);
    Word = std::string_view(reinterpret_cast<const char *>(start), static_cast<size_t>(at - start));
    return at > start;
}

void KaCTextScanner::SkipLine()
{
    if (Position >= SkippedFrom && Position < SkippedTo)
    {
        Position = SkippedTo;
        return;
    }
    const size_t left = Text.size() - Position;
    const size_t length = left < LineBufferLength ? left : LineBufferLength;
    const void *end = std::memchr(Text.data() + Position, '\n', length);
    if (end == nullptr)
    {
        Position += length;
        return;
    }
    SkippedFrom = Position;
    SkippedTo = static_cast<size_t>(static_cast<const uint8_t *>(end) - Text.data()) + 1;
    Position = SkippedTo;
}

bool KaCTextScanner::ReadInt(int &Value)
{
    const uint8_t *const begin = Text.data();
    const uint8_t *const end = begin + Text.size();
    const uint8_t *at = RunEnd(begin + Position, end, begin + SpaceStop, IsSpace);
    Position = static_cast<size_t>(at - begin);
    const bool negative = at < end && *at == '-';
    if (at < end && (*at == '-' || *at == '+'))
        ++at;
    if (at >= end || !IsDigit(*at))
        return false;
    // Saturates instead of overflowing: past its leading zeros, a number of more than
    // ten digits is beyond any int, and one of ten at most fits the 64-bit sum.
    const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    while (at < end && *at == '0')
        ++at;
    const uint8_t *const significant = at;
    at = RunEnd(at, end, begin + DigitStop, IsDigit);
    uint64_t magnitude = 0;
    if (at - significant <= 10)
        for (const uint8_t *digit = significant; digit < at; ++digit)
            magnitude = magnitude * 10 + static_cast<uint64_t>(*digit - '0');
    if (at - significant > 10 || magnitude > limit)
        magnitude = limit;
    const int64_t signedMagnitude = static_cast<int64_t>(magnitude);
    Value = static_cast<int>(negative ? -signedMagnitude : signedMagnitude);
    Position = static_cast<size_t>(at - begin);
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
    const char *stop = nullptr;
    if (ReadShortDecimal(first, end, value, stop))
    {
        Value = value;
        Position = static_cast<size_t>(stop - reinterpret_cast<const char *>(Text.data()));
        return true;
    }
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
    const uint8_t *const text = Text.data();
    const size_t size = Text.size();
    const KaScanTarget *target = Targets.begin();
    for (const char *f = Format; *f != '\0'; ++f)
    {
        // A blank right before a number is the number's own skip.
        if (IsSpace(static_cast<uint8_t>(*f)))
        {
            if (!IsNumber(f + 1))
                SkipSpace();
            continue;
        }
        if (IsNumber(f))
        {
            const bool isInt = f[1] == 'd';
            if (target == Targets.end() || (isInt ? target->Int == nullptr : target->Float == nullptr))
            {
                if (f != Format && IsSpace(static_cast<uint8_t>(f[-1])))
                    SkipSpace();
                return false;
            }
            ++f;
            const bool read = isInt ? ReadInt(*target->Int) : ReadFloat(*target->Float);
            if (!read)
                return false;
            ++target;
            continue;
        }
        if (Position >= size || text[Position] != static_cast<uint8_t>(*f))
            return false;
        ++Position;
    }
    return true;
}
