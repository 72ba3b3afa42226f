// DDS reader: DXT1, DXT3 and DXT5 files; the compressed blocks of every level are
// kept as stored, largest level first, for the compressed texture upload.
#include <algorithm>
#include <climits>
#include <cstring>

#include "loader/kacbytes.h"
#include "loader/kacimagefile.h"
#include "loader/kacimageloader.h"

namespace
{
const size_t DdsMagicSize = 4;
const size_t DdsHeaderSize = 124;

// BlockSize is the number of bytes in one 4x4 pixel block. Factor multiplies the linear size when
// more than one level is announced.
struct KaDdsFormat
{
    const char *FourCC;
    unsigned int CompressedFormat;
    int Factor;
    int Components;
    int BlockSize;
};

// The enums are GL_COMPRESSED_RGB(A)_S3TC_DXTn_EXT.
const KaDdsFormat DdsFormats[] = {
    {"DXT1", 0x83F1, 2, 3, 8},
    {"DXT3", 0x83F2, 4, 4, 16},
    {"DXT5", 0x83F3, 4, 4, 16},
};

struct KaDdsHeader
{
    uint32_t Height;
    uint32_t Width;
    uint32_t LinearSize;
    uint32_t MipMapCount;
    // Points into the file buffer, so it is valid only while that buffer lives.
    const uint8_t *FourCC;
};

KaDdsHeader ReadHeader(const uint8_t *Header)
{
    // Offsets are from the header's start, after the magic: height, width, linear size, level
    // count, and the four-character code at 80.
    return {KaReadU32(Header + 8), KaReadU32(Header + 12), KaReadU32(Header + 16), KaReadU32(Header + 24),
            Header + 80};
}

const KaDdsFormat *FindFormat(const uint8_t *FourCC)
{
    for (const KaDdsFormat &format : DdsFormats)
        if (std::memcmp(FourCC, format.FourCC, 4) == 0)
            return &format;
    return nullptr;
}

uint64_t LevelSize(uint64_t Width, uint64_t Height, int BlockSize)
{
    // Sides are rounded up to whole blocks with a minimum of 1. For example, 5x3 in DXT1 takes 2 *
    // 1 * 8 = 16 bytes.
    return (std::max<uint64_t>(Width, 1) + 3) / 4 * ((std::max<uint64_t>(Height, 1) + 3) / 4) * BlockSize;
}

// Bytes of the levels the compressed upload walks: at least the largest one, then
// one a level, halving the size, until both sides reach 0.
uint64_t LevelsSize(uint64_t Width, uint64_t Height, uint32_t Count, int BlockSize)
{
    uint64_t total = 0;
    // For 8x2 DXT1 with 10 levels this gives 16 + 8 + 8 + 8 = 40 and stops at 0x0. A count of 0 or
    // 1 gives only the first level.
    for (uint32_t level = 0; level < std::max<uint32_t>(Count, 1) && (Width != 0 || Height != 0); ++level)
    {
        total += LevelSize(Width, Height, BlockSize);
        Width >>= 1;
        Height >>= 1;
    }
    return total;
}

std::string DdsText(const char *What, const std::string &FileName)
{
    // No separator is added, because the callers' texts end with their own.
    return std::string("KaCImage::LoadDDS ==>") + What + FileName;
}
} // namespace

void KaCImage::LoadDDS(KaCImage *Image)
{
    const std::string &name = Image->FileName;
    KaByteBuffer bytes;
    if (!KaReadImageFile(name, bytes))
        return Image->Fail(DdsText("File Not Found : ", name));
    // Both the magic and the whole header must be present before any field is read.
    if (bytes.size() < DdsMagicSize + DdsHeaderSize || std::memcmp(bytes.data(), "DDS ", DdsMagicSize) != 0)
        return Image->Fail(DdsText("Error Not a DDS : ", name));
    const KaDdsHeader header = ReadHeader(bytes.data() + DdsMagicSize);
    const KaDdsFormat *format = FindFormat(header.FourCC);
    if (format == nullptr)
        return Image->Fail(DdsText("Error Not a DDS compatible format: ", name));
    // The sides are later stored as int, hence the upper bound.
    if (header.Width == 0 || header.Height == 0 || header.Width > INT_MAX || header.Height > INT_MAX)
        return Image->Fail(DdsText("Error bad DDS size : ", name));
    // Writers that leave the linear size out give 0: the largest level's own size.
    const uint64_t linear = header.LinearSize != 0 ? header.LinearSize
                                                   : LevelSize(header.Width, header.Height, format->BlockSize);
    // DXT1 with linear size 512 and 10 levels announces 1024 bytes.
    const uint64_t announced = header.MipMapCount > 1 ? linear * format->Factor : linear;
    const uint64_t needed = LevelsSize(header.Width, header.Height, header.MipMapCount, format->BlockSize);
    // This cannot go below zero, because the size was checked against magic plus header above.
    const uint64_t available = bytes.size() - DdsMagicSize - DdsHeaderSize;
    if (needed > available || needed > INT_MAX)
        return Image->Fail(DdsText("Error truncated DDS : ", name));
    // Takes the larger of the announced and needed sizes, cut to the bytes present and to INT_MAX.
    // Because needed passed both limits, the result always covers every level the upload walks.
    const uint64_t size = std::min<uint64_t>({std::max(announced, needed), available, INT_MAX});
    const uint8_t *data = bytes.data() + DdsMagicSize + DdsHeaderSize;
    Image->Pixels.assign(data, data + size);
    Image->DataSize = static_cast<int>(size);
    Image->Width = static_cast<int>(header.Width);
    Image->Height = static_cast<int>(header.Height);
    // The level count is clamped so it fits the int field.
    Image->MipMapCount = static_cast<int>(std::min<uint32_t>(header.MipMapCount, INT_MAX));
    Image->CompressedFormat = format->CompressedFormat;
    Image->CompressedComponents = format->Components;
}
