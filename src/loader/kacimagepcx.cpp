// PCX decoder: version 5, one 8-bit plane, run-length data and the 256-colour palette
// at the end of the file; the image becomes red, green, blue, alpha 255 and is
// box-filtered down to the largest power-of-two size that fits in it.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "loader/kacbytes.h"
#include "loader/kacimagefile.h"
#include "loader/kacimageloader.h"

namespace
{
const size_t PcxHeaderSize = 128;
const size_t PcxPaletteSize = 768;
const uint8_t PcxManufacturer = 10;
const uint8_t PcxVersion = 5;
const uint8_t PcxPaletteMarker = 12;
const int PcxMaxRun = 63;

struct KaPcxHeader
{
    uint8_t Manufacturer;
    uint8_t Version;
    uint8_t BitsPerPixel;
    int64_t Width;
    int64_t Height;
    uint8_t Planes;
    uint16_t BytesPerLine;
};

KaPcxHeader ReadHeader(const uint8_t *p)
{
    const int64_t width = int64_t(KaReadU16(p + 8)) - KaReadU16(p + 4) + 1;
    const int64_t height = int64_t(KaReadU16(p + 10)) - KaReadU16(p + 6) + 1;
    return {p[0], p[1], p[3], width, height, p[65], KaReadU16(p + 66)};
}

std::string PcxText(const char *What, const std::string &FileName)
{
    return std::string("KaCImage::LoadPCX ==>") + What + " : " + FileName;
}

// Run-length bytes from In into Out (Count bytes); false when the data ends first or
// a run would go past the end. A run byte of 0xC0 stores nothing.
bool DecodeRuns(const uint8_t *In, size_t InSize, uint8_t *Out, size_t Count)
{
    const uint8_t *end = In + InSize;
    size_t done = 0;
    while (done < Count)
    {
        if (In == end)
            return false;
        const uint8_t byte = *In++;
        if (byte < 0xC0)
        {
            Out[done++] = byte;
            continue;
        }
        const size_t run = byte & PcxMaxRun;
        if (In == end || run > Count - done)
            return false;
        std::memset(Out + done, *In++, run);
        done += run;
    }
    return true;
}

// Keeps the first Width bytes of each line of BytesPerLine bytes, in place.
void DropLinePadding(std::vector<uint8_t> &Lines, size_t Width, size_t BytesPerLine, size_t Height)
{
    if (Width == BytesPerLine)
        return;
    for (size_t row = 1; row < Height; ++row)
        std::memmove(Lines.data() + row * Width, Lines.data() + row * BytesPerLine, Width);
    Lines.resize(Width * Height);
}

// The largest power of two not above Size (0 for 0).
int ScaledSize(int64_t Size)
{
    int power = 0;
    while (power < 62 && (int64_t(2) << power) <= Size)
        ++power;
    return Size <= 0 ? 0 : 1 << power;
}

struct KaSpan
{
    int First;
    int Last;
    float FirstWeight;
    float LastWeight;
};

// The input pixels output pixel Index covers when Size pixels shrink to Scaled ones.
KaSpan CoverSpan(int Index, int Size, int Scaled)
{
    const double scale = double(Size) / Scaled;
    const double low = Index * scale;
    const double high = (Index + 1) * scale;
    const int first = static_cast<int>(std::floor(low));
    const int last = std::min(static_cast<int>(std::ceil(high)) - 1, Size - 1);
    KaSpan span = {first, last, float(first + 1 - low), float(high - last)};
    if (first == last)
        span.FirstWeight = float(high - low);
    return span;
}

float SpanWeight(const KaSpan &Span, int Index)
{
    if (Index == Span.First)
        return Span.FirstWeight;
    return Index == Span.Last ? Span.LastWeight : 1.0f;
}

std::vector<KaSpan> CoverSpans(int Size, int Scaled)
{
    std::vector<KaSpan> spans;
    spans.reserve(Scaled);
    for (int i = 0; i < Scaled; ++i)
        spans.push_back(CoverSpan(i, Size, Scaled));
    return spans;
}

// Area-weighted average of every input pixel an output pixel covers (a box filter):
// rows are narrowed into Sums, then columns are summed and divided by the area.
KaPixelBuffer ShrinkRGBA(const KaPixelBuffer &In, int Width, int Height, int OutWidth, int OutHeight)
{
    const std::vector<KaSpan> columns = CoverSpans(Width, OutWidth);
    const std::vector<KaSpan> rows = CoverSpans(Height, OutHeight);
    const size_t outStride = size_t(OutWidth) * 4;
    std::vector<float> sums(outStride * Height, 0.0f);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < OutWidth; ++x)
            for (int i = columns[x].First; i <= columns[x].Last; ++i)
                for (int c = 0; c < 4; ++c)
                    sums[y * outStride + x * 4 + c] +=
                        SpanWeight(columns[x], i) * In[(size_t(y) * Width + i) * 4 + c];
    const float area = float(double(Width) / OutWidth * (double(Height) / OutHeight));
    KaPixelBuffer out(outStride * OutHeight);
    for (int y = 0; y < OutHeight; ++y)
        for (size_t x = 0; x < outStride; ++x)
        {
            float total = 0.0f;
            for (int j = rows[y].First; j <= rows[y].Last; ++j)
                total += SpanWeight(rows[y], j) * sums[j * outStride + x];
            out[y * outStride + x] = static_cast<uint8_t>(std::min(255.0f, total / area + 0.5f));
        }
    return out;
}

