// What the kernel sets up before any manager runs, for tests of engine parts:
// UseEngineGlobals() makes the shared data and the filled name table once per test
// program and gives each test a fresh log, queue and console. EngineTreeFixture adds a
// temporary runtime tree whose bin/ is the working folder, with Config/ and Data/ beside it.
#ifndef TESTS_SUPPORT_ENGINETREE_H
#define TESTS_SUPPORT_ENGINETREE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/kaccallstack.h"
#include "common/kacmessage.h"
#include "common/kacmessagetable.h"
#include "common/kacshareddata.h"
#include "support/loglines.h"
#include "support/tempdir.h"

inline void UseEngineGlobals(const std::string &LogName = "Kernel.log")
{
    if (SharedData == nullptr)
        SharedData = KaCSharedData::CreateSingleton();
    if (MessageTable == nullptr)
    {
        MessageTable = new KaCMessageTable();
        MessageTable->Fill();
    }
    SharedData->Log.close();
    SharedData->Log.clear();
    SharedData->Log.open(LogName);
    while (SharedData->FluxMessage.GetSize() > 0)
        SharedData->FluxMessage.Pop();
    while (SharedData->FluxConsol.GetSize() > 0)
        SharedData->FluxConsol.Pop();
    SharedData->FluxConsol.Pop();
}

class EngineTreeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(Folder.GetPath() / "bin");
        std::filesystem::current_path(Folder.GetPath() / "bin");
        UseEngineGlobals();
        KaCCallStack::Start();
    }

    void TearDown() override
    {
        SharedData->Log.close();
        std::filesystem::current_path(Folder.GetPath());
    }

    // Relative to the tree's root, e.g. "Config/Render.cfg".
    void Write(const std::string &Relative, const std::string &Content) const { Folder.Write(Relative, Content); }

    std::string Log() const
    {
        SharedData->Log.flush();
        return Folder.Read("bin/Kernel.log");
    }

    std::vector<std::string> LogLines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(Log());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    bool LogHas(const std::string &Line) const { return Contains(LogLines(), Line); }

    // Takes every message off the queue, in order.
    static std::vector<KaCMessage> Messages()
    {
        std::vector<KaCMessage> taken;
        while (SharedData->FluxMessage.GetSize() > 0)
            taken.push_back(SharedData->FluxMessage.Pop());
        return taken;
    }

    static std::vector<int> MessageIds()
    {
        std::vector<int> ids;
        for (const KaCMessage &message : Messages())
            ids.push_back(message.GetId());
        return ids;
    }

    // Takes every finished console line, in order.
    static std::vector<std::string> ConsoleLines()
    {
        std::vector<std::string> lines;
        while (SharedData->FluxConsol.GetSize() > 0)
            lines.push_back(SharedData->FluxConsol.Pop());
        return lines;
    }

    TempDir Folder;
};

#endif
