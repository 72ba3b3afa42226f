// A temporary runtime tree for the object path and load managers: bin/ is the working
// folder, with Config/ and Data/ beside it, the blackboard's log on bin/Kernel.log, the
// name table, and a fresh id manager and object path manager in their slots.
#ifndef TESTS_SUPPORT_DATAPACKFIXTURE_H
#define TESTS_SUPPORT_DATAPACKFIXTURE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/kacshareddata.h"
#include "manager/kacmanagerid.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerobjectpath.h"
#include "support/enginetree.h"

class DataPackFixture : public EngineTreeFixture
{
protected:
    void SetUp() override
    {
        EngineTreeFixture::SetUp();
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
        ManagerTable[MANAGER_OBJECTPATH] = SavedPaths;
        ManagerTable[MANAGER_ID] = SavedId;
        Paths.reset();
        Ids.reset();
        EngineTreeFixture::TearDown();
    }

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

    bool LogHasLine(const std::string &Line) const { return LogHas(Line); }

    std::unique_ptr<KaCManagerId> Ids;
    std::unique_ptr<KaCManagerObjectPath> Paths;

private:
    KaCManager *SavedId = nullptr;
    KaCManager *SavedPaths = nullptr;
};

#endif
