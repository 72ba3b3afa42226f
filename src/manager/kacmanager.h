// Base of every manager: the priority level and message groups by which the kernel
// dispatches to it, the active flag, and the operations every manager answers.
#ifndef KACMANAGER_H
#define KACMANAGER_H

#include <vector>

#include "object/kacobject.h"

class KaCMessage;

class KaCManager : public KaCObject
{
public:
    KaCManager() {}
    ~KaCManager() override {}

    virtual void Init() {}
    virtual void Reset() {}
    virtual void Reload() {}
    virtual void InputMessage(KaCMessage *MessagePtr) {}

    void SetPriority(int level) { Level = level; }
    int GetPriority() const { return Level; }
    void AddGroup(int group) { Groups.push_back(group); }
    // Removes the first entry only; a number added twice stays once.
    void RemoveGroup(int group);
    bool HasGroup(int group) const;
    void SetKernel(KaCKernel *kernel) { Kernel = kernel; }
    void SetActive(bool active) { Active = active; }
    bool GetActive() const { return Active; }

protected:
    // The kernel's three messages as most managers answer them: the shut-down line to
    // the log on KERNEL_QUIT, Reset on KERNEL_RESET, Reload on KERNEL_RELOAD. False for
    // any other id.
    bool AnswerKernelMessage(int Id, const char *ShutDownLine);

    // Outside 0 to 4 until Init sets it, which keeps the manager out of the dispatch.
    int Level = -1;
    std::vector<int> Groups;
    bool Active = false;
};

#endif
