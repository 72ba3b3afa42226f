/*
 * Tests the log stream, which is used as an std::ofstream. Nothing is written before open, and
 * opening replaces what an earlier file held. Each std::endl puts its line on disk at once. A file
 * that cannot be written reports one line on standard error and then takes writes silently.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <memory>
#include <string>

#include "flux/kacfluxlogfile.h"
#include "support/tempdir.h"

TEST(KaCFluxLogFile, ConstructedClosedAndWritingWhileClosedIsDropped)
{
    TempDir dir;
    KaCFluxLogFile log;
    EXPECT_FALSE(log.is_open());
    // Writing to a stream that was never opened creates no file.
    log << "lost" << std::endl;
    EXPECT_FALSE(std::filesystem::exists(dir.GetPath() / "Kernel.log"));
}

TEST(KaCFluxLogFile, EachFinishedLineIsInTheFileAtOnce)
{
    TempDir dir;
    // This leftover text is gone after open, so opening truncates rather than appends.
    dir.Write("Kernel.log", "left from an earlier run\n");
    KaCFluxLogFile log;
    log.open("Kernel.log");
    ASSERT_TRUE(log.is_open());
    log << "KaCManagerCamera::INIT SUCESS" << std::endl;
    // The file is read while the stream is still open, so each endl line must already be on disk.
    EXPECT_EQ(dir.Read("Kernel.log"), "KaCManagerCamera::INIT SUCESS\n");
    log << "Value:" << 42 << std::endl;
    EXPECT_EQ(dir.Read("Kernel.log"), "KaCManagerCamera::INIT SUCESS\nValue:42\n");
}

TEST(KaCFluxLogFile, DeletingThroughTheStandardStreamFreesTheWholeObject)
{
    TempDir dir;
    // The log is held through its base std::ofstream. After reset deletes it through that pointer,
    // the line is still in the file.
    std::unique_ptr<std::ofstream> log(new KaCFluxLogFile());
    log->open("Game.log");
    *log << "line" << std::endl;
    log.reset();
    EXPECT_EQ(dir.Read("Game.log"), "line\n");
}

// A log that cannot be written says so once on standard error, whatever is written to
// it afterwards, and takes every later line without failing.
TEST(KaCFluxLogFile, ALogThatCannotBeWrittenSaysSoOnceOnStandardError)
{
    struct Case
    {
        const char *Name;
        void (*Make)(const std::filesystem::path &Log);
        const char *Reason;
    };
    // Three ways to fail: a folder in the log's place, a link to /dev/full that refuses every
    // write, and a link into a missing folder. Each reason is the system's own error text.
    const Case Cases[] = {
        {"a folder", [](const std::filesystem::path &Log) { std::filesystem::create_directory(Log); },
         "Is a directory"},
        {"a full disk", [](const std::filesystem::path &Log) { std::filesystem::create_symlink("/dev/full", Log); },
         "No space left on device"},
        {"a dangling link",
         [](const std::filesystem::path &Log) { std::filesystem::create_symlink("gone/Kernel.log", Log); },
         "No such file or directory"},
    };
    for (const Case &c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        c.Make(dir.GetPath() / "Kernel.log");
        std::ostringstream Captured;
        // Standard error goes into a string while the log lives and is restored before the check.
        // The message must therefore be out by the time the log is destroyed.
        std::streambuf *Previous = std::cerr.rdbuf(Captured.rdbuf());
        {
            KaCFluxLogFile log;
            log.open("Kernel.log");
            // Three lines are written, yet the message is expected only once.
            for (int i = 0; i < 3; ++i)
                log << "KaCManagerCamera::INIT SUCESS" << std::endl;
        }
        std::cerr.rdbuf(Previous);
        EXPECT_EQ(Captured.str(),
                  std::string("KaCFluxLogFile::ERROR unable to write Kernel.log: ") + c.Reason + ", going on without it\n");
    }

    // A log that opens and writes says nothing.
    TempDir dir;
    std::ostringstream Captured;
    std::streambuf *Previous = std::cerr.rdbuf(Captured.rdbuf());
    {
        KaCFluxLogFile log;
        log.open("Kernel.log");
        log << "line" << std::endl;
    }
    std::cerr.rdbuf(Previous);
    // A log that works writes nothing to standard error.
    EXPECT_EQ(Captured.str(), "");
    EXPECT_EQ(dir.Read("Kernel.log"), "line\n");
}
