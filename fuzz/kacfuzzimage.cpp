// Fuzz target for the image decoders: each input is written to one file, which every
// decoder then reads in turn, so one corpus of all six formats serves them all.
#include <cstdint>
#include <string>

#include "kacfuzzinput.h"
#include "loader/kacimageloader.h"

namespace
{
void (*const Decoders[])(KaCImage *) = {&KaCImage::LoadBMP, &KaCImage::LoadDDS, &KaCImage::LoadJPG,
                                         &KaCImage::LoadPCX, &KaCImage::LoadPPM, &KaCImage::LoadTGA};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const std::string path = WriteFuzzInput(Data, Size, "-image");
    if (path.empty())
        return 0;
    for (void (*decode)(KaCImage *) : Decoders)
    {
        KaCImage image;
        image.FileName = path;
        decode(&image);
        // A failed decoder keeps nothing; a successful one keeps what it announced.
        if (image.Status == -1 && (!image.Pixels.empty() || image.Message.empty()))
            std::abort();
    }
    return 0;
}
