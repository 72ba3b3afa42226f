// A working folder for the platform managers' tests: bin/ is the working directory with
// Config/ beside it, the blackboard's log on bin/Kernel.log, the name table, an empty
// message queue and console, and the render and input records put back afterwards.
#ifndef TESTS_MANAGER_KACPLATFORMFIXTURE_H
#define TESTS_MANAGER_KACPLATFORMFIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/kaccallstack.h"
#include "common/kacmessage.h"
#include "common/kacmessagetable.h"
#include "common/kacshareddata.h"
#include "support/tempdir.h"

class PlatformFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(Folder.GetPath() / "bin");
        std::filesystem::current_path(Folder.GetPath() / "bin");
        if (SharedData == nullptr)
            SharedData = KaCSharedData::CreateSingleton();
        if (MessageTable == nullptr)
        {
            MessageTable = new KaCMessageTable();
            MessageTable->Fill();
        }
        SharedData->Log.close();
        SharedData->Log.clear();
        SharedData->Log.open("Kernel.log");
        KaCCallStack::Start();
        Messages();
        while (SharedData->FluxConsol.GetSize() > 0)
            SharedData->FluxConsol.Pop();
        SharedData->FluxConsol.Pop();
    }

    // The records point into managers that die with the test.
    void TearDown() override
    {
        SharedData->RenderInfo = KaCRenderInfo();
        SharedData->InputInfo = KaCInputInfo();
    }

    void WriteConfig(const std::string &Name, const std::string &Content) const
    {
        Folder.Write("Config/" + Name, Content);
    }

    std::vector<std::string> LogLines() const
    {
        SharedData->Log.flush();
        std::vector<std::string> lines;
        std::istringstream in(Folder.Read("bin/Kernel.log"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    bool LogHas(const std::string &Line) const
    {
        const std::vector<std::string> lines = LogLines();
        return std::find(lines.begin(), lines.end(), Line) != lines.end();
    }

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
