// A temporary folder that becomes the working directory for the life of the object,
// so that tests writing "Kernel.log", "callstack.log" or fixtures leave nothing behind.
#ifndef TESTS_SUPPORT_TEMPDIR_H
#define TESTS_SUPPORT_TEMPDIR_H

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <stdlib.h>
#include <unistd.h>

class TempDir
{
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kalvadan-XXXXXX").string();
        Path = mkdtemp(&pattern[0]);
        Previous = std::filesystem::current_path();
        std::filesystem::current_path(Path);
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::current_path(Previous, ignored);
        std::filesystem::remove_all(Path, ignored);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::filesystem::path &GetPath() const { return Path; }

    // Writes a file relative to the folder, creating its parent folders; returns its path.
    std::string Write(const std::string &relative, const std::string &content) const
    {
        const std::filesystem::path file = Path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }

    std::string Read(const std::string &relative) const
    {
        std::ifstream in(Path / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path Path;
    std::filesystem::path Previous;
};

#endif
