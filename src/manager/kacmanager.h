// Base of every manager: the priority level and message groups by which the kernel
// dispatches to it, the active flag, and the operations every manager answers. It also
// holds what all managers share: the single instance, the kernel's three messages and
// the INIT and ShutDown lines, written from the name the manager gives at construction.
#ifndef KACMANAGER_H
#define KACMANAGER_H

#include <vector>

#include "common/kacsingleton.h"
#include "object/kacobject.h"

class KaCMessage;

// Where a manager's "<name>::INIT SUCESS" line goes.
enum class KaInitLine
{
    LogAndConsole,
    ConsoleOnly
};

class KaCManager : public KaCObject
{
public:
    // Name: what the manager's INIT and ShutDown lines begin with ("KaCManagerSky").
    explicit KaCManager(const char *Name = "") : LineName(Name) {}
    ~KaCManager() override;

    virtual void Init() {}
    virtual void Reset() {}
    virtual void Reload() {}
    // A manager that lists GROUP_KERNEL answers the kernel's three messages here
    // (AnswerKernelMessage); one with messages of its own overrides it and calls
    // AnswerKernelMessage first. Any other manager ignores every message.
    virtual void InputMessage(KaCMessage *MessagePtr);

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
    // A manager's CreateSingleton: the single-instance rule of kacsingleton.h, and the
    // instance's end frees the class for a later call. FatalText and LaterText are what
    // the ThrowFatal form throws.
    template <class Class>
    static Class *CreateInstance(KaSingletonForm form, const char *FatalText = "", const char *LaterText = "");

    // KERNEL_QUIT runs ShutDown, KERNEL_RESET KernelReset, KERNEL_RELOAD KernelReload.
    // False for any other id.
    bool AnswerKernelMessage(int Id);
    // What each of the three messages does unless the manager says otherwise.
    virtual void ShutDown();
    virtual void KernelReset() { Reset(); }
    virtual void KernelReload() { Reload(); }

    // The last step of a successful Init: "<name>::INIT SUCESS" as a finished console
    // line and, unless ConsoleOnly, as a log line.
    void WriteInitLine(KaInitLine Streams = KaInitLine::LogAndConsole);

    // Outside 0 to 4 until Init sets it, which keeps the manager out of the dispatch.
    int Level = -1;
    std::vector<int> Groups;
    bool Active = false;

private:
    const char *const LineName;
    // Set on the instance CreateInstance made; null on any other object.
    void (*ForgetInstance)() = nullptr;
};

template <class Class>
Class *KaCManager::CreateInstance(KaSingletonForm form, const char *FatalText, const char *LaterText)
{
    Class *manager = KaCreateSingleton<Class>(form, FatalText, LaterText);
    static_cast<KaCManager *>(manager)->ForgetInstance = &KaCSingletonState<Class>::Forget;
    return manager;
}

#endif
