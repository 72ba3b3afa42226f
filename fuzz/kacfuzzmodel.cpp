// Fuzz target for one model reader: each input is written to a file whose extension
// picks the reader, then loaded through LoadModel and released.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "loader/kacmodel.h"
#include "loader/kacmodelfixture.h"

#define KA_STRINGIFY_VALUE(x) #x
#define KA_STRINGIFY(x) KA_STRINGIFY_VALUE(x)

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
        path = std::string(folder != nullptr ? folder : "/tmp") + "/kalvadan-fuzz-" + std::to_string(getpid()) +
               "." KA_STRINGIFY(KALVADAN_FUZZ_EXTENSION);
        std::atexit(RemoveInput);
    }
    return path;
}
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
    kafixture::FreeModel(LoadModel(path));
    return 0;
}
