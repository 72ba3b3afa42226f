// Fuzz target for the image decoders: each input is written to one file, which every
// decoder then reads in turn, so one corpus of all six formats serves them all.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "loader/kacimageloader.h"

namespace
{
std::string &InputPath()
{
    static std::string path;
    return path;
}

void RemoveInput()
{
    std::remove(InputPath().c_str());
}

const std::string &MakeInputPath()
{
    std::string &path = InputPath();
    if (path.empty())
    {
        const char *folder = std::getenv("TMPDIR");
        path = std::string(folder != nullptr ? folder : "/tmp") + "/kalvadan-fuzz-image-" + std::to_string(getpid());
        std::atexit(RemoveInput);
    }
    return path;
}

void (*const Decoders[])(KaCImage *) = {&KaCImage::LoadBMP, &KaCImage::LoadDDS, &KaCImage::LoadJPG,
                                         &KaCImage::LoadPCX, &KaCImage::LoadPPM, &KaCImage::LoadTGA};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const std::string &path = MakeInputPath();
    FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    const bool written = std::fwrite(Data, 1, Size, file) == Size;
    std::fclose(file);
    if (!written)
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
