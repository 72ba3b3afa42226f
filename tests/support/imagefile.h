// Small image files made in memory for the image loader tests, the fuzz seeds and the
// benchmark: TGA, BMP, PCX, PPM and DDS writers, and JPEG through libjpeg's
// compressor. Pictures are rows top first of 1, 3 or 4 bytes a pixel.
#ifndef TESTS_SUPPORT_IMAGEFILE_H
#define TESTS_SUPPORT_IMAGEFILE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "loader/kacimageloader.h"
#include "support/lebytes.h"

namespace kaimage
{
using kabytes::PutLe16;
using kabytes::PutLe32;
using kabytes::PatchLe16;
using kabytes::PatchLe32;

struct Picture
{
    int Width = 0;
    int Height = 0;
    int Channels = 3;
    std::vector<uint8_t> Data;

    const uint8_t *Pixel(int X, int Y) const { return &Data[(size_t(Y) * Width + X) * Channels]; }
};

// Distinct values in every channel of every pixel, changing with Seed.
inline Picture MakePattern(int Width, int Height, int Channels, int Seed = 0)
{
    Picture picture{Width, Height, Channels, std::vector<uint8_t>(size_t(Width) * Height * Channels)};
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            for (int c = 0; c < Channels; ++c)
                picture.Data[(size_t(y) * Width + x) * Channels + c] =
                    static_cast<uint8_t>(x * 37 + y * 101 + c * 59 + Seed * 13);
    return picture;
}

// Horizontal bands of Band rows of one colour each: long runs for run-length files.
inline Picture MakeBands(int Width, int Height, int Channels, int Band)
{
    Picture picture{Width, Height, Channels, std::vector<uint8_t>(size_t(Width) * Height * Channels)};
    for (size_t i = 0; i < picture.Data.size(); ++i)
    {
        const size_t y = i / (size_t(Width) * Channels);
        picture.Data[i] = static_cast<uint8_t>((y / Band) * 53 + (i % Channels) * 71);
    }
    return picture;
}

template <class Buffer> std::string Bytes(const Buffer &Data)
{
    return std::string(Data.begin(), Data.end());
}

// ---- TGA ----

struct TgaHeader
{
    int ImageType = 2;
    int Width = 0;
    int Height = 0;
    int Depth = 24;
    int IdLength = 0;
    int ColourMapType = 0;
    int MapLength = 0;
    int MapEntryBits = 0;
    int Descriptor = 0;
};

inline std::string MakeTgaHeader(const TgaHeader &Header)
{
    std::string out;
    out += static_cast<char>(Header.IdLength);
    out += static_cast<char>(Header.ColourMapType);
    out += static_cast<char>(Header.ImageType);
    PutLe16(out, 0);
    PutLe16(out, Header.MapLength);
    out += static_cast<char>(Header.MapEntryBits);
    PutLe16(out, 0);
    PutLe16(out, 0);
    PutLe16(out, Header.Width);
    PutLe16(out, Header.Height);
    out += static_cast<char>(Header.Depth);
    out += static_cast<char>(Header.Descriptor);
    out += std::string(Header.IdLength, 'I');
    out += std::string(size_t(Header.MapLength) * ((Header.MapEntryBits + 7) / 8), 'M');
    return out;
}

// Pixels of a picture as the file stores them: blue, green, red (alpha), rows as given.
inline std::string TgaPixels(const Picture &Image)
{
    std::string out;
    out.reserve(Image.Data.size());
    for (size_t i = 0; i < Image.Data.size(); i += Image.Channels)
    {
        out += static_cast<char>(Image.Data[i + 2]);
        out += static_cast<char>(Image.Data[i + 1]);
        out += static_cast<char>(Image.Data[i]);
        if (Image.Channels == 4)
            out += static_cast<char>(Image.Data[i + 3]);
    }
    return out;
}

// Run-length packets over stored pixels of Bytes bytes: runs of two or more equal
// pixels become run packets, the rest raw packets, at most 128 pixels each.
inline std::string TgaRunLength(const std::string &Stored, int Bytes)
{
    const size_t count = Stored.size() / Bytes;
    const auto same = [&](size_t a, size_t b) { return Stored.compare(a * Bytes, Bytes, Stored, b * Bytes, Bytes) == 0; };
    std::string out;
    size_t i = 0;
    while (i < count)
    {
        size_t run = 1;
        while (i + run < count && run < 128 && same(i, i + run))
            ++run;
        if (run >= 2)
        {
            out += static_cast<char>(0x80 | (run - 1));
            out += Stored.substr(i * Bytes, Bytes);
            i += run;
            continue;
        }
        size_t raw = 1;
        while (i + raw < count && raw < 128 && !(i + raw + 1 < count && same(i + raw, i + raw + 1)))
            ++raw;
        out += static_cast<char>(raw - 1);
        out += Stored.substr(i * Bytes, raw * Bytes);
        i += raw;
    }
    return out;
}

inline std::string MakeTGA(const Picture &Image, bool RunLength, int Descriptor = 0)
{
    TgaHeader header;
    header.ImageType = RunLength ? 10 : 2;
    header.Width = Image.Width;
    header.Height = Image.Height;
    header.Depth = Image.Channels * 8;
    header.Descriptor = Descriptor;
    const std::string pixels = TgaPixels(Image);
    return MakeTgaHeader(header) + (RunLength ? TgaRunLength(pixels, Image.Channels) : pixels);
}

inline std::string MakeTGA16(int Width, int Height, const std::vector<uint16_t> &Words)
{
    TgaHeader header;
    header.Width = Width;
    header.Height = Height;
    header.Depth = 16;
    std::string out = MakeTgaHeader(header);
    for (uint16_t word : Words)
        PutLe16(out, word);
    return out;
}

// ---- BMP ----

struct BmpFile
{
    int Width = 0;
    // Negative: rows top first.
    int Height = 0;
    int Depth = 24;
    uint32_t Compression = 0;
    uint32_t HeaderSize = 40;
    uint32_t ColoursUsed = 0;
    // Blue, green, red entries.
    std::vector<uint8_t> Palette;
    std::vector<uint32_t> Masks;
    // Each row's bytes as the file stores them, unpadded, in file order.
    std::vector<std::string> Rows;
};

inline std::string MakeBMP(const BmpFile &Bmp)
{
    const bool core = Bmp.HeaderSize == 12;
    const int entrySize = core ? 3 : 4;
    std::string dib;
    PutLe32(dib, Bmp.HeaderSize);
    if (core)
    {
        PutLe16(dib, Bmp.Width);
        PutLe16(dib, Bmp.Height);
        PutLe16(dib, 1);
        PutLe16(dib, Bmp.Depth);
    }
    else
    {
        PutLe32(dib, static_cast<uint32_t>(Bmp.Width));
        PutLe32(dib, static_cast<uint32_t>(Bmp.Height));
        PutLe16(dib, 1);
        PutLe16(dib, Bmp.Depth);
        PutLe32(dib, Bmp.Compression);
        PutLe32(dib, 0);
        PutLe32(dib, 2835);
        PutLe32(dib, 2835);
        PutLe32(dib, Bmp.ColoursUsed);
        PutLe32(dib, 0);
        for (uint32_t mask : Bmp.Masks)
            PutLe32(dib, mask);
        dib.resize(std::max<size_t>(dib.size(), Bmp.HeaderSize), '\0');
    }
    for (size_t i = 0; i + 2 < Bmp.Palette.size(); i += 3)
    {
        dib.append(reinterpret_cast<const char *>(&Bmp.Palette[i]), 3);
        if (entrySize == 4)
            dib += '\0';
    }
    std::string pixels;
    for (const std::string &row : Bmp.Rows)
        pixels += row + std::string((4 - row.size() % 4) % 4, '\0');
    std::string out = "BM";
    PutLe32(out, static_cast<uint32_t>(14 + dib.size() + pixels.size()));
    PutLe32(out, 0);
    PutLe32(out, static_cast<uint32_t>(14 + dib.size()));
    return out + dib + pixels;
}

// 24 or 32-bit rows of a picture (rows given top first) in the order of Height's sign.
inline std::vector<std::string> BmpRows(const Picture &Image, int Depth, bool TopDown)
{
    std::vector<std::string> rows;
    for (int r = 0; r < Image.Height; ++r)
    {
        const int y = TopDown ? r : Image.Height - 1 - r;
        std::string row;
        for (int x = 0; x < Image.Width; ++x)
        {
            const uint8_t *p = Image.Pixel(x, y);
            row += static_cast<char>(p[2]);
            row += static_cast<char>(p[1]);
            row += static_cast<char>(p[0]);
            if (Depth == 32)
                row += static_cast<char>(0xA5);
        }
        rows.push_back(row);
    }
    return rows;
}

inline std::string MakeBMP(const Picture &Image, int Depth, bool TopDown)
{
    BmpFile bmp;
    bmp.Width = Image.Width;
    bmp.Height = TopDown ? -Image.Height : Image.Height;
    bmp.Depth = Depth;
    bmp.Rows = BmpRows(Image, Depth, TopDown);
    return MakeBMP(bmp);
}

// ---- PCX ----

// Run-length lines of BytesPerLine bytes (Width indices, then zero padding); runs stay
// inside a line, and an index of 0xC0 or more is always written as a run.
inline std::string PcxRunLength(const std::vector<uint8_t> &Indices, int Width, int Height, int BytesPerLine)
{
    std::string out;
    std::vector<uint8_t> line(BytesPerLine);
    for (int y = 0; y < Height; ++y)
    {
        std::fill(line.begin(), line.end(), 0);
        std::copy(Indices.begin() + size_t(y) * Width, Indices.begin() + size_t(y + 1) * Width, line.begin());
        for (int x = 0; x < BytesPerLine;)
        {
            int run = 1;
            while (x + run < BytesPerLine && run < 63 && line[x + run] == line[x])
                ++run;
            if (run > 1 || line[x] >= 0xC0)
                out += static_cast<char>(0xC0 | run);
            out += static_cast<char>(line[x]);
            x += run;
        }
    }
    return out;
}

inline std::string MakePcxHeader(int Width, int Height, int BytesPerLine, int Planes = 1)
{
    std::string out(128, '\0');
    out[0] = 10;
    out[1] = 5;
    out[2] = 1;
    out[3] = 8;
    PatchLe16(out, 8, Width - 1);
    PatchLe16(out, 10, Height - 1);
    out[65] = static_cast<char>(Planes);
    PatchLe16(out, 66, BytesPerLine);
    return out;
}

inline std::string MakePcxPalette(const std::vector<uint8_t> &Palette)
{
    std::string out(1, '\x0C');
    out += Bytes(Palette);
    out.resize(769, '\0');
    return out;
}

inline std::string MakePCX(int Width, int Height, const std::vector<uint8_t> &Indices,
                           const std::vector<uint8_t> &Palette, int BytesPerLine = 0)
{
    const int bytesPerLine = BytesPerLine != 0 ? BytesPerLine : Width;
    return MakePcxHeader(Width, Height, bytesPerLine) + PcxRunLength(Indices, Width, Height, bytesPerLine) +
           MakePcxPalette(Palette);
}

// Colour i is (i, 255 - i, i * 7).
inline std::vector<uint8_t> MakePcxColours()
{
    std::vector<uint8_t> palette;
    for (int i = 0; i < 256; ++i)
    {
        palette.push_back(static_cast<uint8_t>(i));
        palette.push_back(static_cast<uint8_t>(255 - i));
        palette.push_back(static_cast<uint8_t>(i * 7));
    }
    return palette;
}

// ---- PPM and DDS ----

inline std::string MakePPM(const std::string &Header, const Picture &Image)
{
    return Header + Bytes(Image.Data);
}

inline std::string MakeDDS(const char *FourCC, uint32_t Width, uint32_t Height, uint32_t LinearSize,
                           uint32_t MipMapCount, const std::string &Data)
{
    std::string header(124, '\0');
    PatchLe32(header, 0, 124);
    PatchLe32(header, 8, Height);
    PatchLe32(header, 12, Width);
    PatchLe32(header, 16, LinearSize);
    PatchLe32(header, 24, MipMapCount);
    PatchLe32(header, 72, 32);
    header.replace(80, 4, FourCC, 4);
    return "DDS " + header + Data;
}

// Data of every level a mip chain of Width x Height has, down to Levels levels; each
// byte tells its level and place.
inline std::string DdsLevels(uint32_t Width, uint32_t Height, int Levels, int BlockSize)
{
    std::string data;
    for (int level = 0; level < Levels && (Width != 0 || Height != 0); ++level)
    {
        const size_t size = size_t((std::max(Width, 1u) + 3) / 4) * ((std::max(Height, 1u) + 3) / 4) * BlockSize;
        for (size_t i = 0; i < size; ++i)
            data += static_cast<char>(level * 16 + i % 16);
        Width >>= 1;
        Height >>= 1;
    }
    return data;
}

// ---- JPEG ----

struct JpegOptions
{
    int Quality = 95;
    bool Progressive = false;
    // JCS_GRAYSCALE, JCS_RGB or JCS_CMYK, matching the picture's channels.
    J_COLOR_SPACE ColourSpace = JCS_RGB;
};

inline std::string MakeJPEG(const Picture &Image, const JpegOptions &Options = JpegOptions())
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = Image.Width;
    info.image_height = Image.Height;
    info.input_components = Image.Channels;
    info.in_color_space = Options.ColourSpace;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, Options.Quality, TRUE);
    if (Options.Progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row;
    while (info.next_scanline < info.image_height)
    {
        const uint8_t *line = Image.Pixel(0, info.next_scanline);
        row.assign(line, line + size_t(Image.Width) * Image.Channels);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<const char *>(buffer), size);
    std::free(buffer);
    return out;
}

