// The engine started in the background from a runtime tree's bin/, so that a test can
// look at its window and send it keys and signals while it runs.
#ifndef TESTS_SUPPORT_ENGINEPROCESS_H
#define TESTS_SUPPORT_ENGINEPROCESS_H

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/loglines.h"
#include "support/runtimetree.h"
#include "support/waituntil.h"

class EngineProcess
{
public:
    // MoreAsanOptions are added to a run without the leak check.
    EngineProcess(const RuntimeTree &Tree, const std::string &Display, bool CheckLeaks = true,
                  const std::string &MoreAsanOptions = "")
        : Tree(Tree)
    {
        const std::string bin = (Tree.GetRoot() / "bin").string();
        const std::string leaks = RuntimeTree::LeakOptions();
        const std::string asan = "detect_leaks=0" + (MoreAsanOptions.empty() ? "" : ":" + MoreAsanOptions);
        Pid = fork();
        if (Pid == 0)
        {
            if (chdir(bin.c_str()) != 0)
                _exit(126);
            setenv("DISPLAY", Display.c_str(), 1);
            setenv("LSAN_OPTIONS", leaks.c_str(), 1);
            setenv("ALSOFT_DRIVERS", "null", 1);
            // Once lines are drawn, the OpenGL driver leaves allocations the leak check
            // can no longer attribute to any module.
            if (!CheckLeaks)
                setenv("ASAN_OPTIONS", asan.c_str(), 1);
            const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(err, 2);
            execl("./Kalvadan", "./Kalvadan", (char *)nullptr);
            _exit(127);
        }
    }
    ~EngineProcess()
    {
        if (Pid > 0)
            Wait(0);
    }
    EngineProcess(const EngineProcess &) = delete;
    EngineProcess &operator=(const EngineProcess &) = delete;

    pid_t GetPid() const { return Pid; }

    // True once the engine has begun: its start-up creates "Kernel.log" first of all.
    // False when it ended first or time ran out. Before that only the dynamic loader and
    // the sanitizers' runtime run, tens of milliseconds for this executable on a busy
    // machine, where no program can answer a signal.
    bool WaitForStart(int Seconds)
    {
        const std::filesystem::path log = Tree.GetRoot() / "bin" / "Kernel.log";
        WaitUntil([&] { return Reaped() || std::filesystem::exists(log); }, Seconds, std::chrono::microseconds(200));
        if (Pid <= 0 || !std::filesystem::exists(log))
            return false;
        Started = std::chrono::steady_clock::now();
        return true;
    }

    // Sends Signal Milliseconds after the start that WaitForStart saw.
    bool SignalAt(int Signal, int Milliseconds) const
    {
        std::this_thread::sleep_until(Started + std::chrono::milliseconds(Milliseconds));
        return Pid > 0 && kill(Pid, Signal) == 0;
    }

    // The exit status, or 124 when the engine was still running after Seconds (it is
    // then killed), or -1 when it died of a signal.
    int Wait(int Seconds)
    {
        if (!WaitUntil([&] { return Reaped(); }, Seconds, std::chrono::milliseconds(50)))
        {
            kill(Pid, SIGKILL);
            waitpid(Pid, nullptr, 0);
            Pid = -1;
            Status = 124;
        }
        return Status;
    }

    // True once the log holds Line; false when the engine ended first or time ran out.
    // The log is read often, so that a test acting on a start-up line acts during
    // start-up.
    bool WaitForLogLine(const std::string &Line, int Seconds)
    {
        return WaitForLog([&](const std::vector<std::string> &Log) { return Contains(Log, Line); }, Seconds);
    }

    // The same for a line that starts with Prefix.
    bool WaitForLogLineStarting(const std::string &Prefix, int Seconds)
    {
        return WaitForLog([&](const std::vector<std::string> &Log) { return HasLineStarting(Log, Prefix); },
                          Seconds);
    }

    // The same for Count lines equal to Line.
    bool WaitForLogLineCount(const std::string &Line, long Count, int Seconds)
    {
        return WaitForLog([&](const std::vector<std::string> &Log) { return CountOf(Log, Line) >= Count; }, Seconds);
    }

    // The engine's resident memory in KiB, from /proc; -1 once it has ended.
    long ResidentKiB() const
    {
        std::ifstream status("/proc/" + std::to_string(Pid) + "/status");
        for (std::string line; Pid > 0 && std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0)
                return std::stol(line.substr(6));
        return -1;
    }

private:
    bool WaitForLog(const std::function<bool(const std::vector<std::string> &)> &Found, int Seconds)
    {
        WaitUntil([&] { return Found(Tree.KernelLog()) || Reaped(); }, Seconds, std::chrono::milliseconds(5));
        return Found(Tree.KernelLog());
    }

    // True once the engine has ended; Status then holds how.
    bool Reaped()
    {
        int status = 0;
        if (Pid <= 0 || waitpid(Pid, &status, WNOHANG) != Pid)
            return Pid <= 0;
        Pid = -1;
        Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }

    const RuntimeTree &Tree;
    pid_t Pid = -1;
    int Status = -1;
    std::chrono::steady_clock::time_point Started = std::chrono::steady_clock::now();
};

#endif
