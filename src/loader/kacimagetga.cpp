// TGA decoder: uncompressed true-colour images of 16, 24 and 32 bits and run-length
// images of 24 and 32 bits, delivered in file row order as red, green, blue (alpha).
#include <cstring>

#include "loader/kacbytes.h"
#include "loader/kacimagefile.h"
#include "loader/kacimageloader.h"

namespace
{
const size_t TgaHeaderSize = 18;
const uint8_t TgaTrueColour = 2;
const uint8_t TgaRunLength = 10;
const int TgaMaxPacket = 128;

struct KaTgaHeader
{
    uint8_t IdLength;
    uint8_t ColourMapType;
    uint8_t ImageType;
    uint16_t MapLength;
    uint8_t MapEntryBits;
    uint16_t Width;
    uint16_t Height;
    uint8_t Depth;
};

KaTgaHeader ReadHeader(const uint8_t *p)
{
    return {p[0], p[1], p[2], KaReadU16(p + 5), p[7], KaReadU16(p + 12), KaReadU16(p + 14), p[16]};
}

std::string TgaText(const char *What, const std::string &FileName)
{
    return std::string("KaCImage::LoadTGA ==>") + What + " : " + FileName;
}

bool DepthSupported(const KaTgaHeader &Header)
{
    if (Header.Depth == 24 || Header.Depth == 32)
        return true;
    return Header.Depth == 16 && Header.ImageType == TgaTrueColour;
}

// The pixels follow the image ID and, in a file that carries one, the colour map.
uint64_t PixelOffset(const KaTgaHeader &Header)
{
    uint64_t offset = TgaHeaderSize + Header.IdLength;
    if (Header.ColourMapType == 1)
        offset += static_cast<uint64_t>(Header.MapLength) * ((Header.MapEntryBits + 7) / 8);
    return offset;
}

// Copies Count pixels of Bytes bytes with the first and third byte exchanged.
template <int Bytes> void CopySwappedAs(const uint8_t *In, uint8_t *Out, size_t Count)
{
    for (size_t i = 0; i < Count; ++i, In += Bytes, Out += Bytes)
    {
        Out[0] = In[2];
        Out[1] = In[1];
        Out[2] = In[0];
        if (Bytes == 4)
            Out[3] = In[3];
    }
}

void CopySwapped(const uint8_t *In, uint8_t *Out, size_t Count, int Bytes)
{
    if (Bytes == 4)
        CopySwappedAs<4>(In, Out, Count);
    else
        CopySwappedAs<3>(In, Out, Count);
}

// 16-bit words (x, 5 red, 5 green, 5 blue bits) to three bytes.
void Expand16(const uint8_t *In, uint8_t *Out, size_t Count)
{
    for (size_t i = 0; i < Count; ++i, In += 2, Out += 3)
    {
        const unsigned v = KaReadU16(In);
        Out[0] = static_cast<uint8_t>((v >> 7) & 0xF8);
        Out[1] = static_cast<uint8_t>((v >> 2) & 0xF8);
        Out[2] = static_cast<uint8_t>((v & 0x1F) << 3);
    }
}

// Fills Count pixels from packets; false when the data ends first or a packet would
// run past the image.
bool DecodeRunLength(const uint8_t *In, size_t InSize, uint8_t *Out, size_t Count, int Bytes)
{
    const uint8_t *end = In + InSize;
    size_t done = 0;
    while (done < Count)
    {
        if (In == end)
            return false;
        const int header = *In++;
        const size_t length = static_cast<size_t>(header & 0x7F) + 1;
        const size_t bytes = header < 0x80 ? length * Bytes : Bytes;
        if (length > Count - done || static_cast<size_t>(end - In) < bytes)
            return false;
        uint8_t *out = Out + done * Bytes;
        if (header < 0x80)
            CopySwapped(In, out, length, Bytes);
        else
            for (size_t i = 0; i < length; ++i)
                CopySwapped(In, out + i * Bytes, 1, Bytes);
        In += bytes;
        done += length;
    }
    return true;
}

// A packet of Bytes bytes a pixel holds at least one pixel and at most 128.
bool RunLengthCanHold(uint64_t Count, uint64_t Available, int Bytes)
{
    return Count <= Available / (Bytes + 1) * TgaMaxPacket;
}
} // namespace

void KaCImage::LoadTGA(KaCImage *Image)
{
    const std::string &name = Image->FileName;
    KaByteBuffer bytes;
    if (!KaReadImageFile(name, bytes))
        return Image->Fail(TgaText("Unable to load TGA File!", name));
    if (bytes.size() < TgaHeaderSize)
        return Image->Fail(TgaText("Error truncated TGA", name));
    const KaTgaHeader header = ReadHeader(bytes.data());
    const bool runLength = header.ImageType == TgaRunLength;
    if (!runLength && header.ImageType != TgaTrueColour)
        return Image->Fail(TgaText("Error unsupported TGA image type", name));
    if (!DepthSupported(header))
        return Image->Fail(TgaText("Error unsupported TGA depth", name));
    if (header.Width == 0 || header.Height == 0)
        return Image->Fail(TgaText("Error empty TGA", name));
    const int bytesIn = header.Depth / 8;
    const uint64_t count = static_cast<uint64_t>(header.Width) * header.Height;
    const uint64_t offset = PixelOffset(header);
    const uint64_t available = KaBytesFrom(offset, bytes.size());
    const bool fits = runLength ? RunLengthCanHold(count, available, bytesIn) : count * bytesIn <= available;
    if (offset > bytes.size() || !fits)
        return Image->Fail(TgaText("Error truncated TGA", name));
    const int components = header.Depth == 16 ? 3 : bytesIn;
    Image->Pixels.resize(count * components);
    const uint8_t *in = bytes.data() + offset;
    if (runLength && !DecodeRunLength(in, available, Image->Pixels.data(), count, bytesIn))
        return Image->Fail(TgaText("Error corrupt TGA run-length data", name));
    if (!runLength && header.Depth == 16)
        Expand16(in, Image->Pixels.data(), count);
    else if (!runLength)
        CopySwapped(in, Image->Pixels.data(), count, bytesIn);
    Image->Components = components;
    Image->Width = header.Width;
    Image->Height = header.Height;
}
