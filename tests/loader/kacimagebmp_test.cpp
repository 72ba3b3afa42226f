/*
 * Checks BMP loading through LoadImage on files written into a temporary folder: 24 and 32 bit
 * direct colour in both row orders, 16 and 32 bit pixels with and without bit masks, 1, 4 and 8
 * bit palettes, the 12 byte core header, and a file whose last row lacks its padding. Each case
 * builds its bytes with MakeBMP, either from a picture or from a BmpFile that sets the header
 * fields, masks, palette and raw rows directly. It loads them, requires Status IMAGE_BMP and
 * compares Pixels with the expected three bytes a pixel. The expected bytes for the mask and
 * palette cases put red, then green, then blue.
 */
#include <gtest/gtest.h>

#include "support/imagefile.h"
#include "support/tempdir.h"

using namespace kaimage;

namespace
{
// Rows of a top-first picture, bottom row first, as the loader delivers BMP pixels.
std::vector<uint8_t> BottomUp(const Picture &Image)
{
    // Walks rows from the last down to the first, copying 3 bytes a pixel, so the result matches
    // the loader's bottom-row-first layout.
    std::vector<uint8_t> out;
    for (int y = Image.Height - 1; y >= 0; --y)
        for (int x = 0; x < Image.Width; ++x)
            out.insert(out.end(), Image.Pixel(x, y), Image.Pixel(x, y) + 3);
    return out;
}

ImagePtr LoadBmp(const std::string &Bytes)
{
    // The temporary folder lasts until LoadImage has returned, since the load happens inside the
    // return expression.
    TempDir dir;
    dir.Write("image.bmp", Bytes);
    return LoadImage("image.bmp");
}

struct DirectCase
{
    const char *Label;
    Picture Image;
    int Depth;
    bool TopDown;
};

TEST(KaCImageBmp, DirectColourInBothRowOrders)
{
    // At 24 bits, widths 3, 5 and 1 give rows of 9, 15 and 3 bytes, padded to 12, 16 and 4, so the
    // loader must skip the padding.
    const DirectCase cases[] = {
        {"24 bottom-up odd width", MakePattern(3, 2, 3), 24, false},
        {"24 top-down odd width", MakePattern(5, 3, 3), 24, true},
        {"24 one pixel", MakePattern(1, 1, 3), 24, false},
        {"32 bottom-up", MakePattern(3, 4, 3), 32, false},
        {"32 top-down", MakePattern(2, 3, 3), 32, true},
    };
    for (const DirectCase &c : cases)
    {
        const ImagePtr image = LoadBmp(MakeBMP(c.Image, c.Depth, c.TopDown));
        SCOPED_TRACE(c.Label);
        ASSERT_EQ(IMAGE_BMP, image->Status) << image->Message;
        EXPECT_EQ(3, image->Components);
        EXPECT_EQ(c.Image.Width, image->Width);
        EXPECT_EQ(c.Image.Height, image->Height);
        EXPECT_EQ(BottomUp(c.Image), image->Pixels);
    }
}

struct MaskCase
{
    const char *Label;
    int Depth;
    uint32_t Compression;
    uint32_t HeaderSize;
    std::vector<uint32_t> Masks;
    std::vector<uint32_t> Words;
    std::vector<uint8_t> Rgb;
};

// Packs one row little-endian, 2 bytes a value at 16 bits and 4 bytes otherwise.
std::string Words(const std::vector<uint32_t> &Values, int Depth)
{
    std::string row;
    for (uint32_t value : Values)
        Depth == 16 ? PutLe16(row, value) : PutLe32(row, value);
    return row;
}

TEST(KaCImageBmp, SixteenAndThirtyTwoBitMasks)
{
    // With compression 0, 16 bits read as 5-5-5, so 0x0010 has blue 16 of 31 and gives 132. With
    // masks, 5-6-5 green 0x0400 is 32 of 63 and gives 130. 32 bits without masks take red, green
    // and blue from the lower three bytes and drop the top byte 0x44.
    const MaskCase cases[] = {
        {"16 bits 5-5-5", 16, 0, 40, {}, {0x7FFF, 0x7C00, 0x0010}, {255, 255, 255, 255, 0, 0, 0, 0, 132}},
        {"16 bits 5-6-5 masks after the header",
         16,
         3,
         40,
         {0xF800, 0x07E0, 0x001F},
         {0xF800, 0x07E0, 0x0400},
         {255, 0, 0, 0, 255, 0, 0, 130, 0}},
        {"32 bits masks in a version 4 header",
         32,
         3,
         108,
         {0xFF000000, 0x00FF0000, 0x0000FF00},
         {0x11223344, 0xFF000000, 0x0000FF00},
         {0x11, 0x22, 0x33, 255, 0, 0, 0, 0, 255}},
        {"32 bits without masks", 32, 0, 40, {}, {0x44112233, 0x00FF0000, 0x000000FF}, {0x11, 0x22, 0x33, 255, 0, 0, 0, 0, 255}},
    };
    for (const MaskCase &c : cases)
    {
        BmpFile bmp;
        bmp.Width = 3;
        bmp.Height = 1;
        bmp.Depth = c.Depth;
        bmp.Compression = c.Compression;
        bmp.HeaderSize = c.HeaderSize;
        bmp.Masks = c.Masks;
        bmp.Rows = {Words(c.Words, c.Depth)};
        const ImagePtr image = LoadBmp(MakeBMP(bmp));
        SCOPED_TRACE(c.Label);
        ASSERT_EQ(IMAGE_BMP, image->Status) << image->Message;
        EXPECT_EQ(c.Rgb, image->Pixels);
    }
}

struct PaletteCase
{
    const char *Label;
    int Depth;
    uint32_t HeaderSize;
    uint32_t ColoursUsed;
    int Width;
    std::vector<std::string> Rows;
    std::vector<int> Indices;
};

// Palette entry i is blue 3i, green 5i, red 7i (bytes as stored: blue, green, red).
std::vector<uint8_t> Colours(int Count)
{
    std::vector<uint8_t> palette;
    for (int i = 0; i < Count; ++i)
        palette.insert(palette.end(), {uint8_t(3 * i), uint8_t(5 * i), uint8_t(7 * i)});
    return palette;
}

TEST(KaCImageBmp, PaletteImages)
{
    // In 4 bit rows the high nibble comes first: 0x12 0x30 gives 1, 2, 3. In the 1 bit rows, 0xA5
    // 0x80 gives 1,0,1,0,0,1,0,1,1,0. The value 200 lies past the four stored colours.
    const PaletteCase cases[] = {
        {"8 bits, padded rows", 8, 40, 0, 5, {"\x01\x02\x03\x04\x05", "\x06\x07\x08\x09\x0A"}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"4 bits, high nibble first", 4, 40, 16, 3, {"\x12\x30", "\xFE\xD0"}, {1, 2, 3, 15, 14, 13}},
        {"1 bit over two bytes", 1, 40, 2, 10, {"\xA5\x80", std::string("\x00\x40", 2)}, {1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"8 bits, core header", 8, 12, 0, 2, {"\x09\x0B"}, {9, 11}},
        // Indices past the colours the file holds are black.
        {"8 bits, four colours", 8, 40, 4, 3, {std::string("\x03\xC8\x00", 3)}, {3, -1, 0}},
    };
    for (const PaletteCase &c : cases)
    {
        // A colour count of 0 stands for the full palette for the depth, for example 1 << 8 = 256
        // colours at 8 bits.
        const int count = c.ColoursUsed != 0 ? c.ColoursUsed : 1 << c.Depth;
        const std::vector<uint8_t> palette = Colours(count);
        BmpFile bmp;
        bmp.Width = c.Width;
        bmp.Height = static_cast<int>(c.Rows.size());
        bmp.Depth = c.Depth;
        bmp.HeaderSize = c.HeaderSize;
        bmp.ColoursUsed = c.ColoursUsed;
        bmp.Palette = palette;
        bmp.Rows = c.Rows;
        const ImagePtr image = LoadBmp(MakeBMP(bmp));
        SCOPED_TRACE(c.Label);
        ASSERT_EQ(IMAGE_BMP, image->Status) << image->Message;
        std::vector<uint8_t> expected;
        // An index of -1 marks a pixel expected to be black; the others map entry i back to red
        // 7i, green 5i, blue 3i.
        for (int index : c.Indices)
            if (index < 0)
                expected.insert(expected.end(), {0, 0, 0});
            else
                expected.insert(expected.end(), {uint8_t(7 * index), uint8_t(5 * index), uint8_t(3 * index)});
        EXPECT_EQ(expected, image->Pixels);
    }
}

TEST(KaCImageBmp, CoreHeaderTwentyFourBits)
{
    const Picture picture = MakePattern(2, 2, 3);
    BmpFile bmp;
    bmp.Width = 2;
    bmp.Height = 2;
    // A 12 byte header makes this the core form, here with 24 bit rows built from the picture.
    bmp.HeaderSize = 12;
    bmp.Rows = BmpRows(picture, 24, false);
    const ImagePtr image = LoadBmp(MakeBMP(bmp));
    ASSERT_EQ(IMAGE_BMP, image->Status) << image->Message;
    EXPECT_EQ(BottomUp(picture), image->Pixels);
}

TEST(KaCImageBmp, LastRowWithoutPaddingIsEnough)
{
    const Picture picture = MakePattern(3, 2, 3);
    const std::string file = MakeBMP(picture, 24, false);
    // Each 9 byte row pads to 12, so dropping the file's last 3 bytes removes only the final row's
    // padding, and the load must still succeed.
    const ImagePtr image = LoadBmp(file.substr(0, file.size() - 3));
    ASSERT_EQ(IMAGE_BMP, image->Status) << image->Message;
    EXPECT_EQ(BottomUp(picture), image->Pixels);
}
} // namespace