// Rewrites the frame size of the first SOF0 or SOF2 marker (big-endian fields).
inline void PatchJpegSize(std::string &Jpeg, int Width, int Height)
{
    for (size_t i = 0; i + 9 < Jpeg.size(); ++i)
    {
        const uint8_t marker = static_cast<uint8_t>(Jpeg[i + 1]);
        if (static_cast<uint8_t>(Jpeg[i]) != 0xFF || (marker != 0xC0 && marker != 0xC2))
            continue;
        Jpeg[i + 5] = static_cast<char>(Height >> 8);
        Jpeg[i + 6] = static_cast<char>(Height & 0xFF);
        Jpeg[i + 7] = static_cast<char>(Width >> 8);
        Jpeg[i + 8] = static_cast<char>(Width & 0xFF);
        return;
    }
}

// Offset of the first byte of entropy-coded data (after the first SOS segment).
inline size_t JpegScanStart(const std::string &Jpeg)
{
    for (size_t i = 0; i + 3 < Jpeg.size(); ++i)
        if (static_cast<uint8_t>(Jpeg[i]) == 0xFF && static_cast<uint8_t>(Jpeg[i + 1]) == 0xDA)
            return i + 2 + ((static_cast<uint8_t>(Jpeg[i + 2]) << 8) | static_cast<uint8_t>(Jpeg[i + 3]));
    return Jpeg.size();
}

// ---- loading ----

using ImagePtr = std::unique_ptr<KaCImage>;

inline ImagePtr LoadImage(const std::string &FileName)
{
    return ImagePtr(KaCImage::Load(FileName));
}
} // namespace kaimage

// Expected bytes against a decoded record's pixels (found through the buffer's
// allocator, so EXPECT_EQ sees it).
inline bool operator==(const std::vector<uint8_t> &Expected, const KaPixelBuffer &Pixels)
{
    return std::equal(Expected.begin(), Expected.end(), Pixels.begin(), Pixels.end());
}

#endif
