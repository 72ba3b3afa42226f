#include "common/kacfileread.h"

#include <cstdio>

#include <sys/stat.h>

namespace
{
template <class Buffer>
KaFileRead ReadWhole(const std::string &FileName, Buffer &Bytes)
{
    Bytes.clear();
    FILE *file = std::fopen(FileName.c_str(), "rb");
    if (file == nullptr)
        return FILE_NOT_OPENED;
    // The measured size is only a first guess: reading goes on to the end, since a
    // folder or a special file has no meaningful size.
    struct stat info;
    const bool regular = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
    Bytes.resize(regular ? static_cast<size_t>(info.st_size) : 0);
    Bytes.resize(std::fread(Bytes.data(), 1, Bytes.size(), file));
    char block[1 << 14];
    for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
        Bytes.insert(Bytes.end(), block, block + got);
    const bool good = std::ferror(file) == 0;
    std::fclose(file);
    if (!good)
        Bytes.clear();
    Bytes.shrink_to_fit();
    return good ? FILE_READ : FILE_READ_ERROR;
}
}

KaFileRead ReadFileBytes(const std::string &FileName, KaByteBuffer &Bytes)
{
    return ReadWhole(FileName, Bytes);
}

KaFileRead ReadFileText(const std::string &FileName, std::string &Text)
{
    return ReadWhole(FileName, Text);
}
