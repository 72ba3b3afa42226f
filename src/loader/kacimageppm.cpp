// Binary PPM ("P6") decoder: a header read line by line (comment lines skipped) with
// width, height and maximum value, then one byte a sample, first file row first.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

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

// The next chunk of a line from Position on; empty at the end of the bytes. Short
// is set when the bytes ended before the line's end or its chunk size.
std::string NextLine(const KaByteBuffer &Bytes, size_t &Position, bool *Short = nullptr)
{
    std::string line;
    while (Position < Bytes.size() && line.size() < PpmLineChunk)
    {
        line += static_cast<char>(Bytes[Position++]);
        if (line.back() == '\n')
            return line;
    }
    if (Short != nullptr && line.size() < PpmLineChunk)
        *Short = true;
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
bool ReadHeader(const KaByteBuffer &Bytes, size_t &Position, long long *Values, bool *Short)
{
    int collected = 0;
    while (collected < 3)
    {
        const std::string line = NextLine(Bytes, Position, Short);
        if (line.empty())
            return false;
        if (line[0] != '#')
            collected += ReadNumbers(line, 3 - collected, Values + collected);
    }
    return true;
}

// The first bytes of a file are enough for nearly every header.
const size_t PpmHeadSize = 4096;

struct KaPpmFile
{
    FILE *File = nullptr;
    ~KaPpmFile()
    {
        if (File != nullptr)
            std::fclose(File);
    }
};
} // namespace

// The header is read from the file's first bytes and the pixels straight into the
// record at their final size: the file is not held twice. A header longer than those
// bytes, or a file with no size of its own, is read whole first.
void KaCImage::LoadPPM(KaCImage *Image)
{
    const std::string &name = Image->FileName;
    KaPpmFile file;
    file.File = std::fopen(name.c_str(), "rb");
    struct stat info;
    if (file.File == nullptr)
        return Image->Fail(PpmText("Unable to load PPM File!", name));
    if (fstat(fileno(file.File), &info) != 0 || !S_ISREG(info.st_mode))
        return LoadWholePPM(Image);
    const uint64_t fileSize = static_cast<uint64_t>(info.st_size);
    KaByteBuffer head(static_cast<size_t>(std::min<uint64_t>(fileSize, PpmHeadSize)));
    if (std::fread(head.data(), 1, head.size(), file.File) != head.size())
        return Image->Fail(PpmText("Unable to load PPM File!", name));
    size_t position = 0;
    bool cut = false;
    const bool isP6 = NextLine(head, position, &cut).compare(0, 2, "P6") == 0;
    long long values[3] = {0, 0, 0};
    const bool complete = isP6 && ReadHeader(head, position, values, &cut);
    if (cut && head.size() < fileSize)
        return LoadWholePPM(Image);
    if (!isP6)
        return Image->Fail(PpmText("Error Not a P6 PPM", name));
    if (!complete)
        return Image->Fail(PpmText("Error truncated PPM header", name));
    if (!CheckPpmSize(Image, values, KaBytesFrom(position, fileSize)))
        return;
    const size_t size = size_t(values[0]) * size_t(values[1]) * 3;
    const size_t inHead = std::min(size, head.size() - position);
    Image->Pixels.resize(size);
    std::memcpy(Image->Pixels.data(), head.data() + position, inHead);
    if (std::fread(Image->Pixels.data() + inHead, 1, size - inHead, file.File) != size - inHead)
        return Image->Fail(PpmText("Unable to load PPM File!", name));
    Image->Width = static_cast<int>(values[0]);
    Image->Height = static_cast<int>(values[1]);
}

void KaCImage::LoadWholePPM(KaCImage *Image)
{
    const std::string &name = Image->FileName;
    KaByteBuffer bytes;
    if (!KaReadImageFile(name, bytes))
        return Image->Fail(PpmText("Unable to load PPM File!", name));
    size_t position = 0;
    if (NextLine(bytes, position).compare(0, 2, "P6") != 0)
        return Image->Fail(PpmText("Error Not a P6 PPM", name));
    long long values[3] = {0, 0, 0};
    if (!ReadHeader(bytes, position, values, nullptr))
        return Image->Fail(PpmText("Error truncated PPM header", name));
    if (!CheckPpmSize(Image, values, KaBytesFrom(position, bytes.size())))
        return;
    const size_t size = size_t(values[0]) * size_t(values[1]) * 3;
    Image->Pixels.assign(bytes.begin() + position, bytes.begin() + position + size);
    Image->Width = static_cast<int>(values[0]);
    Image->Height = static_cast<int>(values[1]);
}

// Width, height and maximum value against what the format takes and the bytes left
// after the header; fails the record when they do not fit.
bool KaCImage::CheckPpmSize(KaCImage *Image, const long long *Values, uint64_t Available)
{
    const std::string &name = Image->FileName;
    const long long width = Values[0], height = Values[1], maximum = Values[2];
    if (width <= 0 || height <= 0)
        return Image->Fail(PpmText("Error bad PPM size", name)), false;
    if (maximum <= 0 || maximum > PpmMaxValue)
        return Image->Fail(PpmText("Error unsupported PPM maximum value", name)), false;
    if (!KaProductFits(uint64_t(width) * height, 3, Available))
        return Image->Fail(PpmText("Error truncated PPM", name)), false;
    return true;
}
