// A private X server for tests that need a window: Xvfb picks a free display itself
// (-displayfd) and is stopped when the object goes. Mesa renders in software there.
#ifndef TESTS_SUPPORT_XVFB_H
#define TESTS_SUPPORT_XVFB_H

#include <chrono>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/waituntil.h"

class Xvfb
{
public:
    explicit Xvfb(const std::string &screen = "1280x1024x24")
    {
        // A server that does not take a client within its start-up time is replaced.
        for (int attempt = 0; attempt < 3 && !IsRunning(); ++attempt)
            if (Start(screen) && !AcceptsClients())
                Stop();
    }
    ~Xvfb() { Stop(); }
    Xvfb(const Xvfb &) = delete;
    Xvfb &operator=(const Xvfb &) = delete;

    bool IsRunning() const { return Pid > 0; }
    // "DISPLAY=:N", ready to stand in front of a command.
    std::string Environment() const { return "DISPLAY=" + Display; }
    const std::string &GetDisplay() const { return Display; }

private:
    bool Start(const std::string &screen)
    {
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return false;
        const pid_t pid = fork();
        if (pid == 0)
        {
            close(pipeFds[0]);
            // A test that crashes takes its server with it.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            // Its notes on display numbers already taken are of no interest.
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0)
                dup2(quiet, 2);
            const std::string fd = std::to_string(pipeFds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
                   "tcp", "-noreset", "+extension", "GLX", (char *)nullptr);
            _exit(127);
        }
        close(pipeFds[1]);
        Pid = pid;
        const std::string number = ReadDisplayNumber(pipeFds[0]);
        close(pipeFds[0]);
        if (number.empty())
        {
            Stop();
            return false;
        }
        Display = ":" + number;
        return true;
    }

    // True once an X client connects; under a loaded machine that can take a moment.
    bool AcceptsClients() const
    {
        const std::string probe = "xdpyinfo -display " + Display + " > /dev/null 2>&1";
        return WaitUntil([&] { return std::system(probe.c_str()) == 0; }, WaitSeconds, std::chrono::milliseconds(100));
    }

    // Xvfb writes the display number and a line feed once it accepts connections.
    static std::string ReadDisplayNumber(int fd)
    {
        std::string number;
        pollfd wait = {fd, POLLIN, 0};
        while (poll(&wait, 1, WaitSeconds * 1000) > 0)
        {
            char c;
            if (read(fd, &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        return number;
    }

    void Stop()
    {
        if (Pid <= 0)
            return;
        kill(Pid, SIGTERM);
        waitpid(Pid, nullptr, 0);
        Pid = -1;
    }

    pid_t Pid = -1;
    std::string Display;
};

#endif
