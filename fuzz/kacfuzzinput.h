// The file a file-reading fuzz target hands its reader: one per process, in TMPDIR (or
// /tmp), named with the given ending, rewritten for every input and removed at exit.
#ifndef FUZZ_KACFUZZINPUT_H
#define FUZZ_KACFUZZINPUT_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

inline std::string &FuzzInputPathStore()
{
    static std::string path;
    return path;
}

inline void RemoveFuzzInput()
{
    std::remove(FuzzInputPathStore().c_str());
}

// Writes the input to the file and returns its path; empty when it could not be written.
inline std::string WriteFuzzInput(const uint8_t *Data, size_t Size, const std::string &Ending)
{
    std::string &path = FuzzInputPathStore();
    if (path.empty())
    {
        const char *folder = std::getenv("TMPDIR");
        path = std::string(folder != nullptr ? folder : "/tmp") + "/kalvadan-fuzz-" + std::to_string(getpid()) + Ending;
        std::atexit(RemoveFuzzInput);
    }
    FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return "";
    const bool written = std::fwrite(Data, 1, Size, file) == Size;
    std::fclose(file);
    return written ? path : "";
}

#endif
