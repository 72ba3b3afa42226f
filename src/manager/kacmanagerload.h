// The load manager (slot MANAGER_LOAD): loads a content file by its name alone, handing
// it to the manager that owns the object kind of its extension. Reads set files (files
// to load) and exec files (messages to push) itself, and the object versions at start-up.
// Answers MANAGER_LOAD_LOAD and the kernel messages.
#ifndef KACMANAGERLOAD_H
#define KACMANAGERLOAD_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/kaobjecttype.h"
#include "manager/kacmanager.h"

class KaCFileIn;

class KaCManagerLoad : public KaCManager
{
public:
    // A later call says so on standard output and returns the manager made first.
    static KaCManagerLoad *CreateSingleton(void);

    KaCManagerLoad();

    void Init() override;
    void InputMessage(KaCMessage *MessagePtr) override;

    // The id the receiving manager gives, or -1. Never lets an exception out.
    Kalvadan::KaId LoadFile(std::string FileName);
    void ReadObjectVersion();
    // Both read from the first search path of their kind only.
    void LoadSetFile(std::string FileName);
    void LoadExecFile(std::string FileName);

private:
    Kalvadan::KaId Dispatch(Kalvadan::KaObject Kind, const std::string &FileName);
    void ReportLine(const std::string &Text);
    // False, having opened nothing, when the kind has no search path.
    bool OpenInFirstPath(Kalvadan::KaObject Kind, const std::string &FileName, KaCFileIn &File);
    void ReadVersion(KaCFileIn &File, Kalvadan::KaObject Kind, int *Version);
    // True when the exec file at Identity is asked for again in the drain that is
    // handling the messages its last load queued: loading it now would queue them once
    // more in the same drain, and the frame would never end.
    bool LoadsItselfAgain(const std::string &Identity) const;
    void DeferToNextFrame(const std::string &FileName, const std::string &Path);

    std::map<Kalvadan::KaObject, int> Versions;
    // The set files being read, outermost first; meeting one again is a cycle.
    std::vector<std::string> OpenSetFiles;
    // Where each exec file's last load left the message queue: the drain it ran in and
    // the push count before its first message.
    struct KaCExecLoad
    {
        uint64_t Drain;
        uint64_t FirstPush;
    };
    std::map<std::string, KaCExecLoad> ExecLoads;
};

#endif
