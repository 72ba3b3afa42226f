// BMP decoder in place of the platform's DIB loader, delivering what that loader
// delivered: 3-byte red, green, blue pixels, bottom row first whatever the file's row
// order. Reads uncompressed 1, 4 and 8-bit palette images, 16 and 32-bit images with
// or without bit masks, and 24-bit images.
#include <cstring>

#include "loader/kacbytes.h"
#include "loader/kacimagefile.h"
#include "loader/kacimageloader.h"

namespace
{
// ReadLayout needs these 14 bytes plus the 4 at offset 14 that hold the size of the next header.
const size_t BmpFileHeaderSize = 14;
// A header of exactly 12 bytes is read with 16-bit fields. Any size of 40 or more is read through
// its first 40 bytes, so longer headers are accepted too.
const uint32_t BmpCoreHeaderSize = 12;
const uint32_t BmpInfoHeaderSize = 40;
const uint32_t BmpRgb = 0;
const uint32_t BmpBitFields = 3;

// Shift is the position of the mask's lowest set bit, and Bits the span from there to its highest
// set bit. For example, mask 0x03E0 gives Shift 5 and Bits 5; a zero mask gives 0 and 0.
struct KaChannel
{
    uint32_t Mask;
    int Shift;
    int Bits;
};

// Height keeps its sign, and a negative value marks rows stored top-down. The 64-bit sides hold
// both the unsigned 16-bit and the signed 32-bit header values, and their products with Depth
// cannot overflow.
struct KaBmpLayout
{
    int64_t Width = 0;
    int64_t Height = 0;
    int Depth = 0;
    uint32_t Compression = BmpRgb;
    uint32_t ColoursUsed = 0;
    uint64_t DataOffset = 0;
    uint64_t PaletteOffset = 0;
    int PaletteEntrySize = 4;
    uint32_t Masks[3] = {0, 0, 0};
};

struct KaBmpRowFormat
{
    // Channels are in red, green, blue order, matching the mask order and the output byte order.
    KaChannel Channels[3];
    uint8_t Palette[256 * 3];
};

std::string BmpText(const char *What, const std::string &FileName)
{
    return std::string("KaCImage::LoadBMP ==>") + What + " : " + FileName;
}

// Reads the headers; false when they are cut short or of an unknown kind.
bool ReadLayout(const KaByteBuffer &Bytes, KaBmpLayout &Layout)
{
    if (Bytes.size() < BmpFileHeaderSize + 4 || Bytes[0] != 'B' || Bytes[1] != 'M')
        return false;
    const uint8_t *p = Bytes.data();
    const uint32_t headerSize = KaReadU32(p + 14);
    Layout.DataOffset = KaReadU32(p + 10);
    // A 12-byte header size in a file too short for it falls through to the next test and fails
    // there.
    if (headerSize == BmpCoreHeaderSize && Bytes.size() >= BmpFileHeaderSize + BmpCoreHeaderSize)
    {
        // Core header sides are unsigned, so these images are always stored bottom-up.
        Layout.Width = KaReadU16(p + 18);
        Layout.Height = KaReadU16(p + 20);
        Layout.Depth = KaReadU16(p + 24);
        Layout.PaletteEntrySize = 3;
        Layout.PaletteOffset = BmpFileHeaderSize + headerSize;
        return true;
    }
    if (headerSize < BmpInfoHeaderSize || Bytes.size() < BmpFileHeaderSize + BmpInfoHeaderSize)
        return false;
    Layout.Width = KaReadI32(p + 18);
    Layout.Height = KaReadI32(p + 22);
    Layout.Depth = KaReadU16(p + 28);
    Layout.Compression = KaReadU32(p + 30);
    Layout.ColoursUsed = KaReadU32(p + 46);
    // A 40-byte header is followed by its masks; longer headers hold them.
    const bool masksAfter = headerSize == BmpInfoHeaderSize && Layout.Compression == BmpBitFields;
    // For a 40-byte header with bit masks, the palette offset is 14 + 40 + 12 = 66. For a 12-byte
    // core header it is 26, which leaves no room for masks.
    Layout.PaletteOffset = uint64_t(BmpFileHeaderSize) + headerSize + (masksAfter ? 12 : 0);
    if (Layout.Compression == BmpBitFields)
    {
        // Longer headers keep their masks at the same offset, 54, so one read covers both cases.
        if (Bytes.size() < BmpFileHeaderSize + BmpInfoHeaderSize + 12)
            return false;
        for (int c = 0; c < 3; ++c)
            Layout.Masks[c] = KaReadU32(p + BmpFileHeaderSize + BmpInfoHeaderSize + 4 * c);
    }
    return true;
}

bool DepthSupported(const KaBmpLayout &Layout)
{
    const int depth = Layout.Depth;
    if (Layout.Compression == BmpBitFields)
        return depth == 16 || depth == 32;
    if (Layout.Compression != BmpRgb)
        return false;
    return depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
}

int BitLength(uint32_t Value)
{
    // Counts the bits up to the highest set one: 0x1F gives 5, and 0 gives 0.
    int bits = 0;
    for (; Value != 0; Value >>= 1)
        ++bits;
    return bits;
}

KaChannel MakeChannel(uint32_t Mask)
{
    int shift = 0;
    // Only runs for a non-zero mask, which always has a set bit, so the loop stops before 32.
    while (shift < 32 && Mask != 0 && ((Mask >> shift) & 1) == 0)
        ++shift;
    return {Mask, Mask == 0 ? 0 : shift, Mask == 0 ? 0 : BitLength(Mask >> shift)};
}

uint8_t ChannelValue(const KaChannel &Channel, uint32_t Pixel)
{
    const uint32_t value = (Pixel & Channel.Mask) >> Channel.Shift;
    // Wider channels keep their top 8 bits: a 10-bit value of 1023 becomes 1023 >> 2 = 255.
    if (Channel.Bits >= 8)
        return static_cast<uint8_t>(value >> (Channel.Bits - 8));
    if (Channel.Bits == 0)
        return 0;
    // Narrower channels are rescaled to 0..255 with rounding. For 5 bits, 31 gives (7905 + 15) /
    // 31 = 255, and 16 gives 4095 / 31 = 132.
    const uint32_t top = (1u << Channel.Bits) - 1;
    return static_cast<uint8_t>((value * 255 + top / 2) / top);
}

// Palette colours the file holds; indices past them stay black.
bool ReadPalette(const KaByteBuffer &Bytes, const KaBmpLayout &Layout, KaBmpRowFormat &Format)
{
    // Only reached for depths up to 8, so at most 256 entries, which fits Palette. A depth-8 file
    // with ColoursUsed 16 reads 16 entries.
    const uint32_t most = 1u << Layout.Depth;
    const uint32_t entries = Layout.ColoursUsed != 0 && Layout.ColoursUsed < most ? Layout.ColoursUsed : most;
    // The whole palette must lie inside the file before any entry is read.
    if (KaBytesFrom(Layout.PaletteOffset, Bytes.size()) < uint64_t(entries) * Layout.PaletteEntrySize)
        return false;
    const uint8_t *entry = Bytes.data() + Layout.PaletteOffset;
    for (uint32_t i = 0; i < entries; ++i, entry += Layout.PaletteEntrySize)
        for (int c = 0; c < 3; ++c)
            Format.Palette[i * 3 + c] = entry[2 - c];
    return true;
}

void SetChannels(const KaBmpLayout &Layout, KaBmpRowFormat &Format)
{
    static const uint32_t Masks16[3] = {0x7C00, 0x03E0, 0x001F};
    static const uint32_t Masks32[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    // Channels are read only by ConvertMaskedRow for 16 and 32-bit rows, so the choice made here
    // for other depths goes unused.
    const uint32_t *masks = Layout.Compression == BmpBitFields ? Layout.Masks
                            : Layout.Depth == 16                ? Masks16
                                                                : Masks32;
    for (int c = 0; c < 3; ++c)
        Format.Channels[c] = MakeChannel(masks[c]);
}

void ConvertIndexRow(const uint8_t *In, uint8_t *Out, int64_t Width, int Depth, const KaBmpRowFormat &Format)
{
    // Pixels are packed from the most significant bit. At depth 4, x = 0 uses shift 4 (the high
    // nibble) and x = 1 uses shift 0.
    const unsigned perByte = 8 / Depth;
    const unsigned indexMask = (1u << Depth) - 1;
    for (int64_t x = 0; x < Width; ++x, Out += 3)
    {
        const unsigned shift = 8 - Depth - (x % perByte) * Depth;
        // The mask keeps an index below 256, and indices past the entries read give black.
        const unsigned index = (In[x / perByte] >> shift) & indexMask;
        std::memcpy(Out, Format.Palette + index * 3, 3);
    }
}

void ConvertMaskedRow(const uint8_t *In, uint8_t *Out, int64_t Width, int Depth, const KaBmpRowFormat &Format)
{
    for (int64_t x = 0; x < Width; ++x, Out += 3)
    {
        // Each pixel is a little-endian 16 or 32-bit word at its own offset.
        const uint32_t pixel = Depth == 16 ? KaReadU16(In + 2 * x) : KaReadU32(In + 4 * x);
        for (int c = 0; c < 3; ++c)
            Out[c] = ChannelValue(Format.Channels[c], pixel);
    }
}

void ConvertRow(const uint8_t *In, uint8_t *Out, int64_t Width, int Depth, const KaBmpRowFormat &Format)
{
    if (Depth <= 8)
        return ConvertIndexRow(In, Out, Width, Depth, Format);
    if (Depth != 24)
        return ConvertMaskedRow(In, Out, Width, Depth, Format);
    for (int64_t x = 0; x < Width; ++x, In += 3, Out += 3)
    {
        // The file stores blue, green, red; the output is red, green, blue.
        Out[0] = In[2];
        Out[1] = In[1];
        Out[2] = In[0];
    }
}

// Rows are padded to 4 bytes; the last row needs only its own bytes.
bool RowsFit(const KaBmpLayout &Layout, uint64_t Available, uint64_t Stride, uint64_t Rows)
{
    // rowBytes is one row without padding. For width 3 at 24 bits, rowBytes is 9 and the stride is
    // 12, so 2 rows need 12 + 9 = 21 bytes. Rows is at least 1 here.
    const uint64_t rowBytes = (Layout.Width * Layout.Depth + 7) / 8;
    return KaProductFits(Stride, Rows - 1, Available) && rowBytes <= Available - Stride * (Rows - 1);
}

void ConvertImage(const uint8_t *Data, const KaBmpLayout &Layout, const KaBmpRowFormat &Format, uint64_t Stride,
                  uint64_t Rows, uint8_t *Out)
{
    const bool topDown = Layout.Height < 0;
    const uint64_t outStride = Layout.Width * 3;
    for (uint64_t r = 0; r < Rows; ++r)
    {
        // Output row 0 is always the bottom row, so a top-down file supplies it from its last
        // stored row.
        const uint64_t fileRow = topDown ? Rows - 1 - r : r;
        ConvertRow(Data + fileRow * Stride, Out + r * outStride, Layout.Width, Layout.Depth, Format);
    }
}
} // namespace

void KaCImage::LoadBMP(KaCImage *Image)
{
    const std::string &name = Image->FileName;
    KaByteBuffer bytes;
    if (!KaReadImageFile(name, bytes))
        return Image->Fail(BmpText("Unable to load BMP File!", name));
    KaBmpLayout layout;
    if (!ReadLayout(bytes, layout))
        return Image->Fail(BmpText("Error Not a BMP", name));
    if (!DepthSupported(layout))
        return Image->Fail(BmpText("Error unsupported BMP depth or compression", name));
    // Height is 64-bit, so negating the most negative 32-bit height cannot overflow.
    const uint64_t rows = layout.Height < 0 ? -layout.Height : layout.Height;
    if (layout.Width <= 0 || rows == 0)
        return Image->Fail(BmpText("Error empty BMP", name));
    // Zeroed so that palette entries the file does not hold stay black.
    KaBmpRowFormat format = {};
    if (layout.Depth <= 8 && !ReadPalette(bytes, layout, format))
        return Image->Fail(BmpText("Error truncated BMP palette", name));
    SetChannels(layout, format);
    // Rows are padded to whole 4-byte words: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12.
    const uint64_t stride = (layout.Width * layout.Depth + 31) / 32 * 4;
    // A data offset past the end leaves 0 bytes, and RowsFit then fails because every row needs at
    // least one byte.
    const uint64_t available = KaBytesFrom(layout.DataOffset, bytes.size());
    if (!RowsFit(layout, available, stride, rows))
        return Image->Fail(BmpText("Error truncated BMP", name));
    // The checks above tie width and rows to the bytes present, so this allocation stays in
    // proportion to the file's length.
    Image->Pixels.resize(layout.Width * rows * 3);
    ConvertImage(bytes.data() + layout.DataOffset, layout, format, stride, rows, Image->Pixels.data());
    Image->Components = 3;
    Image->Width = static_cast<int>(layout.Width);
    Image->Height = static_cast<int>(rows);
}
