/*
 * Tests KaCTextScanner, a cursor over a byte buffer. It reads scanf-like formats (%d, %f, literal
 * text and blanks), reads words up to a length, and skips lines, while Tell reports where reading
 * stopped. Each test builds a scanner over a string with Over, then checks the return value, the
 * values written and the stop position. Float reading is compared bit for bit with std::from_chars
 * over random texts.
 */
#include "loader/kactextscanner.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace
{
// Returns a scanner already opened over the text's bytes.
KaCTextScanner Over(const std::string &Text)
{
    KaCTextScanner scanner;
    scanner.Open(KaByteBuffer(Text.begin(), Text.end()));
    return scanner;
}

TEST(KaCTextScanner, FormatsMatchLikeFormattedInput)
{
    struct Case
    {
        const char *Text;
        const char *Format;
        bool Matched;
        int Ints[3];
        size_t Stop;
    };
    // First case: two blanks are skipped, 12 is read and ':' is matched, stopping at 5. In the
    // second case each blank in the format matches a run of any length, even none, as in "C:5", so
    // the match ends at 16 after the 5. Out-of-range numbers clamp to INT_MAX or INT_MIN. "\t\t"
    // fails but still consumes its two blanks.
    const Case cases[] = {
        {"  12:\tA:\t3 B:  -4 C:5 AB", "%d:", true, {12, 0, 0}, 5},
        {"\tA:\t3 B:  -4 C:5 AB", "\tA:\t%d B:\t%d C:\t%d", true, {3, -4, 5}, 16},
        // The texture-face line: no colon after the number, the match stops there.
        {"  0\t5\t6\t7", "%d:", false, {0, 0, 0}, 3},
        {"+7 x", "%d %d", false, {7, 0, 0}, 3},
        {"99999999999 -99999999999", "%d %d", true, {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0}, 24},
        {"", "%d", false, {0, 0, 0}, 0},
        // Leading zeros are no digits of the value; the sign's own limit.
        {"0000000000000000000042 -0000000002147483648 2147483648", "%d %d %d", true,
         {42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}, 54},
        // Runs of blanks and digits that reach the end of the text.
        {"  42", "%d", true, {42, 0, 0}, 4},
        {"42   ", "%d %d", false, {42, 0, 0}, 5},
        {"\t\t", "%d", false, {0, 0, 0}, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.Text);
        KaCTextScanner scanner = Over(c.Text);
        int values[3] = {0, 0, 0};
        // Values after the first failed conversion stay 0, and those read before it are kept, as
        // the "+7 x" case shows.
        EXPECT_EQ(scanner.Scan(c.Format, {&values[0], &values[1], &values[2]}), c.Matched);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(values[i], c.Ints[i]);
        EXPECT_EQ(scanner.Tell(), c.Stop);
    }
}

TEST(KaCTextScanner, FloatsTakeSignsExponentsAndOverflow)
{
    // 1e50 overflows to infinity. ".5x" reads 0.5 and stops before x, so the next Scan meets
    // "nope" and fails.
    KaCTextScanner scanner = Over(" 0.25 +2 -1.5e2 1e50 .5x nope");
    float values[5] = {0, 0, 0, 0, 0};
    EXPECT_TRUE(scanner.Scan("%f %f %f %f %f", {&values[0], &values[1], &values[2], &values[3], &values[4]}));
    EXPECT_FLOAT_EQ(values[0], 0.25f);
    EXPECT_FLOAT_EQ(values[1], 2.0f);
    EXPECT_FLOAT_EQ(values[2], -150.0f);
    EXPECT_TRUE(std::isinf(values[3]));
    EXPECT_FLOAT_EQ(values[4], 0.5f);
    float kept = 9.0f;
    // A failed conversion leaves its target untouched.
    EXPECT_FALSE(scanner.Scan("%f", {&kept}));
    EXPECT_EQ(kept, 9.0f);
}

// Every float read is the one the full parser gives for the same characters, and the
// reading stops where it stops: short decimals, long ones, exponents, signs.
TEST(KaCTextScanner, FloatsAreWhatTheFullParserReads)
{
    std::mt19937 random(5);
    for (int i = 0; i < 200000; ++i)
    {
        // Only '-' is generated, since std::from_chars accepts no leading plus sign.
        std::string text = random() % 3 == 0 ? "-" : "";
        for (unsigned digits = 1 + random() % 9; digits > 0; --digits)
            text += static_cast<char>('0' + random() % 10);
        if (random() % 4 != 0)
        {
            text += '.';
            for (unsigned digits = random() % 9; digits > 0; --digits)
                text += static_cast<char>('0' + random() % 10);
        }
        // A bare "e", ':' or 'x' is no part of the number. The reference parser stops before it,
        // and Tell must stop at the same place.
        const char *const tails[] = {"", "\t", "e2", "E-3", "e", ":", "x"};
        text += tails[random() % 7];
        float expected = 0.0f;
        const std::from_chars_result parsed = std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(parsed.ec, std::errc()) << text;
        KaCTextScanner scanner = Over(text);
        float value = 0.0f;
        ASSERT_TRUE(scanner.Scan("%f", {&value})) << text;
        // Bytes are compared so that -0 and 0, or values one bit apart, count as different.
        EXPECT_EQ(0, std::memcmp(&value, &expected, sizeof value)) << text << ": " << value << " " << expected;
        EXPECT_EQ(scanner.Tell(), static_cast<size_t>(parsed.ptr - text.data())) << text;
    }
}

TEST(KaCTextScanner, WordsAreCutAtTheirLengthAndTheRestReadNext)
{
    KaCTextScanner scanner = Over("  abcdef\tgh\n");
    std::string_view word;
    // With a limit of 4, "abcdef" yields "abcd", and the next read continues with "ef" rather than
    // skipping the rest of the word.
    ASSERT_TRUE(scanner.ReadWord(word, 4));
    EXPECT_EQ(word, "abcd");
    ASSERT_TRUE(scanner.ReadWord(word, 4));
    EXPECT_EQ(word, "ef");
    ASSERT_TRUE(scanner.ReadWord(word, 4));
    EXPECT_EQ(word, "gh");
    // Only a newline remains, so no further word is found.
    EXPECT_FALSE(scanner.ReadWord(word, 4));
}

TEST(KaCTextScanner, SkipLineTakesAtMostNinetyNineCharacters)
{
    const std::string longLine = std::string(99, 'a') + "*TAIL rest\nnext";
    KaCTextScanner scanner = Over(longLine);
    // The first SkipLine stops after 99 characters, before "*TAIL", so the rest of that long line
    // is read as the next word.
    scanner.SkipLine();
    std::string_view word;
    ASSERT_TRUE(scanner.ReadWord(word, 255));
    EXPECT_EQ(word, "*TAIL");
    scanner.SkipLine();
    ASSERT_TRUE(scanner.ReadWord(word, 255));
    EXPECT_EQ(word, "next");
    scanner.SkipLine();
    // A SkipLine at the end of the text leaves the cursor at Size.
    EXPECT_EQ(scanner.Tell(), scanner.Size());
}
} // namespace
