// Decoding speed of the image loader: a 2048 x 2048 image in each format and depth,
// written once into a temporary folder and loaded through KaCImage::Load; reports
// MB/s of decoded pixels (DDS: of compressed data kept).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "kacbenchfiles.h"
#include "kacbenchfolder.h"

using namespace kabench;

namespace
{
std::string Tga24() { return MakeTGA(MakePattern(Side, Side, 3), false); }
std::string Tga32() { return MakeTGA(MakePattern(Side, Side, 4), false); }
std::string TgaRle24() { return MakeTGA(MakeSpans(3), true); }
std::string TgaRle32() { return MakeTGA(MakeSpans(4), true); }

std::string Tga16()
{
    // Each 16-bit word is the pixel index times a fixed multiplier, shifted right by 7 and
    // truncated, so neighbouring words differ by about 28,400 rather than forming a smooth ramp.
    std::vector<uint16_t> words(size_t(Side) * Side);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
    return MakeTGA16(Side, Side, words);
}

std::string Bmp24() { return MakeBMP(MakePattern(Side, Side, 3), 24, false); }
std::string Bmp32() { return MakeBMP(MakePattern(Side, Side, 3), 32, true); }

std::string Bmp8()
{
    BmpFile bmp;
    bmp.Width = bmp.Height = Side;
    bmp.Depth = 8;
    // Palette bytes are i * 5 cut to 8 bits, so they wrap: byte 52 is 260 mod 256 = 4. The 768
    // bytes make 256 three-byte entries.
    for (int i = 0; i < 256 * 3; ++i)
        bmp.Palette.push_back(static_cast<uint8_t>(i * 5));
    const Picture indices = MakeSpans(1);
    // Each row is Side bytes copied from row y of the one-byte-per-pixel span picture, so its
    // values serve as palette indices.
    for (int y = 0; y < Side; ++y)
        bmp.Rows.emplace_back(reinterpret_cast<const char *>(indices.Pixel(0, y)), Side);
    return MakeBMP(bmp);
}

std::string Pcx()
{
    return MakePCX(Side, Side, MakeSpans(1).Data, MakePcxColours());
}

std::string Ppm() { return MakeBenchPPM(); }
std::string Dxt1() { return MakeDDS("DXT1", Side, Side, Side * Side / 2, 12, DdsLevels(Side, Side, 12, 8)); }
std::string Dxt5() { return MakeDDS("DXT5", Side, Side, Side * Side, 12, DdsLevels(Side, Side, 12, 16)); }
std::string Jpeg() { return MakeBenchJPEG(); }

// Name is appended to KaCImage_Decode/ to form the benchmark's name, FileName is written in the
// bench folder, and Make builds the file's bytes.
struct BenchImage
{
    const char *Name;
    const char *FileName;
    std::string (*Make)();
};

const BenchImage Images[] = {
    {"TGA_raw24", "image24.tga", Tga24},   {"TGA_raw32", "image32.tga", Tga32},
    {"TGA_raw16", "image16.tga", Tga16},   {"TGA_rle24", "rle24.tga", TgaRle24},
    {"TGA_rle32", "rle32.tga", TgaRle32},  {"BMP_24", "image24.bmp", Bmp24},
    {"BMP_32_topdown", "image32.bmp", Bmp32}, {"BMP_8", "image8.bmp", Bmp8},
    {"PCX_rle8", "image.pcx", Pcx},        {"PPM", "image.ppm", Ppm},
    {"DDS_DXT1", "dxt1.dds", Dxt1},        {"DDS_DXT5", "dxt5.dds", Dxt5},
    {"JPEG", "image.jpg", Jpeg},
};

void DecodeImage(benchmark::State &State, const BenchImage *Image)
{
    // The file is built and written before the timed loop, so only LoadImage is measured.
    const std::string path = BenchFolder().Write(Image->FileName, Image->Make());
    size_t bytes = 0;
    for (auto _ : State)
    {
        const ImagePtr image = LoadImage(path);
        // A Status of -1 ends the run with the loader's message; the return leaves the loop at
        // once, so no byte rate is set.
        if (image->Status == -1)
        {
            State.SkipWithError(image->Message.c_str());
            return;
        }
        // The rate uses the pixel buffer size from the last load, counted once per iteration.
        bytes = image->Pixels.size();
        benchmark::DoNotOptimize(image->Pixels.data());
    }
    State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(bytes));
}

int RegisterImages()
{
    for (const BenchImage &image : Images)
        benchmark::RegisterBenchmark((std::string("KaCImage_Decode/") + image.Name).c_str(), DecodeImage, &image)
            ->Unit(benchmark::kMillisecond);
    return 0;
}

// Initialising this constant is what calls RegisterImages; the value 0 itself is never read.
const int Registered = RegisterImages();
} // namespace
