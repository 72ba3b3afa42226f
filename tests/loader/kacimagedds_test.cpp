/*
 * Checks how the DDS loader sizes and copies compressed pixel data. Each case builds a file from
 * whole DXT levels plus optional filler bytes, loads it through LoadImage, and compares the header
 * fields, compressed format, component count, data size and copied bytes with the expected values.
 * A second case announces a linear size far past the file and expects only the bytes that are
 * there.
 */
#include <gtest/gtest.h>

#include "support/imagefile.h"
#include "support/tempdir.h"

using namespace kaimage;

namespace
{
// One file to build and the result it must give. FourCC, the sides, LinearSize and MipMapCount go
// into the header. Levels and Padding shape the data. DataSize, Format and Components are what the
// loader must report.
struct DdsCase
{
    const char *Label;
    const char *FourCC;
    uint32_t Width;
    uint32_t Height;
    uint32_t LinearSize;
    uint32_t MipMapCount;
    // Levels written, and bytes of padding after them.
    int Levels;
    size_t Padding;
    int DataSize;
    unsigned int Format;
    int Components;
};

TEST(KaCImageDds, DataSizeFromTheLinearSizeAndTheLevels)
{
    const DdsCase cases[] = {
        {"DXT1 one level", "DXT1", 256, 256, 32768, 1, 1, 0, 32768, 0x83F1, 3},
        // Spare bytes past the announced size: a wrong factor reads more or less than it.
        {"DXT1 nine levels: twice the linear size", "DXT1", 256, 256, 32768, 9, 9, 2 * 65536 - 43704, 65536, 0x83F1,
         3},
        {"DXT5 nine levels: four times", "DXT5", 256, 256, 65536, 9, 9, 2 * 262144 - 87408, 262144, 0x83F3, 4},
        {"DXT1 one level: the linear size alone", "DXT1", 256, 256, 32768, 1, 1, 32768, 32768, 0x83F1, 3},
        {"DXT3 one level", "DXT3", 8, 4, 32, 1, 1, 0, 32, 0x83F2, 4},
        // A file that holds only its levels gives what it holds.
        {"DXT1 nine levels, no spare bytes", "DXT1", 256, 256, 32768, 9, 9, 0, 43704, 0x83F1, 3},
        {"DXT1 256 x 64 down to 1 x 1", "DXT1", 256, 64, 8192, 9, 9, 0, 10952, 0x83F1, 3},
        // A linear size of 0 is the largest level's own size.
        {"linear size 0", "DXT1", 8, 8, 0, 1, 1, 0, 32, 0x83F1, 3},
        {"linear size 0 with levels", "DXT5", 8, 8, 0, 4, 4, 0, 112, 0x83F3, 4},
        {"mip-map count 0 reads the largest level", "DXT1", 4, 4, 8, 0, 1, 0, 8, 0x83F1, 3},
        {"more levels announced than exist", "DXT1", 4, 4, 8, 30, 3, 0, 24, 0x83F1, 3},
    };
    for (const DdsCase &c : cases)
    {
        // Cases with format 0x83F1 are the DXT1 ones, whose 4 x 4 blocks take 8 bytes; the others
        // take 16.
        const int blockSize = c.Format == 0x83F1 ? 8 : 16;
        // Example: nine DXT1 levels of 256 x 256 take 43704 bytes. Padding of 87368 brings the
        // data to 131072, twice the 65536 expected, so reading too much or too little shows.
        const std::string data = DdsLevels(c.Width, c.Height, c.Levels, blockSize) + std::string(c.Padding, 'z');
        TempDir dir;
        dir.Write("image.dds", MakeDDS(c.FourCC, c.Width, c.Height, c.LinearSize, c.MipMapCount, data));
        const ImagePtr image = LoadImage("image.dds");
        SCOPED_TRACE(c.Label);
        ASSERT_EQ(IMAGE_DDS, image->Status) << image->Message;
        EXPECT_EQ(int(c.Width), image->Width);
        EXPECT_EQ(int(c.Height), image->Height);
        EXPECT_EQ(int(c.MipMapCount), image->MipMapCount);
        EXPECT_EQ(c.Format, image->CompressedFormat);
        EXPECT_EQ(c.Components, image->CompressedComponents);
        EXPECT_EQ(c.DataSize, image->DataSize);
        ASSERT_EQ(size_t(c.DataSize), image->Pixels.size());
        // The copied bytes must be the data's own prefix.
        EXPECT_EQ(data.substr(0, c.DataSize), Bytes(image->Pixels));
    }
}

TEST(KaCImageDds, ALinearSizeLargerThanTheFileReadsWhatIsThere)
{
    const std::string data = DdsLevels(8, 8, 1, 8);
    TempDir dir;
    // The header claims 0x7FFFFFFF bytes while the file holds one 8 x 8 level of 32 bytes.
    dir.Write("big.dds", MakeDDS("DXT1", 8, 8, 0x7FFFFFFF, 1, data));
    const ImagePtr image = LoadImage("big.dds");
    ASSERT_EQ(IMAGE_DDS, image->Status) << image->Message;
    EXPECT_EQ(32, image->DataSize);
    EXPECT_EQ(data, Bytes(image->Pixels));
}
} // namespace