void ExpandPalette(const std::vector<uint8_t> &Indices, const std::vector<uint8_t> &Palette, uint8_t *Out)
{
    uint8_t colours[256][4];
    for (int i = 0; i < 256; ++i)
    {
        std::memcpy(colours[i], &Palette[i * 3], 3);
        colours[i][3] = 255;
    }
    for (size_t i = 0; i < Indices.size(); ++i, Out += 4)
        std::memcpy(Out, colours[Indices[i]], 4);
}
} // namespace

bool KaCImage::DecodePCX(KaCImage *Image, const KaByteBuffer &Bytes, std::vector<uint8_t> &Indices,
                         std::string &Error)
{
    const auto fail = [&Error](const char *Text) {
        Error = Text;
        return false;
    };
    const KaPcxHeader header = ReadHeader(Bytes.data());
    if (header.Manufacturer != PcxManufacturer || header.Version != PcxVersion)
        return fail("Error Not a PCX");
    if (header.BitsPerPixel != 8 || header.Planes != 1)
        return fail("Error unsupported PCX depth or planes");
    if (header.Width <= 0 || header.Height <= 0 || header.BytesPerLine < header.Width)
        return fail("Error bad PCX size");
    const size_t paletteAt = Bytes.size() - PcxPaletteSize;
    if (Bytes[paletteAt - 1] != PcxPaletteMarker)
        return fail("Error no PCX palette");
    const uint64_t available = paletteAt - 1 - PcxHeaderSize;
    const uint64_t count = uint64_t(header.BytesPerLine) * header.Height;
    // A run of two bytes stores at most 63 indices.
    if (count > (available + 1) / 2 * PcxMaxRun)
        return fail("Error truncated PCX");
    Indices.resize(count);
    if (!DecodeRuns(Bytes.data() + PcxHeaderSize, available, Indices.data(), count))
        return fail("Error corrupt PCX run-length data");
    DropLinePadding(Indices, header.Width, header.BytesPerLine, header.Height);
    Image->Palette.assign(Bytes.begin() + paletteAt, Bytes.end());
    Image->Width = static_cast<int>(header.Width);
    Image->Height = static_cast<int>(header.Height);
    return true;
}

void KaCImage::LoadPCX(KaCImage *Image)
{
    const std::string &name = Image->FileName;
    KaByteBuffer bytes;
    if (!KaReadImageFile(name, bytes))
        return Image->Fail(PcxText("Unable to load PCX File!", name));
    if (bytes.size() < PcxHeaderSize + 1 + PcxPaletteSize)
        return Image->Fail(PcxText("Error truncated PCX", name));
    std::vector<uint8_t> indices;
    std::string error;
    if (!DecodePCX(Image, bytes, indices, error))
        return Image->Fail(PcxText(error.c_str(), name));
    KaByteBuffer().swap(bytes);
    KaPixelBuffer full(indices.size() * 4);
    ExpandPalette(indices, Image->Palette, full.data());
    std::vector<uint8_t>().swap(indices);
    Image->ScaledWidth = ScaledSize(Image->Width);
    Image->ScaledHeight = ScaledSize(Image->Height);
    if (Image->ScaledWidth == Image->Width && Image->ScaledHeight == Image->Height)
        Image->Pixels.swap(full);
    else
        Image->Pixels = ShrinkRGBA(full, Image->Width, Image->Height, Image->ScaledWidth, Image->ScaledHeight);
}
