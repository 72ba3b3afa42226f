// A temporary runtime tree for the object path and load managers: bin/ is the working
// folder, with Config/ and Data/ beside it, the blackboard's log on bin/Kernel.log, the
// name table, and a fresh id manager and object path manager in their slots.
#ifndef TESTS_MANAGER_KACDATAPACKFIXTURE_H
#define TESTS_MANAGER_KACDATAPACKFIXTURE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/kaccallstack.h"
#include "common/kacmessagetable.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagerid.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerobjectpath.h"
#include "support/tempdir.h"

class DataPackFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(Folder.GetPath() / "bin");
        std::filesystem::current_path(Folder.GetPath() / "bin");
        if (SharedData == nullptr)
            SharedData = KaCSharedData::CreateSingleton();
        SharedData->Log.close();
        SharedData->Log.clear();
        SharedData->Log.open("Kernel.log");
        KaCCallStack::Start();
        while (SharedData->FluxMessage.GetSize() > 0)
            SharedData->FluxMessage.Pop();
        if (MessageTable == nullptr)
        {
            MessageTable = new KaCMessageTable();
            MessageTable->Fill();
        }
        SavedId = ManagerTable[MANAGER_ID];
        SavedPaths = ManagerTable[MANAGER_OBJECTPATH];
        Ids.reset(new KaCManagerId());
        Ids->Init();
        ManagerTable[MANAGER_ID] = Ids.get();
        ConsoleLines();
        Paths.reset(new KaCManagerObjectPath());
        ManagerTable[MANAGER_OBJECTPATH] = Paths.get();
    }

    void TearDown() override
    {
        KeepRecords();
        for (KaCObjectPath *Record : Records)
            delete Record;
        ManagerTable[MANAGER_OBJECTPATH] = SavedPaths;
        ManagerTable[MANAGER_ID] = SavedId;
        Paths.reset();
        Ids.reset();
        SharedData->Log.close();
        std::filesystem::current_path(Folder.GetPath());
    }

    // The registry never deletes its records; the test does, even after a reset.
    void KeepRecords()
    {
        for (const auto &Entry : *Paths->GetObjectMap())
            Records.insert(Entry.second);
    }

    // Relative to the tree's root, e.g. "Config/DataPack.cfg".
    void Write(const std::string &Relative, const std::string &Content) { Folder.Write(Relative, Content); }

    // One "Object Type", "Path", "Extension" entry of a pack file.
    static std::string Entry(int Kind, const std::string &Path, const std::string &Extension)
    {
        return "<Object Type>" + std::to_string(Kind) + "<#Object Type>\n<Path>" + Path + "<#Path>\n<Extension>" +
               Extension + "<#Extension>\n";
    }

    // DataPack.cfg naming one pack, and that pack's ObjectPath.cfg with the given entries.
    void WriteOnePack(const std::string &Pack, const std::vector<std::string> &Entries)
    {
        Write("Config/DataPack.cfg", "<Number Pack>1<#Number Pack>\n<Data Pack>" + Pack + "<#Data Pack>\n");
        std::string Content = "<NumberObjectPath>" + std::to_string(Entries.size()) + "<#NumberObjectPath>\n";
        for (const std::string &Line : Entries)
            Content += Line;
        Write("Data/" + Pack + "/ObjectPath.cfg", Content);
    }

    // True when Init returned normally.
    bool InitPaths()
    {
        try
        {
            Paths->Init();
            return true;
        }
        catch (...)
        {
            return false;
        }
    }

    std::string Log() const { return Folder.Read("bin/Kernel.log"); }
    bool LogHasLine(const std::string &Line) const { return ("\n" + Log()).find("\n" + Line + "\n") != std::string::npos; }

    std::vector<std::string> ConsoleLines()
    {
        std::vector<std::string> Lines;
        while (SharedData->FluxConsol.GetSize() > 0)
            Lines.push_back(SharedData->FluxConsol.Pop());
        return Lines;
    }

    TempDir Folder;
    std::unique_ptr<KaCManagerId> Ids;
    std::unique_ptr<KaCManagerObjectPath> Paths;

private:
    KaCManager *SavedId = nullptr;
    KaCManager *SavedPaths = nullptr;
    std::set<KaCObjectPath *> Records;
};

#endif
