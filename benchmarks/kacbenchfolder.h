// A temporary folder for the files a benchmark writes once and loads many times; one per
// benchmark program, removed when the program ends.
#ifndef BENCHMARKS_KACBENCHFOLDER_H
#define BENCHMARKS_KACBENCHFOLDER_H

#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

class BenchFolder
{
public:
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kalvadan-bench-XXXXXX").string();
        Path = mkdtemp(&pattern[0]);
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    const std::string &GetPath() const { return Path; }
    // Writes Bytes to Name inside the folder and returns the file's path.
    std::string Write(const std::string &Name, const std::string &Bytes) const
    {
        const std::string file = Path + "/" + Name;
        std::ofstream(file, std::ios::binary) << Bytes;
        return file;
    }

private:
    std::string Path;
};

#endif
