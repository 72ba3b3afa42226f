// One test of this program run again in a process of its own, with variables added to
// its environment: for what a library reads once a process (OpenAL's output device,
// Mesa's extension override). InChild tells the run in the child from the one that
// starts it.
#ifndef TESTS_SUPPORT_TESTCHILD_H
#define TESTS_SUPPORT_TESTCHILD_H

#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

const char *const TestChildFlag = "KALVADAN_TEST_CHILD";

// The exit status of the child (0 when the test passed there).
inline int RunTestInChild(const std::string &Test, const std::vector<std::string> &Variables)
{
    std::vector<std::string> Environment(Variables);
    Environment.push_back(std::string(TestChildFlag) + "=1");
    for (char **Entry = environ; *Entry != nullptr; ++Entry)
    {
        const std::string Variable(*Entry);
        bool Replaced = false;
        for (const std::string &Added : Variables)
            Replaced |= Variable.compare(0, Added.find('=') + 1, Added, 0, Added.find('=') + 1) == 0;
        if (!Replaced)
            Environment.push_back(Variable);
    }
    std::vector<char *> Pointers;
    for (std::string &Entry : Environment)
        Pointers.push_back(&Entry[0]);
    Pointers.push_back(nullptr);
    std::string Filter = "--gtest_filter=" + Test;
    char Program[] = "/proc/self/exe";
    char *Arguments[] = {Program, &Filter[0], nullptr};
    const pid_t Child = fork();
    if (Child == 0)
    {
        execve(Program, Arguments, Pointers.data());
        _exit(127);
    }
    int Status = 0;
    waitpid(Child, &Status, 0);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

inline bool InChild()
{
    return std::getenv(TestChildFlag) != nullptr;
}

#endif
