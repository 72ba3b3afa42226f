// A temporary copy of the runtime tree (Config/, Data/, data/ and bin/ with the engine
// executable) in which end-to-end tests start the real engine under a time limit. Its
// Config/Autoexec.cfg is the plain start-up (no game, the sky box) whatever the shipped
// one holds; a test that needs another writes its own. An empty tree is one that a
// script lays out instead.
#ifndef TESTS_SUPPORT_RUNTIMETREE_H
#define TESTS_SUPPORT_RUNTIMETREE_H

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/wait.h>

#include "support/waituntil.h"

class RuntimeTree
{
public:
    enum class Layout
    {
        Copied,
        Empty
    };

    explicit RuntimeTree(Layout How = Layout::Copied)
    {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "kalvadan-run-XXXXXX").string();
        Root = mkdtemp(&pattern[0]);
        if (How == Layout::Empty)
            return;
        const fs::path source(KALVADAN_SOURCE_DIR);
        for (const char *folder : {"Config", "Data", "data"})
            if (fs::exists(source / folder))
                fs::copy(source / folder, Root / folder, fs::copy_options::recursive);
        fs::create_directories(Root / "bin");
        fs::copy_file(fs::path(KALVADAN_BIN_DIR) / "Kalvadan", Root / "bin" / "Kalvadan");
        Write("Config/Autoexec.cfg", PlainStartUp());
    }
    ~RuntimeTree()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
    }
    RuntimeTree(const RuntimeTree &) = delete;
    RuntimeTree &operator=(const RuntimeTree &) = delete;

    const std::filesystem::path &GetRoot() const { return Root; }

    // The engine's plain start-up: no game, the sky box loaded.
    static std::string PlainStartUp()
    {
        return "<GameEngine>0<#GameEngine>\n<Action><IDMessage>MANAGER_LOAD_LOAD<#IDMessage><Number Param>1<#Number "
               "Param><Param:0>space.skyb<#Param:0><#Action>\n";
    }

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

    // Sanitizer settings for a whole engine run. Mesa's driver is unloaded when the
    // engine closes its display, and what it leaked then has no module left to name, so
    // no suppression can match it: engine runs skip the leak check, which the unit tests
    // keep for the engine's own code. The suppression list still serves runs that turn
    // the check back on.
    static std::string LeakOptions()
    {
        return std::string("suppressions=") + KALVADAN_SOURCE_DIR + "/scripts/lsan.supp:print_suppressions=0";
    }
    // Engine runs also keep off the machine's sound devices.
    static std::string EngineEnvironment()
    {
        return "ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 LSAN_OPTIONS=" + LeakOptions();
    }

    // Runs bin/Kalvadan from bin/ with `environment` prefixed (e.g. "DISPLAY=:99", which
    // may also override the sanitizer settings), killed after `seconds`. Returns the exit
    // status (137 when the time limit ended it).
    int Run(int seconds = 30, const std::string &environment = "") const
    {
        return RunFrom("bin", seconds, environment);
    }

    // The same from another folder of the tree (created when missing), which then holds
    // stdout.txt and stderr.txt.
    int RunFrom(const std::string &folder, int seconds, const std::string &environment) const
    {
        std::filesystem::create_directories(Root / folder);
        const std::string command = "cd '" + (Root / folder).string() + "' && " + EngineEnvironment() + " " +
                                    environment + " timeout -s KILL " + std::to_string(seconds) + " '" +
                                    (Root / "bin" / "Kalvadan").string() + "' > stdout.txt 2> stderr.txt";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> KernelLog() const { return ReadLines("bin/Kernel.log"); }
    // Waits for the engine, started apart, to write Line to its log.
    bool WaitForLogLine(const std::string &Line, int Seconds) const
    {
        return WaitUntil(
            [&] {
                const std::vector<std::string> lines = KernelLog();
                return std::find(lines.begin(), lines.end(), Line) != lines.end();
            },
            Seconds, std::chrono::milliseconds(50));
    }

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
