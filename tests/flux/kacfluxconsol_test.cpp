/*
 * Tests the console text buffer. Pushed or inserted text builds a current line, and Endl moves it
 * to a queue of finished lines that GetSize counts. Pop hands out finished lines oldest first,
 * then the current line, then empty strings. It also checks the text each inserter writes for each
 * numeric type.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "flux/kacfluxconsol.h"

TEST(KaCFluxConsol, PopWithoutFinishedLinesTakesTheCurrentLine)
{
    KaCFluxConsol consol;
    EXPECT_EQ(consol.Pop(), "");
    EXPECT_EQ(consol.GetSize(), 0);

    // Push alone never finishes a line, so GetSize stays 0 until Endl.
    consol.Push("abc");
    EXPECT_EQ(consol.GetSize(), 0);
    // With no finished line, Pop takes the current line and clears it, so the next Pop is empty
    // again.
    EXPECT_EQ(consol.Pop(), "abc");
    EXPECT_EQ(consol.GetSize(), 0);
    EXPECT_EQ(consol.Pop(), "");
}

TEST(KaCFluxConsol, FinishedLinesComeOutInOrderBeforeTheCurrentLine)
{
    KaCFluxConsol consol;
    consol << std::string("a");
    consol.Endl();
    consol << std::string("b");
    consol.Endl();
    consol << std::string("unfinished");
    // Only the two lines closed by Endl count, and "unfinished" comes out last.
    EXPECT_EQ(consol.GetSize(), 2);
    EXPECT_EQ(consol.Pop(), "a");
    EXPECT_EQ(consol.Pop(), "b");
    EXPECT_EQ(consol.GetSize(), 0);
    EXPECT_EQ(consol.Pop(), "unfinished");
}

TEST(KaCFluxConsol, EndlOnAnEmptyLineAddsAnEmptyFinishedLine)
{
    KaCFluxConsol consol;
    // Endl with no text still finishes a line, so an empty string comes out before "next".
    consol.Endl();
    EXPECT_EQ(consol.GetSize(), 1);
    consol.Push("next");
    EXPECT_EQ(consol.Pop(), "");
    EXPECT_EQ(consol.Pop(), "next");
}

TEST(KaCFluxConsol, LineBreaksInsideTextStayInTheLine)
{
    KaCFluxConsol consol;
    consol.Push("one\ntwo");
    consol.Endl();
    EXPECT_EQ(consol.GetSize(), 1);
    // An embedded newline does not split the line; only Endl does.
    EXPECT_EQ(consol.Pop(), "one\ntwo");
}

TEST(KaCFluxConsol, InsertersWriteThePrintfFormOfEachType)
{
    struct Case
    {
        const char *What;
        void (*Write)(KaCFluxConsol &);
        std::string Text;
    };
    // Floats get six decimals like %f, and 1e30f shows the nearest value a float can hold. Doubles
    // take the shorter %G style, so 0.00001 becomes 1E-05 with a capital E.
    const Case cases[] = {
        {"text", [](KaCFluxConsol &c) { c << "Id:"; }, "Id:"},
        {"short", [](KaCFluxConsol &c) { c << static_cast<short>(-5); }, "-5"},
        {"unsigned short", [](KaCFluxConsol &c) { c << static_cast<unsigned short>(65535); }, "65535"},
        {"int", [](KaCFluxConsol &c) { c << -1; }, "-1"},
        {"unsigned int", [](KaCFluxConsol &c) { c << 4294967295u; }, "4294967295"},
        {"long", [](KaCFluxConsol &c) { c << 7L; }, "7"},
        {"large long", [](KaCFluxConsol &c) { c << 5000000000L; }, "5000000000"},
        {"unsigned long", [](KaCFluxConsol &c) { c << ULONG_MAX; }, "18446744073709551615"},
        {"float", [](KaCFluxConsol &c) { c << 0.5f; }, "0.500000"},
        {"large float", [](KaCFluxConsol &c) { c << 1e30f; }, "1000000015047466219876688855040.000000"},
        {"double", [](KaCFluxConsol &c) { c << 0.5; }, "0.5"},
        {"whole double", [](KaCFluxConsol &c) { c << 2.0; }, "2"},
        {"small double", [](KaCFluxConsol &c) { c << 0.00001; }, "1E-05"},
        {"long double", [](KaCFluxConsol &c) { c << 2.5L; }, "2.5"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.What);
        KaCFluxConsol consol;
        c.Write(consol);
        EXPECT_EQ(consol.GetSize(), 0);
        EXPECT_EQ(consol.Pop(), c.Text);
    }
}

TEST(KaCFluxConsol, InsertersChainIntoOneLine)
{
    KaCFluxConsol consol;
    // Each inserter appends to the same current line, whatever type it writes.
    consol << "Id:" << 7L;
    consol.Endl();
    consol << "KaCManagerCamera" << std::string("::INIT SUCESS") << " " << 3 << " " << 1.5f;
    consol.Endl();
    EXPECT_EQ(consol.Pop(), "Id:7");
    EXPECT_EQ(consol.Pop(), "KaCManagerCamera::INIT SUCESS 3 1.500000");
}
