/*
 * Tests that guarded functions write one call-stack record to KaCCallStack::FileName for each
 * guard an exception leaves, innermost first, and that the exception reaches the caller with its
 * own type. Expected records are built as regular expressions from the module text, the line of
 * the guard's end, this file's name and the build date and time, with the record's own date
 * matched by shape only. Each test calls KaCCallStack::Start inside a fresh TempDir so that it
 * starts from an empty file.
 */
#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "support/tempdir.h"

namespace
{
// Each guarded function's handler line is kept next to it so records can be compared byte for byte.
void Unguarded() { throw KaCExpFileNotFound("ship.ent"); }
void Inner() { KA_GUARD_BEGIN Unguarded(); KA_GUARD_END("void Inner(void)") } const int InnerLine = __LINE__;
void Middle() { KA_GUARD_BEGIN Inner(); KA_GUARD_END("void Middle(void)") } const int MiddleLine = __LINE__;
void Outer() { KA_GUARD_BEGIN Middle(); KA_GUARD_END("void Outer(void)") } const int OuterLine = __LINE__;

// The exception is caught inside the guarded body, so nothing reaches the guard and no record is
// written.
int HandlesItsOwn()
{
    KA_GUARD_BEGIN
    try
    {
        Unguarded();
    }
    catch (KaCExpFileNotFound &)
    {
        return -1;
    }
    return 0;
    KA_GUARD_END("int HandlesItsOwn(void)")
}

// A draw that turns every failure into KaCExpDraw records the new exception.
void Draw()
{
    KA_GUARD_BEGIN
    try
    {
        Inner();
    }
    catch (...)
    {
        // Inner's guard has already recorded KaCExpFileNotFound; this new exception then leaves
        // Draw's guard, which writes a second record.
        throw KaCExpDraw();
    }
    KA_GUARD_END("void Draw(void)")
}

struct Guarded
{
    std::string Member;
    // A guard round a constructor body records a standard exception once and lets it through with
    // its type.
    explicit Guarded(int value) KA_GUARD_BEGIN if (value < 0) throw std::out_of_range("negative");
    KA_GUARD_END("Guarded::Guarded(int value)")
};

std::string ExpectedRecordTail(const std::string &module, int line)
{
    // The tail holds no variable part: module, line, this file, and the build's date and time.
    return "* Module : " + module + "\n* Line   : " + std::to_string(line) + "\n* File   : " + __FILE__ +
           "\n* Make date : " + __DATE__ + " " + __TIME__ +
           "\n***************************************************\n";
}

std::string ExpectedRecordRegex(const std::string &module, int line)
{
    // The date line is checked only for the fixed-width shape asctime gives: weekday, month, day
    // padded to two places, time and four-digit year.
    const std::string head = "\\*{21}CALL STACK\\*{21}\n"
                             "\\* Date   : [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}\n";
    // Every regex special character of the tail is put behind a backslash, $& being the character
    // matched, so paths and module texts match literally.
    return head + std::regex_replace(ExpectedRecordTail(module, line), std::regex(R"([.*+?^${}()|\[\]\\])"),
                                     "\\$&");
}
}

TEST(KaCCallStack, ThreeGuardedMethodsWriteThreeRecordsInnermostFirst)
{
    TempDir dir;
    KaCCallStack::Start();
    try
    {
        Outer();
        FAIL() << "no exception";
    }
    catch (KaCExpFileNotFound &caught)
    {
        EXPECT_EQ(caught.Text, "ship.ent");
    }
    const std::string expected = ExpectedRecordRegex("void Inner(void)", InnerLine) +
                                 ExpectedRecordRegex("void Middle(void)", MiddleLine) +
                                 ExpectedRecordRegex("void Outer(void)", OuterLine);
    const std::string written = dir.Read(KaCCallStack::FileName);
    // regex_match needs the whole file to be exactly these three records, so an extra or a missing
    // one fails.
    EXPECT_TRUE(std::regex_match(written, std::regex(expected))) << written;
}

TEST(KaCCallStack, RecordsOnlyWhatLeavesTheBody)
{
    struct Case
    {
        const char *Name;
        void (*Run)();
        int Records;
    };
    // The counts follow the rule that a record is written only where an exception leaves a guarded
    // body: none for a caught one or an unguarded thrower, two for Draw, one for the constructor.
    const Case cases[] = {
        {"handled inside", [] { EXPECT_EQ(HandlesItsOwn(), -1); }, 0},
        {"unguarded thrower", [] { EXPECT_THROW(Unguarded(), KaCExpFileNotFound); }, 0},
        {"inner handler rethrows a new type", [] { EXPECT_THROW(Draw(), KaCExpDraw); }, 2},
        {"standard exception in a constructor", [] { EXPECT_THROW(Guarded(-1), std::out_of_range); }, 1},
        {"nothing fails", [] { Guarded ok(1); }, 0},
    };
    for (const Case &c : cases)
    {
        TempDir dir;
        KaCCallStack::Start();
        c.Run();
        const std::string written = dir.Read(KaCCallStack::FileName);
        const std::regex frame("\\*{21}CALL STACK\\*{21}\n");
        // Counts the header lines, one per record.
        const auto count = std::distance(std::sregex_iterator(written.begin(), written.end(), frame),
                                         std::sregex_iterator());
        EXPECT_EQ(count, c.Records) << c.Name;
    }
}

TEST(KaCCallStack, InnerHandlerRecordsTheExceptionItThrows)
{
    TempDir dir;
    KaCCallStack::Start();
    EXPECT_THROW(Draw(), KaCExpDraw);
    const std::string written = dir.Read(KaCCallStack::FileName);
    const auto inner = written.find("* Module : void Inner(void)");
    const auto draw = written.find("* Module : void Draw(void)");
    ASSERT_NE(inner, std::string::npos);
    ASSERT_NE(draw, std::string::npos);
    // Inner's record is written as the exception leaves Inner, before Draw's catch throws anew, so
    // it comes first.
    EXPECT_LT(inner, draw);
}

TEST(KaCCallStack, StartEmptiesTheFileOfAnEarlierRun)
{
    TempDir dir;
    dir.Write(KaCCallStack::FileName, "left from the last run\n");
    KaCCallStack::Start();
    EXPECT_EQ(dir.Read(KaCCallStack::FileName), "");
    EXPECT_THROW(Inner(), KaCExpFileNotFound);
    EXPECT_EQ(dir.Read(KaCCallStack::FileName).find("left from"), std::string::npos);
}

TEST(KaCCallStack, UnwritableFileDoesNotStopTheFailure)
{
    TempDir dir;
    // The record cannot be written, yet the original exception must still reach the caller.
    std::filesystem::create_directory(KaCCallStack::FileName); // a folder cannot be opened as the file
    KaCCallStack::Start();
    EXPECT_THROW(Outer(), KaCExpFileNotFound);
}

TEST(KaCException, FamilyIsCaughtThroughItsBases)
{
    try
    {
        // Caught as KaCExpExtensionNotFound, so KaCExpMultitexturing derives from it; its Text
        // starts empty.
        throw KaCExpMultitexturing();
    }
    catch (KaCExpExtensionNotFound &caught)
    {
        EXPECT_TRUE(caught.Text.empty());
    }
    try
    {
        KaCExpDraw draw;
        draw.Text = "Error reading consol flux";
        // Caught by value as the base, so the copy is sliced to KaCException and still keeps Text.
        throw draw;
    }
    catch (KaCException caught)
    {
        EXPECT_EQ(caught.Text, "Error reading consol flux");
    }
}
