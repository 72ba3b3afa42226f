/*
 * Covers how the loader picks an image type and file name, and how every decoder fails. A first
 * pass types the name by a known extension text found anywhere in it. When that finds nothing, a
 * second pass appends each extension in a fixed order, takes the first file that exists and
 * changes the record's FileName. Bad or missing files must leave status -1, a message naming the
 * file, no pixels or palette, and zero sides. Save must return its record and write no file.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <utility>

#include "support/imagefile.h"
#include "support/tempdir.h"

using namespace kaimage;

namespace
{
// Name goes to LoadImage after Files are created. Status is -1 for failure and otherwise equals
// the type. FileName is the name the record must end with.
struct TypeCase
{
    const char *Name;
    std::vector<std::string> Files;
    int Type;
    int Status;
    const char *FileName;
};

TEST(KaCImageType, FromTheNameOrTheFilesPresent)
{
    // Created names holding ".bmp" get the BMP bytes and all others get the TGA bytes, so a wrong
    // type choice makes the decoder fail.
    const std::string tga = MakeTGA(MakePattern(2, 2, 3), false);
    const std::string bmp = MakeBMP(MakePattern(2, 2, 3), 24, false);
    // "wall.jpg.tga" is typed JPG but holds TGA bytes, so it fails. "a.bmp.tga" holds BMP bytes
    // because its name contains ".bmp". The TIF, RAW and RGB cases succeed with no file on disk at
    // all.
    const TypeCase cases[] = {
        // No extension: the first existing file in the second pass's order.
        {"tex/stone", {"tex/stone.tga", "tex/stone.bmp"}, IMAGE_BMP, IMAGE_BMP, "tex/stone.bmp"},
        {"tex/stone", {"tex/stone.tga"}, IMAGE_TGA, IMAGE_TGA, "tex/stone.tga"},
        {"tex/stone", {"tex/stone.TGA"}, IMAGE_TGA, IMAGE_TGA, "tex/stone.TGA"},
        // The first text of the first pass found anywhere decides, not the last dot.
        {"wall.jpg.tga", {"wall.jpg.tga"}, IMAGE_JPG, -1, "wall.jpg.tga"},
        {"a.tga.bmp", {"a.tga.bmp"}, IMAGE_BMP, IMAGE_BMP, "a.tga.bmp"},
        {"a.bmp.tga", {"a.bmp.tga"}, IMAGE_BMP, IMAGE_BMP, "a.bmp.tga"},
        // ".png" is only found by the second pass.
        {"sky.png", {"sky.png"}, IMAGE_UNKNOWN, -1, "sky.png"},
        {"sky.png", {"sky.png", "sky.png.png"}, IMAGE_PNG, IMAGE_PNG, "sky.png.png"},
        // A known extension whose file is missing keeps its type and fails.
        {"gone.tga", {}, IMAGE_TGA, -1, "gone.tga"},
        {"gone.dds", {}, IMAGE_DDS, -1, "gone.dds"},
        // Types without a decoder succeed with no pixels.
        {"pic.gif", {"pic.gif"}, IMAGE_GIF, IMAGE_GIF, "pic.gif"},
        {"pic.TIF", {}, IMAGE_TIF, IMAGE_TIF, "pic.TIF"},
        {"pic.raw", {}, IMAGE_RAW, IMAGE_RAW, "pic.raw"},
        {"pic.rgb", {}, IMAGE_RGB, IMAGE_RGB, "pic.rgb"},
        {"nothing", {}, IMAGE_UNKNOWN, -1, "nothing"},
    };
    for (const TypeCase &c : cases)
    {
        TempDir dir;
        for (const std::string &file : c.Files)
            dir.Write(file, file.find(".bmp") != std::string::npos ? bmp : tga);
        const ImagePtr image = LoadImage(c.Name);
        SCOPED_TRACE(std::string(c.Name) + " -> " + c.FileName);
        EXPECT_EQ(c.Type, image->Type);
        EXPECT_EQ(c.Status, image->Status);
        EXPECT_EQ(c.FileName, image->FileName);
        // A message is present exactly when the load fails.
        EXPECT_EQ(c.Status == -1, !image->Message.empty());
        // GIF, TIF and PNG give no pixels even when their file exists and holds image bytes.
        if (c.Type == IMAGE_GIF || c.Type == IMAGE_TIF || c.Type == IMAGE_PNG)
        {
            EXPECT_TRUE(image->Pixels.empty());
        }
    }
}

TEST(KaCImageType, GetFileTypeAppendsOnlyWhenItTriesExtensions)
{
    TempDir dir;
    // Only the type and the record's name are checked below, so one byte of content is enough.
    dir.Write("rock.pcx", "x");
    KaCImage record;
    record.FileName = "rock";
    // "rock" has no known extension, so the second pass finds rock.pcx and the record's FileName
    // gains the extension.
    EXPECT_EQ(IMAGE_PCX, KaCImage::GetFileType("rock", &record));
    EXPECT_EQ("rock.pcx", record.FileName);
    record.FileName = "rock.ppm";
    // ".ppm" is known to the first pass, so the type comes from the name although no rock.ppm
    // exists. FileName stays as given.
    EXPECT_EQ(IMAGE_PPM, KaCImage::GetFileType("rock.ppm", &record));
    EXPECT_EQ("rock.ppm", record.FileName);
}

// With a file for every extension, the second pass takes them in its order: removing
// the one found each time walks the whole order.
TEST(KaCImageType, SecondPassTriesTheExtensionsInItsOrder)
{
    // Twenty-two extensions: each type in lower case and then upper case.
    const std::pair<const char *, int> Order[] = {
        {".bmp", IMAGE_BMP}, {".BMP", IMAGE_BMP}, {".dds", IMAGE_DDS}, {".DDS", IMAGE_DDS}, {".gif", IMAGE_GIF},
        {".GIF", IMAGE_GIF}, {".jpg", IMAGE_JPG}, {".JPG", IMAGE_JPG}, {".pcx", IMAGE_PCX}, {".PCX", IMAGE_PCX},
        {".png", IMAGE_PNG}, {".PNG", IMAGE_PNG}, {".ppm", IMAGE_PPM}, {".PPM", IMAGE_PPM}, {".raw", IMAGE_RAW},
        {".RAW", IMAGE_RAW}, {".rgb", IMAGE_RGB}, {".RGB", IMAGE_RGB}, {".tga", IMAGE_TGA}, {".TGA", IMAGE_TGA},
        {".tif", IMAGE_TIF}, {".TIF", IMAGE_TIF},
    };
    TempDir dir;
    for (const auto &entry : Order)
        dir.Write(std::string("stone") + entry.first, "x");
    for (const auto &entry : Order)
    {
        const std::string expected = std::string("stone") + entry.first;
        KaCImage record;
        // FileName is reset on each turn because a successful second pass appends the extension to
        // it.
        record.FileName = "stone";
        EXPECT_EQ(entry.second, KaCImage::GetFileType("stone", &record)) << expected;
        EXPECT_EQ(expected, record.FileName);
        // Removing the file just found makes the next entry the first existing one.
        std::filesystem::remove(dir.GetPath() / expected);
    }
    KaCImage record;
    record.FileName = "stone";
    // With every file removed, no extension matches and the type is unknown.
    EXPECT_EQ(IMAGE_UNKNOWN, KaCImage::GetFileType("stone", &record));
}

TEST(KaCImageType, SaveWritesNothing)
{
    TempDir dir;
    KaCImage record;
    record.Type = IMAGE_TGA;
    record.FileName = "shot.tga";
    // Twelve bytes of value 7, so there is data that Save could have written.
    record.Pixels.assign(12, 7);
    // Save hands back the same record it was given.
    EXPECT_EQ(&record, KaCImage::Save(&record));
    EXPECT_FALSE(std::filesystem::exists(dir.GetPath() / "shot.tga"));
}

struct BadCase
{
    const char *Label;
    const char *FileName;
    std::string Bytes;
};

std::string Cut(const std::string &Bytes, size_t Drop)
{
    // A Drop larger than the string leaves it empty: Cut("abc", 5) gives "".
    return Bytes.substr(0, Bytes.size() - std::min(Drop, Bytes.size()));
}

std::string TgaWith(TgaHeader Header, const std::string &Body)
{
    return MakeTgaHeader(Header) + Body;
}

std::vector<BadCase> BadTga()
{
    const std::string raw = MakeTGA(MakePattern(2, 2, 3), false);
    const std::string pixel = "\x01\x02\x03";
    TgaHeader h;
    h.Width = 2;
    h.Height = 2;
    // The 65535 x 65535 headers are followed by far fewer bytes than those sides need.
    TgaHeader huge = h;
    huge.Width = huge.Height = 65535;
    TgaHeader hugeRle = huge;
    // Image type 10 is the run-length type used here. Two run packets of 128 pixels each still
    // leave the image far from complete.
    hugeRle.ImageType = 10;
    TgaHeader depth8 = h, mapped = h, grey16 = h, rle16 = h, rle = h, empty = h, id = h, map = h;
    depth8.Depth = 8;
    mapped.ImageType = 1;
    mapped.Depth = 8;
    grey16.ImageType = 3;
    grey16.Depth = 16;
    rle16.ImageType = 10;
    rle16.Depth = 16;
    rle.ImageType = 10;
    empty.Width = 0;
    std::string idPastEnd = MakeTgaHeader(id);
    // Byte 0 is the image id length: 200 bytes of id are announced ahead of only 12 bytes.
    idPastEnd[0] = static_cast<char>(200);
    std::string mapPastEnd = MakeTgaHeader(map);
    // Byte 1 turns on a colour map, bytes 5 and 6 give 1000 entries, and byte 7 gives 24 bits
    // each: 3000 bytes the file does not hold.
    mapPastEnd[1] = 1;
    PatchLe16(mapPastEnd, 5, 1000);
    mapPastEnd[7] = 24;
    // The packet cases use a 2 x 2 image of 4 pixels. 0x84 is a run of 5 and 0x05 a raw packet of
    // 6, both past 4. 0x81 is a run of 2 with nothing after it. 0x03 announces 4 raw pixels but
    // holds 2.
    return {
        {"empty file", "a.tga", ""},
        {"header cut", "a.tga", raw.substr(0, 17)},
        {"pixels cut", "a.tga", Cut(raw, 1)},
        {"huge size", "a.tga", TgaWith(huge, std::string(12, 'p'))},
        {"run-length huge size", "a.tga", TgaWith(hugeRle, "\xFF" + pixel + "\xFF" + pixel)},
        {"depth 8", "a.tga", TgaWith(depth8, std::string(4, 'p'))},
        {"colour-mapped", "a.tga", TgaWith(mapped, std::string(4, 'p'))},
        {"grey 16 bits", "a.tga", TgaWith(grey16, std::string(8, 'p'))},
        {"run-length 16 bits", "a.tga", TgaWith(rle16, "\x83" "ab")},
        {"zero width", "a.tga", TgaWith(empty, std::string(12, 'p'))},
        {"image id past the end", "a.tga", idPastEnd + std::string(12, 'p')},
        {"colour map past the end", "a.tga", mapPastEnd + std::string(12, 'p')},
        {"run packet overruns", "a.tga", TgaWith(rle, "\x84" + pixel + std::string(40, 'p'))},
        {"raw packet overruns", "a.tga", TgaWith(rle, "\x05" + std::string(18, 'p') + std::string(20, 'q'))},
        {"run-length data ends", "a.tga", TgaWith(rle, "\x81" + pixel)},
        {"raw packet cut", "a.tga", TgaWith(rle, "\x03" + pixel + pixel)},
    };
}

std::vector<BadCase> BadBmp()
{
    const Picture picture = MakePattern(3, 3, 3);
    const std::string good = MakeBMP(picture, 24, false);
    BmpFile palette;
    palette.Width = palette.Height = 1;
    palette.Depth = 8;
    // ColoursUsed asks for 256 palette entries while only 12 bytes of palette are given.
    palette.ColoursUsed = 256;
    palette.Palette.assign(12, 9);
    palette.Rows = {"\x01"};
    BmpFile rle8 = palette;
    rle8.Compression = 1;
    BmpFile fields24;
    fields24.Width = fields24.Height = 1;
    fields24.Compression = 3;
    // Compression 3 with bit masks, on a 24-bit image.
    fields24.Masks = {0xFF0000, 0xFF00, 0xFF};
    fields24.Rows = {"abc"};
    std::string wide = good, tall = good, zeroWidth = good, zeroHeight = good, negativeWidth = good;
    // Offsets 18 and 22 hold width and height; 0x80000000 read as a signed height is INT_MIN.
    PatchLe32(wide, 18, 0x7FFFFFFF);
    PatchLe32(tall, 22, 0x80000000u);
    PatchLe32(zeroWidth, 18, 0);
    PatchLe32(zeroHeight, 22, 0);
    PatchLe32(negativeWidth, 18, static_cast<uint32_t>(-3));
    std::string depth7 = good, offset = good, headerSize = good, fieldsCut = MakeBMP(fields24);
    // Offset 28 holds bits per pixel, 10 the pixel data offset and 14 the info header size.
    PatchLe16(depth7, 28, 7);
    PatchLe32(offset, 10, 0xFFFFFFF0u);
    PatchLe32(headerSize, 14, 20);
    return {
        {"empty file", "a.bmp", ""},
        {"not BM", "a.bmp", "XX" + good.substr(2)},
        {"header cut", "a.bmp", good.substr(0, 30)},
        {"header size 20", "a.bmp", headerSize},
        {"depth 7", "a.bmp", depth7},
        {"run-length 8 bits", "a.bmp", MakeBMP(rle8)},
        {"bit masks on 24 bits", "a.bmp", MakeBMP(fields24)},
        {"masks cut", "a.bmp", fieldsCut.substr(0, 56)},
        {"huge width", "a.bmp", wide},
        {"height of INT_MIN", "a.bmp", tall},
        {"zero width", "a.bmp", zeroWidth},
        {"zero height", "a.bmp", zeroHeight},
        {"negative width", "a.bmp", negativeWidth},
        {"pixel offset past the end", "a.bmp", offset},
        {"rows cut", "a.bmp", Cut(good, 5)},
        {"palette cut", "a.bmp", MakeBMP(palette)},
    };
}

std::string PcxWith(std::string Header, const std::string &Data)
{
    return Header + Data + MakePcxPalette(MakePcxColours());
}

std::vector<BadCase> BadPcx()
{
    const std::vector<uint8_t> indices = {1, 2, 3, 4};
    // A valid 2 x 2 file; each copy below spoils one field of it.
    const std::string good = MakePCX(2, 2, indices, MakePcxColours());
    std::string maker = good, version = good, planes = good, bits = good, reversed = good, narrow = good,
                marker = good, huge = good;
    // Header bytes: 0 manufacturer, 1 version, 3 bits per pixel, 4 and 8 xmin and xmax, 10 ymax,
    // 65 planes, 66 bytes per line.
    maker[0] = 11;
    version[1] = 3;
    planes[65] = 3;
    bits[3] = 4;
    PatchLe16(reversed, 4, 10);
    PatchLe16(reversed, 8, 5);
    PatchLe16(narrow, 66, 1);
    // The palette marker sits 769 bytes from the end, just before the 768 palette bytes.
    marker[marker.size() - 769] = 11;
    PatchLe16(huge, 8, 65534);
    PatchLe16(huge, 10, 65535);
    PatchLe16(huge, 66, 65535);
    // 800 bytes is below 128 header bytes plus 769 palette bytes. 0xCA is a run of 10 where 4
    // bytes fit. 0xC3 gives 3 of the 16 a 4 x 4 image needs. A final 0xC1 has no value byte after
    // it.
    return {
        {"empty file", "a.pcx", ""},
        {"shorter than header and palette", "a.pcx", good.substr(0, 800)},
        {"manufacturer 11", "a.pcx", maker},
        {"version 3", "a.pcx", version},
        {"three planes", "a.pcx", planes},
        {"4 bits", "a.pcx", bits},
        {"xmax below xmin", "a.pcx", reversed},
        {"bytes per line below width", "a.pcx", narrow},
        {"palette marker 11", "a.pcx", marker},
        {"huge size", "a.pcx", huge},
        {"run past the end", "a.pcx", PcxWith(MakePcxHeader(2, 2, 2), "\xCA\x05")},
        {"data ends", "a.pcx", PcxWith(MakePcxHeader(4, 4, 4), "\xC3\x05")},
        {"run byte without value", "a.pcx", PcxWith(MakePcxHeader(2, 2, 2), "\x01\x02\x03\xC1")},
    };
}

std::vector<BadCase> BadPpm()
{
    // Twelve bytes is what a 2 x 2 image of one-byte samples needs.
    const std::string pixels(12, 'p');
    // P5 and P3 fail even with data after them. For "maximum 65535" the data is doubled to 24
    // bytes, enough for two-byte samples, so the failure cannot come from length. 99999999999 is
    // beyond the range of int.
    return {
        {"empty file", "a.ppm", ""},
        {"P5", "a.ppm", "P5\n2 2 255\n" + pixels},
        {"P3", "a.ppm", "P3\n2 2 255\n1 2 3\n"},
        {"no numbers", "a.ppm", "P6\n# only a comment\n"},
        {"blank lines only", "a.ppm", "P6\n\n\n\n"},
        {"two numbers", "a.ppm", "P6\n2 2\n"},
        {"pixels cut", "a.ppm", "P6\n2 2\n255\n" + pixels.substr(1)},
        {"huge size", "a.ppm", "P6\n2000000000 2000000000\n255\n" + pixels},
        {"number past int", "a.ppm", "P6\n99999999999 2 255\n" + pixels},
        {"negative width", "a.ppm", "P6\n-2 2 255\n" + pixels},
        {"zero height", "a.ppm", "P6\n2 0 255\n" + pixels},
        {"maximum 65535", "a.ppm", "P6\n2 2 65535\n" + pixels + pixels},
        {"maximum 0", "a.ppm", "P6\n2 2 0\n" + pixels},
    };
}

std::vector<BadCase> BadDds()
{
    const std::string level8x8 = DdsLevels(8, 8, 1, 8);
    // A valid 8 x 8 DXT1 file with one level of 32 bytes.
    const std::string good = MakeDDS("DXT1", 8, 8, 32, 1, level8x8);
    std::string magic = good;
    // Byte 3 is the last byte of the four-byte magic.
    magic[3] = 'X';
    // 100 bytes is short of the 4 magic bytes plus 124 header bytes. "levels cut" announces 4
    // levels but holds one.
    return {
        {"empty file", "a.dds", ""},
        {"magic", "a.dds", magic},
        {"header cut", "a.dds", good.substr(0, 100)},
        {"DXT2", "a.dds", MakeDDS("DXT2", 8, 8, 32, 1, level8x8)},
        {"data cut", "a.dds", Cut(good, 16)},
        {"levels cut", "a.dds", MakeDDS("DXT1", 8, 8, 32, 4, level8x8)},
        {"zero width", "a.dds", MakeDDS("DXT1", 0, 8, 32, 1, level8x8)},
        {"huge width", "a.dds", MakeDDS("DXT5", 0xFFFFFFFFu, 4, 0, 1, level8x8)},
        {"huge sides", "a.dds", MakeDDS("DXT5", 0x7FFFFFFF, 0x7FFFFFFF, 0, 40, level8x8)},
    };
}

std::vector<BadCase> BadJpg()
{
    const std::string good = MakeJPEG(MakePattern(64, 48, 3));
    JpegOptions progressive;
    progressive.Progressive = true;
    const std::string stepped = MakeJPEG(MakePattern(64, 48, 3), progressive);
    JpegOptions cmyk;
    cmyk.ColourSpace = JCS_CMYK;
    std::string huge = good, marker = good;
    // The frame header is patched to claim 60000 x 60000.
    PatchJpegSize(huge, 60000, 60000);
    const size_t scan = JpegScanStart(good);
    // An end-of-image marker, 0xFF 0xD9, overwrites two bytes a third of the way into the coded
    // data.
    marker.replace(scan + (good.size() - scan) / 3, 2, "\xFF\xD9");
    // "header only" stops where the scan starts, and "scan cut" stops halfway through the scan
    // data.
    return {
        {"empty file", "a.jpg", ""},
        {"not a JPEG", "a.jpg", "This is text, not an image.\n"},
        {"header only", "a.jpg", good.substr(0, scan)},
        {"scan cut", "a.jpg", good.substr(0, scan + (good.size() - scan) / 2)},
        {"progressive scan cut", "a.jpg", stepped.substr(0, stepped.size() * 2 / 3)},
        {"huge size", "a.jpg", huge},
        {"end marker in the scan", "a.jpg", marker},
        {"CMYK", "a.jpg", MakeJPEG(MakePattern(8, 8, 4), cmyk)},
    };
}

TEST(KaCImageBadFiles, EveryDecoderFailsCleanly)
{
    // Every bad case from all six decoders goes through the same load and checks.
    const std::vector<BadCase> groups[] = {BadTga(), BadBmp(), BadPcx(), BadPpm(), BadDds(), BadJpg()};
    for (const std::vector<BadCase> &group : groups)
        for (const BadCase &c : group)
        {
            TempDir dir;
            dir.Write(c.FileName, c.Bytes);
            const ImagePtr image = LoadImage(c.FileName);
            SCOPED_TRACE(std::string(c.FileName) + ": " + c.Label);
            // A failure must leave no partial result: no pixels or palette, zero sides, and a
            // message holding the file name.
            EXPECT_EQ(-1, image->Status);
            EXPECT_NE(std::string::npos, image->Message.find(c.FileName)) << image->Message;
            EXPECT_TRUE(image->Pixels.empty());
            EXPECT_TRUE(image->Palette.empty());
            EXPECT_EQ(0, image->Width);
            EXPECT_EQ(0, image->Height);
        }
}

TEST(KaCImageBadFiles, MissingFilesFailWithTheirMessage)
{
    TempDir dir;
    // DDS and JPG failures are matched on their message text; the others only need the file name
    // to appear.
    const std::pair<const char *, const char *> cases[] = {
        {"none.dds", "KaCImage::LoadDDS ==>File Not Found : none.dds"},
        {"none.jpg", "KaCImage::LoadJPG ==>Unable to load JPG File! none.jpg"},
        {"none.tga", "none.tga"},
        {"none.bmp", "none.bmp"},
        {"none.pcx", "none.pcx"},
        {"none.ppm", "none.ppm"},
    };
    for (const auto &c : cases)
    {
        const ImagePtr image = LoadImage(c.first);
        EXPECT_EQ(-1, image->Status) << c.first;
        EXPECT_NE(std::string::npos, image->Message.find(c.second)) << image->Message;
    }
}

TEST(KaCImageBadFiles, DdsTextsNameTheFile)
{
    TempDir dir;
    // "DDX " spoils the magic, and the 124 zero bytes fill out the rest of the header.
    dir.Write("bad.dds", "DDX " + std::string(124, '\0'));
    // ATI2 is a FourCC outside the accepted ones, which gives the second text.
    dir.Write("odd.dds", MakeDDS("ATI2", 4, 4, 16, 1, std::string(16, 'b')));
    EXPECT_EQ("KaCImage::LoadDDS ==>Error Not a DDS : bad.dds", LoadImage("bad.dds")->Message);
    EXPECT_EQ("KaCImage::LoadDDS ==>Error Not a DDS compatible format: odd.dds", LoadImage("odd.dds")->Message);
}

TEST(KaCImageBadFiles, AFolderWithAnImageNameFails)
{
    TempDir dir;
    // The name exists on disk but as a folder, and loading it must still fail with a message.
    std::filesystem::create_directories(dir.GetPath() / "folder.tga");
    const ImagePtr image = LoadImage("folder.tga");
    EXPECT_EQ(-1, image->Status);
    EXPECT_FALSE(image->Message.empty());
}
} // namespace
