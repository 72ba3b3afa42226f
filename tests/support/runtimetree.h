// A temporary copy of the runtime tree (Config/, Data/, data/ and bin/ with the engine
// executable) in which end-to-end tests start the real engine under a time limit.
#ifndef TESTS_SUPPORT_RUNTIMETREE_H
#define TESTS_SUPPORT_RUNTIMETREE_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/wait.h>

class RuntimeTree
{
public:
    RuntimeTree()
    {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "kalvadan-run-XXXXXX").string();
        Root = mkdtemp(&pattern[0]);
        const fs::path source(KALVADAN_SOURCE_DIR);
        for (const char *folder : {"Config", "Data", "data"})
            if (fs::exists(source / folder))
                fs::copy(source / folder, Root / folder, fs::copy_options::recursive);
        fs::create_directories(Root / "bin");
        fs::copy_file(fs::path(KALVADAN_BIN_DIR) / "Kalvadan", Root / "bin" / "Kalvadan");
    }
    ~RuntimeTree()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
    }
    RuntimeTree(const RuntimeTree &) = delete;
    RuntimeTree &operator=(const RuntimeTree &) = delete;

    const std::filesystem::path &GetRoot() const { return Root; }

    // Writes a file relative to the tree's root, creating its folders.
    void Write(const std::string &relative, const std::string &content) const
    {
        const std::filesystem::path file = Root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

    void Remove(const std::string &relative) const { std::filesystem::remove(Root / relative); }

    std::string Read(const std::string &relative) const
    {
        std::ifstream in(Root / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::vector<std::string> ReadLines(const std::string &relative) const
    {
        std::vector<std::string> lines;
        std::istringstream in(Read(relative));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Leaks inside Mesa, X and SDL are theirs; without this list a sanitized engine would
    // end with the leak checker's status instead of its own.
    static std::string LeakOptions()
    {
        return std::string("suppressions=") + KALVADAN_SOURCE_DIR + "/scripts/lsan.supp:print_suppressions=0";
    }

    // Runs bin/Kalvadan from bin/ with `environment` prefixed (e.g. "DISPLAY=:99", which
    // may also override LSAN_OPTIONS), killed after `seconds`. Returns the exit status
    // (137 when the time limit ended it).
    int Run(int seconds = 30, const std::string &environment = "") const
    {
        const std::string command = "cd '" + (Root / "bin").string() + "' && LSAN_OPTIONS=" + LeakOptions() + " " +
                                    environment +
                                    " timeout -s KILL " + std::to_string(seconds) +
                                    " ./Kalvadan > stdout.txt 2> stderr.txt";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> KernelLog() const { return ReadLines("bin/Kernel.log"); }
    // What a failed run left: its standard error and the end of its log.
    std::string Diagnostics() const
    {
        const std::string log = Read("bin/Kernel.log");
        const std::size_t tail = log.size() > 4000 ? log.size() - 4000 : 0;
        return "stderr:\n" + Read("bin/stderr.txt") + "\nKernel.log (end):\n" + log.substr(tail);
    }
    std::string CallStack() const { return Read("bin/callstack.log"); }

private:
    std::filesystem::path Root;
};

#endif
