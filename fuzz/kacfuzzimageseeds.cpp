// Writes the seed corpus of the image fuzz target: small well-formed BMP, DDS, JPEG,
// PCX, PPM and TGA files of each depth and layout into <folder>/.
//   scripts/fuzz_image_seeds.sh builds it and fills fuzz/corpus/image/.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "loader/kacimagefixture.h"

using namespace kaimage;

namespace
{
// One seed file: Name is the file's name inside the output folder, Bytes its whole contents, which
// may hold zero bytes.
struct Seed
{
    const char *Name;
    std::string Bytes;
};

// Builds a palette BMP whose height is the number of Rows, each row given as the packed index
// bytes of the chosen Depth; every call shares the same ColoursUsed and palette bytes.
std::string PaletteBmp(int Depth, int Width, const std::vector<std::string> &Rows)
{
    BmpFile bmp;
    bmp.Width = Width;
    bmp.Height = static_cast<int>(Rows.size());
    bmp.Depth = Depth;
    bmp.ColoursUsed = 4;
    bmp.Palette = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    bmp.Rows = Rows;
    return MakeBMP(bmp);
}

std::string MaskedBmp()
{
    BmpFile bmp;
    bmp.Width = 2;
    bmp.Height = 2;
    bmp.Depth = 16;
    // Compression 3 is the BMP bit-field mode, and the three masks split each 16-bit pixel into
    // fields of 5, 6 and 5 bits.
    bmp.Compression = 3;
    bmp.Masks = {0xF800, 0x07E0, 0x001F};
    // The length argument keeps the zero bytes; a string built from the literal alone would stop
    // at the first of them.
    bmp.Rows = {std::string("\x00\xF8\xE0\x07", 4), std::string("\x1F\x00\xFF\xFF", 4)};
    return MakeBMP(bmp);
}

// Builds a TGA whose header announces an ID field and a 2-entry, 24-bit colour map, with the
// header followed directly by the bytes from TgaPixels.
std::string TgaWithMap()
{
    TgaHeader header;
    header.Width = 2;
    header.Height = 2;
    header.IdLength = 3;
    header.ColourMapType = 1;
    header.MapLength = 2;
    header.MapEntryBits = 24;
    return MakeTgaHeader(header) + TgaPixels(MakePattern(2, 2, 3));
}

// Builds every seed in memory as one list. The two JpegOptions turn on progressive coding and a
// one-channel greyscale colour space for their JPEGs. short.ppm spreads its header fields over the
// lines differently from lines.ppm, which also carries a comment line.
std::vector<Seed> Seeds()
{
    JpegOptions progressive;
    progressive.Progressive = true;
    JpegOptions grey;
    grey.ColourSpace = JCS_GRAYSCALE;
    return {
        {"raw24.tga", MakeTGA(MakePattern(4, 3, 3), false)},
        {"raw32.tga", MakeTGA(MakePattern(3, 2, 4), false, 0x28)},
        {"raw16.tga", MakeTGA16(3, 2, {0x7FFF, 0x001F, 0x8000, 0x7C00, 0x03E0, 0x4210})},
        {"rle24.tga", MakeTGA(MakeBands(8, 6, 3, 2), true)},
        {"rle32.tga", MakeTGA(MakePattern(5, 2, 4), true)},
        {"map.tga", TgaWithMap()},
        {"bottomup24.bmp", MakeBMP(MakePattern(3, 2, 3), 24, false)},
        {"topdown32.bmp", MakeBMP(MakePattern(3, 2, 3), 32, true)},
        {"palette8.bmp", PaletteBmp(8, 3, {std::string("\x00\x01\x02", 3), std::string("\x03\x02\x01", 3)})},
        {"palette4.bmp", PaletteBmp(4, 3, {"\x12\x30", "\x21\x00"})},
        {"palette1.bmp", PaletteBmp(1, 9, {"\xA5\x80", "\x5A\x00"})},
        {"masks16.bmp", MaskedBmp()},
        {"image.pcx", MakePCX(4, 2, {1, 1, 1, 2, 200, 3, 3, 3}, MakePcxColours())},
        {"padded.pcx", MakePCX(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}, MakePcxColours(), 4)},
        {"lines.ppm", MakePPM("P6\n# seed\n3 2\n255\n", MakePattern(3, 2, 3))},
        {"short.ppm", MakePPM("P6\n2\n2 255\n", MakePattern(2, 2, 3))},
        {"dxt1.dds", MakeDDS("DXT1", 8, 8, 32, 4, DdsLevels(8, 8, 4, 8))},
        {"dxt5.dds", MakeDDS("DXT5", 4, 4, 0, 1, DdsLevels(4, 4, 1, 16))},
        {"colour.jpg", MakeJPEG(MakePattern(16, 16, 3))},
        {"progressive.jpg", MakeJPEG(MakePattern(16, 8, 3), progressive)},
        {"grey.jpg", MakeJPEG(MakePattern(8, 8, 1), grey)},
    };
}
} // namespace

int main(int argc, char **argv)
{
    // Takes exactly one argument, the output folder; anything else prints the usage line and
    // returns 2.
    if (argc != 2)
    {
        std::cerr << "usage: kacfuzzimageseeds <folder>\n";
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    for (const Seed &seed : Seeds())
    {
        std::ofstream out(folder / seed.Name, std::ios::binary);
        out << seed.Bytes;
        // Testing the stream after the write catches both a file that would not open and a failed
        // write. The first failure ends the run with status 1 and leaves the seeds already
        // written.
        if (!out)
        {
            std::cerr << "cannot write " << (folder / seed.Name) << "\n";
            return 1;
        }
    }
    return 0;
}
