/*
 * Checks KaCLoadChain. Identity gives one name per file, whatever dot segments or doubled slashes
 * its path holds. With, WithExecFile and Then return new chains; joining them keeps every file,
 * and WithoutExecFiles drops the exec files while keeping the objects.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/kacloadchain.h"
#include "support/tempdir.h"

// One file however its path is spelt, existing or not.
TEST(KaCLoadChain, IdentityIsOneNameForEverySpelling)
{
    TempDir Folder;
    Folder.Write("Data/a.AcAr", "");
    const std::string Root = Folder.GetPath().string();
    const std::string Name = KaCLoadChain::Identity(Root + "/Data/a.AcAr");
    // The last spelling goes through a folder x that does not exist and still gets the same
    // identity.
    for (const std::string &Spelt : {Root + "/Data/../Data/a.AcAr", Root + "/./Data//a.AcAr", Root + "/Data/x/../a.AcAr"})
        EXPECT_EQ(KaCLoadChain::Identity(Spelt), Name) << Spelt;
    EXPECT_NE(KaCLoadChain::Identity(Root + "/Data/b.AcAr"), Name);
}

// Joining two chains keeps each file once; leaving out the exec files keeps the objects.
TEST(KaCLoadChain, JoinedAndWithoutExecFiles)
{
    const KaCLoadChain Area = KaCLoadChain().With("/area");
    const KaCLoadChain Through = Area.WithExecFile("/frame.exec").With("/timer");
    // The second chain repeats /area, which Through already holds.
    const KaCLoadChain Joined = Through.Then(KaCLoadChain().With("/panel").With("/area"));
    for (const char *File : {"/area", "/frame.exec", "/timer", "/panel"})
        EXPECT_TRUE(Joined.Holds(File)) << File;
    const KaCLoadChain Objects = Joined.WithoutExecFiles();
    EXPECT_FALSE(Objects.Holds("/frame.exec"));
    for (const char *File : {"/area", "/timer", "/panel"})
        EXPECT_TRUE(Objects.Holds(File)) << File;
    // A chain made only of exec files is empty once they are left out.
    EXPECT_TRUE(KaCLoadChain().WithExecFile("/self.exec").WithoutExecFiles().Empty());
    EXPECT_FALSE(Area.Holds("/timer")) << "a chain never changes once made";
}
