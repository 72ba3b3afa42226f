// The load manager (slot MANAGER_LOAD): loads a content file by its name alone, handing
// it to the manager that owns the object kind of its extension. Reads set files (files
// to load) and exec files (messages to push) itself, and the object versions at start-up.
// Answers MANAGER_LOAD_LOAD and the kernel messages.
#ifndef KACMANAGERLOAD_H
#define KACMANAGERLOAD_H

#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/kacloadchain.h"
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

    // Every object that sends messages of its own asks this before it reads the file at
    // Path. False when the message being handled was sent, directly or through a chain
    // of loads, by an object read from that same file: loading it again would let it
    // multiply every frame. The refusal is logged once a file, however often it comes.
    // Otherwise true, with the chain the new object sends its messages with.
    static bool AdmitFile(const std::string &Path, KaCLoadChain *Chain);

private:
    // The same test before a load by name, so that a refused file is not even announced.
    static bool RefusesAgain(Kalvadan::KaObject Kind, const std::string &FileName);
    Kalvadan::KaId Dispatch(Kalvadan::KaObject Kind, const std::string &FileName);
    void ReportLine(const std::string &Text);
    // False, having opened nothing, when the kind has no search path.
    bool OpenInFirstPath(Kalvadan::KaObject Kind, const std::string &FileName, KaCFileIn &File);
    void ReadVersion(KaCFileIn &File, Kalvadan::KaObject Kind, int *Version);
    void DeferToNextFrame(const std::string &FileName, const std::string &Path);

    std::map<Kalvadan::KaObject, int> Versions;
    // The set files being read, outermost first; meeting one again is a cycle.
    std::vector<std::string> OpenSetFiles;
    // The exec files whose load waits for the next frame.
    std::set<std::string> DeferredExecFiles;
    // The files refused for loading themselves, each logged once.
    std::set<std::string> RefusedFiles;
};

#endif
