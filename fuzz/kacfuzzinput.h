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

// TMPDIR, or /tmp.
inline std::string FuzzTempFolder()
{
    const char *folder = std::getenv("TMPDIR");
    return folder != nullptr ? folder : "/tmp";
}

// Writes the input to the file at Path (replacing it); false when it could not.
inline bool WriteFuzzBytes(const std::string &Path, const uint8_t *Data, size_t Size)
{
    FILE *file = std::fopen(Path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(Data, 1, Size, file) == Size;
    return std::fclose(file) == 0 && written;
}

// Writes the input to the file and returns its path; empty when it could not be written.
inline std::string WriteFuzzInput(const uint8_t *Data, size_t Size, const std::string &Ending)
{
    std::string &path = FuzzInputPathStore();
    if (path.empty())
    {
        path = FuzzTempFolder() + "/kalvadan-fuzz-" + std::to_string(getpid()) + Ending;
        std::atexit(RemoveFuzzInput);
    }
    return WriteFuzzBytes(path, Data, Size) ? path : "";
}

#endif
