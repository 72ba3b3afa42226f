/*
 * Loads one image file into a new KaCImage record: the type is found from the name, and the
 * matching decoder from the Decoders table fills the record. The name is searched for a known
 * extension first; failing that, each extension is appended in turn and the first file that opens
 * is used. GIF, RAW, RGB, PNG and TIF are recognised but have no decoder, so they come back with
 * Status set to their type and no pixels. Every failure goes through Fail, which leaves status -1,
 * a message and an emptied record.
 */
#include "loader/kacimageloader.h"

#include <cstdio>
#include <exception>

#include "common/kacfileread.h"
#include "loader/kacimagefile.h"

namespace
{
struct KaTypeName
{
    const char *Text;
    int Type;
};

// First pass: substrings searched anywhere in the name, in this order. ".png" is not
// searched here.
const KaTypeName NameTypes[] = {
    {".bmp", IMAGE_BMP}, {".BMP", IMAGE_BMP}, {".dds", IMAGE_DDS}, {".DDS", IMAGE_DDS}, {".gif", IMAGE_GIF},
    {".GIF", IMAGE_GIF}, {".jpg", IMAGE_JPG}, {".JPG", IMAGE_JPG}, {".raw", IMAGE_RAW}, {".RAW", IMAGE_RAW},
    {".rgb", IMAGE_RGB}, {".RGB", IMAGE_RGB}, {".pcx", IMAGE_PCX}, {".PCX", IMAGE_PCX}, {".ppm", IMAGE_PPM},
    {".PPM", IMAGE_PPM}, {".tga", IMAGE_TGA}, {".TGA", IMAGE_TGA}, {".tif", IMAGE_TIF}, {".TIF", IMAGE_TIF},
};

// Second pass: extensions appended to the name and tried as files, in this order.
const KaTypeName TriedExtensions[] = {
    {".bmp", IMAGE_BMP}, {".BMP", IMAGE_BMP}, {".dds", IMAGE_DDS}, {".DDS", IMAGE_DDS}, {".gif", IMAGE_GIF},
    {".GIF", IMAGE_GIF}, {".jpg", IMAGE_JPG}, {".JPG", IMAGE_JPG}, {".pcx", IMAGE_PCX}, {".PCX", IMAGE_PCX},
    {".png", IMAGE_PNG}, {".PNG", IMAGE_PNG}, {".ppm", IMAGE_PPM}, {".PPM", IMAGE_PPM}, {".raw", IMAGE_RAW},
    {".RAW", IMAGE_RAW}, {".rgb", IMAGE_RGB}, {".RGB", IMAGE_RGB}, {".tga", IMAGE_TGA}, {".TGA", IMAGE_TGA},
    {".tif", IMAGE_TIF}, {".TIF", IMAGE_TIF},
};

struct KaDecoder
{
    int Type;
    void (*Decode)(KaCImage *Image);
};

const KaDecoder Decoders[] = {
    {IMAGE_BMP, &KaCImage::LoadBMP}, {IMAGE_DDS, &KaCImage::LoadDDS}, {IMAGE_JPG, &KaCImage::LoadJPG},
    {IMAGE_PCX, &KaCImage::LoadPCX}, {IMAGE_PPM, &KaCImage::LoadPPM}, {IMAGE_TGA, &KaCImage::LoadTGA},
};

void RunDecoder(KaCImage *Image)
{
    for (const KaDecoder &decoder : Decoders)
    {
        if (decoder.Type != Image->Type)
            continue;
        // A decoder reports its own failures; only running out of memory gets here.
        try
        {
            decoder.Decode(Image);
        }
        catch (const std::exception &error)
        {
            // Fail also empties whatever the decoder had filled in before throwing.
            Image->Fail("KaCImage::Load ==>" + std::string(error.what()) + " : " + Image->FileName);
        }
        // Only the first entry of a matching type runs; a type with no entry leaves the record as
        // Load set it.
        return;
    }
}
} // namespace

KaCImage *KaCImage::Load(const std::string &FileName)
{
    KaCImage *image = new KaCImage;
    image->FileName = FileName;
    // The first pass follows table order, not position in the name: "wall.tga.bmp" contains
    // ".bmp", which comes before ".tga" in the table, so it is read as BMP.
    image->Type = GetFileType(FileName, image);
    // Status holds the type until a decoder or Fail sets it to -1.
    image->Status = image->Type;
    if (image->Type == IMAGE_UNKNOWN)
    {
        image->Fail("KaCImage::Load ==>Unknown image type : " + FileName);
        return image;
    }
    RunDecoder(image);
    return image;
}

int KaCImage::GetFileType(const std::string &FileName, KaCImage *Image)
{
    for (const KaTypeName &entry : NameTypes)
        if (Image->FileName.find(entry.Text) != std::string::npos)
            return entry.Type;
    // For a bare name "stone", "stone.jpg" is used only if stone.bmp, .BMP, .dds, .DDS, .gif and
    // .GIF all fail to open.
    for (const KaTypeName &entry : TriedExtensions)
    {
        FILE *file = std::fopen((FileName + entry.Text).c_str(), "r");
        if (file == nullptr)
            continue;
        std::fclose(file);
        // The decoder opens Image->FileName, so the found extension must become part of it.
        Image->FileName += entry.Text;
        return entry.Type;
    }
    return IMAGE_UNKNOWN;
}

KaCImage *KaCImage::Save(KaCImage *Image)
{
    return Image;
}

void KaCImage::Fail(const std::string &Text)
{
    Status = -1;
    Message = Text;
    Components = 0;
    Width = 0;
    Height = 0;
    ScaledWidth = 0;
    ScaledHeight = 0;
    DataSize = 0;
    MipMapCount = 0;
    CompressedFormat = 0;
    CompressedComponents = 0;
    // Swapping with an empty buffer releases the storage, which clear would keep.
    KaPixelBuffer().swap(Pixels);
    std::vector<uint8_t>().swap(Palette);
}

bool KaReadImageFile(const std::string &FileName, KaByteBuffer &Bytes)
{
    // Any result other than FILE_READ, such as a file that cannot be opened, counts as failure.
    return ReadFileBytes(FileName, Bytes) == FILE_READ;
}
