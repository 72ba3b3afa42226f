// Binary PPM ("P6") decoder: a header read line by line (comment lines skipped) with
// width, height and maximum value, then one byte a sample, first file row first.
#include <cstring>

#include "loader/kacimagefile.h"
#include "loader/kacimageloader.h"

namespace
{
// Header lines are read in chunks of at most 69 bytes, the line break included; a
// longer line goes on as the next chunk.
const size_t PpmLineChunk = 69;
const int PpmMaxValue = 255;

std::string PpmText(const char *What, const std::string &FileName)
{
    return std::string("KaCImage::LoadPPM ==>") + What + " : " + FileName;
}

// The next chunk of a line from Position on; empty at the end of the bytes.
std::string NextLine(const std::vector<uint8_t> &Bytes, size_t &Position)
{
    std::string line;
    while (Position < Bytes.size() && line.size() < PpmLineChunk)
    {
        line += static_cast<char>(Bytes[Position++]);
        if (line.back() == '\n')
            break;
    }
    return line;
}

// Reads up to Wanted decimal numbers from the start of Line; stops at the first word
// that is no number or does not fit an int. Returns how many it read.
int ReadNumbers(const std::string &Line, int Wanted, long long *Numbers)
{
    const char *p = Line.c_str();
    int found = 0;
    while (found < Wanted)
    {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\v' || *p == '\f')
            ++p;
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;
        if (*p < '0' || *p > '9')
            break;
        long long value = 0;
        for (; *p >= '0' && *p <= '9' && value <= INT32_MAX; ++p)
            value = value * 10 + (*p - '0');
        if (value > INT32_MAX)
            break;
        Numbers[found++] = negative ? -value : value;
    }
    return found;
}

// Width, height and maximum value from the lines after "P6"; lines that begin with
// "#" or hold no number are passed over. False when the bytes end first.
bool ReadHeader(const std::vector<uint8_t> &Bytes, size_t &Position, long long *Values)
{
    int collected = 0;
    while (collected < 3)
    {
        const std::string line = NextLine(Bytes, Position);
        if (line.empty())
            return false;
        if (line[0] != '#')
            collected += ReadNumbers(line, 3 - collected, Values + collected);
    }
    return true;
}
} // namespace

void KaCImage::LoadPPM(KaCImage *Image)
{
    const std::string &name = Image->FileName;
    std::vector<uint8_t> bytes;
    if (!KaReadImageFile(name, bytes))
        return Image->Fail(PpmText("Unable to load PPM File!", name));
    size_t position = 0;
    if (NextLine(bytes, position).compare(0, 2, "P6") != 0)
        return Image->Fail(PpmText("Error Not a P6 PPM", name));
    long long values[3] = {0, 0, 0};
    if (!ReadHeader(bytes, position, values))
        return Image->Fail(PpmText("Error truncated PPM header", name));
    const long long width = values[0], height = values[1], maximum = values[2];
    if (width <= 0 || height <= 0)
        return Image->Fail(PpmText("Error bad PPM size", name));
    if (maximum <= 0 || maximum > PpmMaxValue)
        return Image->Fail(PpmText("Error unsupported PPM maximum value", name));
    const uint64_t available = KaBytesFrom(position, bytes.size());
    if (!KaProductFits(uint64_t(width) * height, 3, available))
        return Image->Fail(PpmText("Error truncated PPM", name));
    const size_t size = size_t(width) * height * 3;
    Image->Pixels.assign(bytes.begin() + position, bytes.begin() + position + size);
    Image->Width = static_cast<int>(width);
    Image->Height = static_cast<int>(height);
}
