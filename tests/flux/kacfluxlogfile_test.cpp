#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "flux/kacfluxlogfile.h"
#include "support/tempdir.h"

TEST(KaCFluxLogFile, ConstructedClosedAndWritingWhileClosedIsDropped)
{
    TempDir dir;
    KaCFluxLogFile log;
    EXPECT_FALSE(log.is_open());
    log << "lost" << std::endl;
    EXPECT_FALSE(std::filesystem::exists(dir.GetPath() / "Kernel.log"));
}

TEST(KaCFluxLogFile, EachFinishedLineIsInTheFileAtOnce)
{
    TempDir dir;
    dir.Write("Kernel.log", "left from an earlier run\n");
    KaCFluxLogFile log;
    log.open("Kernel.log");
    ASSERT_TRUE(log.is_open());
    log << "KaCManagerCamera::INIT SUCESS" << std::endl;
    EXPECT_EQ(dir.Read("Kernel.log"), "KaCManagerCamera::INIT SUCESS\n");
    log << "Value:" << 42 << std::endl;
    EXPECT_EQ(dir.Read("Kernel.log"), "KaCManagerCamera::INIT SUCESS\nValue:42\n");
}

TEST(KaCFluxLogFile, DeletingThroughTheStandardStreamFreesTheWholeObject)
{
    TempDir dir;
    std::unique_ptr<std::ofstream> log(new KaCFluxLogFile());
    log->open("Game.log");
    *log << "line" << std::endl;
    log.reset();
    EXPECT_EQ(dir.Read("Game.log"), "line\n");
}
