// The image record and its file decoders: the type comes from the file name, then
// BMP, DDS, JPEG, PCX, PPM and TGA files become pixels (DDS: compressed blocks).
// Plain code: nothing is thrown, a failure is status -1 with a message.
#ifndef KACIMAGELOADER_H
#define KACIMAGELOADER_H

#include <cstdint>
#include <string>
#include <vector>

#include "loader/kacpixelbuffer.h"

enum KaImageType : int
{
    IMAGE_BMP = 0,
    IMAGE_DDS = 1,
    IMAGE_GIF = 2,
    IMAGE_JPG = 3,
    IMAGE_RAW = 4,
    IMAGE_RGB = 5,
    IMAGE_PCX = 6,
    IMAGE_PNG = 7,
    IMAGE_PPM = 8,
    IMAGE_TGA = 9,
    IMAGE_TIF = 10,
    IMAGE_UNKNOWN = 11
};

// Rows of Pixels are packed (no padding), so an upload of an odd width of 3-byte
// pixels needs an unpack alignment of 1. A caller may move Pixels out of the record.
class KaCImage
{
public:
    // -1 when no image could be read, otherwise the type.
    int Status = 0;
    std::string Message;
    int Type = IMAGE_UNKNOWN;
    std::string FileName;
    // Bytes a pixel: TGA 3 or 4, BMP 3.
    int Components = 0;
    int Width = 0;
    int Height = 0;
    // PCX: the largest powers of two not above the height and width; the PCX pixels
    // have this size.
    int ScaledHeight = 0;
    int ScaledWidth = 0;
    KaPixelBuffer Pixels;
    // PCX: 256 colours as red, green, blue.
    std::vector<uint8_t> Palette;
    // DDS: bytes in Pixels, the levels as stored, largest first.
    int DataSize = 0;
    int MipMapCount = 0;
    // DDS: the S3TC enum of GL_EXT_texture_compression_s3tc and 3 or 4 components.
    unsigned int CompressedFormat = 0;
    int CompressedComponents = 0;

    // A new record owned by the caller; never null.
    static KaCImage *Load(const std::string &FileName);
    // May append the extension of the file it found to Image->FileName.
    static int GetFileType(const std::string &FileName, KaCImage *Image);
    // Writes nothing: no image type has a writer. Returns the record.
    static KaCImage *Save(KaCImage *Image);

    // Each decoder reads the file Image->FileName names into the record.
    static void LoadBMP(KaCImage *Image);
    static void LoadDDS(KaCImage *Image);
    static void LoadJPG(KaCImage *Image);
    static void LoadPCX(KaCImage *Image);
    static void LoadPPM(KaCImage *Image);
    static void LoadTGA(KaCImage *Image);

    // Drops everything decoded and marks the record failed with Text.
    void Fail(const std::string &Text);

private:
    // LoadPPM's read of the whole file, for headers past its first bytes and files
    // without a size, and the size checks both reads share.
    static void LoadWholePPM(KaCImage *Image);
    static bool CheckPpmSize(KaCImage *Image, const long long *Values, uint64_t Available);
    // Decodes the file's bytes into top-down rows; false with Error set on failure.
    static bool DecodeJPG(KaCImage *Image, const KaByteBuffer &Bytes, std::string &Error);
    // Fills Indices with Width x Height palette indices and Palette with the colours.
    static bool DecodePCX(KaCImage *Image, const KaByteBuffer &Bytes, std::vector<uint8_t> &Indices,
                          std::string &Error);
};

#endif
