/*
 * Checks the PCX loader. It decodes run-length 8-bit indices and expands them through the
 * 256-colour palette at the end of the file into four bytes per pixel with alpha 255, keeping the
 * palette as read. Width and height come from the window fields. Sides that are not powers of two
 * shrink to the largest power of two at or below them, averaging by covered area.
 */
#include <gtest/gtest.h>

#include "support/imagefile.h"
#include "support/tempdir.h"

using namespace kaimage;

namespace
{
ImagePtr LoadPcx(const std::string &Bytes)
{
    TempDir dir;
    dir.Write("image.pcx", Bytes);
    return LoadImage("image.pcx");
}

// Red, green, blue, 255 of each index through MakePcxColours.
std::vector<uint8_t> Expanded(const std::vector<uint8_t> &Indices)
{
    // Example: index 40 gives (40, 215, 24, 255), since 40 * 7 = 280 wraps to 24 in a byte.
    std::vector<uint8_t> out;
    for (uint8_t i : Indices)
        out.insert(out.end(), {i, uint8_t(255 - i), uint8_t(i * 7), 255});
    return out;
}

struct ExactCase
{
    const char *Label;
    int Width;
    int Height;
    // BytesPerLine may exceed Width; the extra bytes of each line are dropped.
    int BytesPerLine;
    std::vector<uint8_t> Indices;
};

TEST(KaCImagePcx, PowerOfTwoImagesKeepEveryPixel)
{
    const ExactCase cases[] = {
        {"4 x 2", 4, 2, 4, {1, 2, 3, 4, 200, 201, 255, 0}},
        {"padded lines", 4, 2, 6, {9, 9, 9, 8, 7, 7, 192, 193}},
        {"one column", 1, 4, 2, {10, 20, 30, 40}},
        {"runs", 8, 2, 8, {5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 250}},
    };
    const std::vector<uint8_t> colours = MakePcxColours();
    for (const ExactCase &c : cases)
    {
        const ImagePtr image = LoadPcx(MakePCX(c.Width, c.Height, c.Indices, colours, c.BytesPerLine));
        SCOPED_TRACE(c.Label);
        ASSERT_EQ(IMAGE_PCX, image->Status) << image->Message;
        EXPECT_EQ(c.Width, image->Width);
        EXPECT_EQ(c.Height, image->Height);
        EXPECT_EQ(c.Width, image->ScaledWidth);
        EXPECT_EQ(c.Height, image->ScaledHeight);
        EXPECT_EQ(colours, image->Palette);
        EXPECT_EQ(Expanded(c.Indices), image->Pixels);
    }
}

// A run may go on into the next line; a run byte of 0xC0 stores nothing but takes
// the byte after it.
TEST(KaCImagePcx, RunsAcrossLinesAndEmptyRuns)
{
    // 0xC6 0x05 is six 5s, filling the first line of 4 and two pixels of the second. 0xC0 0x63
    // stores nothing. 0x07 is a literal. 0xC1 0xC4 writes 0xC4 once; a value of 0xC0 or above
    // needs a run byte.
    const std::string data = std::string("\xC6\x05\xC0\x63\x07\xC1\xC4", 7);
    const ImagePtr image = LoadPcx(MakePcxHeader(4, 2, 4) + data + MakePcxPalette(MakePcxColours()));
    ASSERT_EQ(IMAGE_PCX, image->Status) << image->Message;
    EXPECT_EQ(Expanded({5, 5, 5, 5, 5, 5, 7, 0xC4}), image->Pixels);
}

TEST(KaCImagePcx, WindowOffsetsGiveTheSize)
{
    std::string file = MakePCX(4, 2, {1, 2, 3, 4, 5, 6, 7, 8}, MakePcxColours());
    // Offsets 4 and 8 are xmin and xmax, 6 and 10 ymin and ymax. That gives 13 - 10 + 1 = 4 wide
    // and 101 - 100 + 1 = 2 high.
    PatchLe16(file, 4, 10);
    PatchLe16(file, 8, 13);
    PatchLe16(file, 6, 100);
    PatchLe16(file, 10, 101);
    const ImagePtr image = LoadPcx(file);
    ASSERT_EQ(IMAGE_PCX, image->Status) << image->Message;
    EXPECT_EQ(4, image->Width);
    EXPECT_EQ(2, image->Height);
}

TEST(KaCImagePcx, ScaledToTheLargestPowerOfTwo)
{
    struct Case
    {
        int Width, Height, ScaledWidth, ScaledHeight;
    };
    // 300 x 200 becomes 256 x 128, 7 x 5 becomes 4 x 4 and 1 x 3 becomes 1 x 2. Sides already
    // powers of two stay.
    const Case cases[] = {{300, 200, 256, 128}, {256, 1, 256, 1}, {1, 3, 1, 2}, {7, 5, 4, 4}};
    for (const Case &c : cases)
    {
        const std::vector<uint8_t> indices(size_t(c.Width) * c.Height, 42);
        const ImagePtr image = LoadPcx(MakePCX(c.Width, c.Height, indices, MakePcxColours()));
        SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
        ASSERT_EQ(IMAGE_PCX, image->Status) << image->Message;
        EXPECT_EQ(c.Width, image->Width);
        EXPECT_EQ(c.ScaledWidth, image->ScaledWidth);
        EXPECT_EQ(c.ScaledHeight, image->ScaledHeight);
        // One colour stays that colour through the filter.
        EXPECT_EQ(Expanded(std::vector<uint8_t>(size_t(c.ScaledWidth) * c.ScaledHeight, 42)), image->Pixels);
    }
}

// Three pixels into two: each output pixel averages the input it covers by area.
TEST(KaCImagePcx, ShrinkAveragesByCoveredArea)
{
    std::vector<uint8_t> palette(768, 0);
    // Only the red byte of indices 1, 2 and 3 is set.
    palette[1 * 3] = 30;
    palette[2 * 3] = 90;
    palette[3 * 3] = 150;
    const ImagePtr image = LoadPcx(MakePCX(3, 1, {1, 2, 3}, palette));
    ASSERT_EQ(IMAGE_PCX, image->Status) << image->Message;
    // Two output pixels of four bytes each.
    ASSERT_EQ(8u, image->Pixels.size());
    // The first output covers input 0 and half of input 1: (30 + 45) / 1.5 = 50. The second covers
    // half of input 1 and all of input 2: (45 + 150) / 1.5 = 130.
    EXPECT_NEAR((30 + 0.5 * 90) / 1.5, image->Pixels[0], 1);
    EXPECT_NEAR((0.5 * 90 + 150) / 1.5, image->Pixels[4], 1);
    EXPECT_EQ(255, image->Pixels[3]);
    EXPECT_EQ(255, image->Pixels[7]);
}
} // namespace
