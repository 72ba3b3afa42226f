// What is written to standard error, by the C library, the C++ streams or the descriptor
// itself, is held while a capture lives; a capture inside another hands its text on to
// the outer one, which stands for the terminal here.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "common/kacerrorcapture.h"

namespace
{
void WriteThreeWays(const std::string &Word)
{
    std::fprintf(stderr, "%s by stdio\n", Word.c_str());
    std::cerr << Word << " by iostream\n";
    const std::string Raw = Word + " by write\n";
    EXPECT_EQ(write(STDERR_FILENO, Raw.data(), Raw.size()), static_cast<ssize_t>(Raw.size()));
}

const char *const ThreeWays = "held by stdio\nheld by iostream\nheld by write\n";
}

TEST(KaCErrorCaptureTest, ReleaseReturnsTheTextAndNothingReachesTheTerminal)
{
    KaCErrorCapture Terminal;
    {
        KaCErrorCapture Library;
        WriteThreeWays("held");
        EXPECT_EQ(Library.Release(), ThreeWays);
        EXPECT_EQ(Library.Release(), "") << "a second release holds nothing";
        std::cerr << "after the release\n";
    }
    EXPECT_EQ(Terminal.Release(), "after the release\n");
}

TEST(KaCErrorCaptureTest, ACaptureNotReleasedLetsItsTextThroughWhenItEnds)
{
    KaCErrorCapture Terminal;
    {
        KaCErrorCapture Library;
        WriteThreeWays("held");
    }
    std::cerr << "then more\n";
    EXPECT_EQ(Terminal.Release(), std::string(ThreeWays) + "then more\n");
}
