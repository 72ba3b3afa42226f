/*
 * Tests the tag-text helpers, which return the value between an opening and a closing tag, either
 * from a string or from a file whose lines are joined first. Only the first opening tag counts,
 * and the closing tag is searched for after it. A missing tag raises KaCExpStringNotFound with
 * empty text. Typed variants read a leading number from the value, and the file readers add
 * KaCExpFileNotFound and KaCExpFileReadError.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "common/kacexception.h"
#include "common/kactagtext.h"
#include "support/tempdir.h"

namespace
{
struct ExtractCase
{
    const char *Text;
    const char *Start;
    const char *End;
    const char *Expected;
};

TEST(KaCTagText, ExtractBetweenTakesTheFirstValue)
{
    // The value comes back untouched, blanks included, and anything outside the tags, such as the
    // trailing carriage return, is ignored.
    const ExtractCase cases[] = {
        {"<K>value<#K>", "<K>", "<#K>", "value"},
        {"<Object name>Red Ship<#Object name>", "<Object name>", "<#Object name>", "Red Ship"},
        {"<K><#K>", "<K>", "<#K>", ""},
        {"words <K>v<#K> more words", "<K>", "<#K>", "v"},
        {"<K>1<#K><K>2<#K>", "<K>", "<#K>", "1"},
        // The closing tag is looked for only after the opening one.
        {"<#K><K>after<#K>", "<K>", "<#K>", "after"},
        {"<A><X>1<#X><#A>", "<X>", "<#X>", "1"},
        {"<K> 7 <#K>\r", "<K>", "<#K>", " 7 "},
    };
    for (const ExtractCase &c : cases)
        EXPECT_EQ(ExtractBetween(c.Text, c.Start, c.End), c.Expected) << c.Text;
}

TEST(KaCTagText, ExtractBetweenRaisesWhenATagIsMissing)
{
    // No row has a usable pair of tags. Either the opening tag is missing, the closing tag is
    // missing or only comes before it, or a tag differs in case or spacing, since matching is
    // exact.
    const ExtractCase cases[] = {
        {"", "<K>", "<#K>", nullptr},
        {"<B>2<#B>", "<K>", "<#K>", nullptr},
        {"<K>no end", "<K>", "<#K>", nullptr},
        {"<#K>before<K>", "<K>", "<#K>", nullptr},
        {"<k>case<#k>", "<K>", "<#K>", nullptr},
        {"< K>blank<# K>", "<K>", "<#K>", nullptr},
    };
    for (const ExtractCase &c : cases)
    {
        try
        {
            ExtractBetween(c.Text, c.Start, c.End);
            ADD_FAILURE() << "no exception for " << c.Text;
        }
        catch (const KaCExpStringNotFound &e)
        {
            EXPECT_EQ(e.Text, "");
        }
    }
}

TEST(KaCTagText, ConversionsFollowTheTextForms)
{
    struct Case
    {
        const char *Value;
        int Int;
        float Float;
        bool Bool;
    };
    // Int and float read a leading number and stop at the first character they cannot use: "12abc"
    // gives 12, "1,5" gives 1, and "2e3" gives 2 as an int but 2000 as a float. Bool is true only
    // when the int is above 0, so "-1" and "0.9" are false, and "true" is false because it reads
    // as 0. Out-of-range ints stop at INT_MAX or INT_MIN.
    const Case cases[] = {
        {"1", 1, 1.0f, true},
        {"7", 7, 7.0f, true},
        {"0", 0, 0.0f, false},
        {"-1", -1, -1.0f, false},
        {"true", 0, 0.0f, false},
        {"", 0, 0.0f, false},
        {"12abc", 12, 12.0f, true},
        {" 7", 7, 7.0f, true},
        {"abc", 0, 0.0f, false},
        {"1.5", 1, 1.5f, true},
        {"2e3", 2, 2000.0f, true},
        {"1,5", 1, 1.0f, true},
        {"0.9", 0, 0.9f, false},
        {"99999999999999999999", INT_MAX, 1e20f, true},
        {"-99999999999999999999", INT_MIN, -1e20f, false},
    };
    for (const Case &c : cases)
    {
        const std::string text = std::string("<K>") + c.Value + "<#K>";
        EXPECT_EQ(ExtractBetweenAsInt(text, "<K>", "<#K>"), c.Int) << c.Value;
        EXPECT_FLOAT_EQ(ExtractBetweenAsFloat(text, "<K>", "<#K>"), c.Float) << c.Value;
        EXPECT_EQ(ExtractBetweenAsBool(text, "<K>", "<#K>"), c.Bool) << c.Value;
    }
}

TEST(KaCTagText, ReadTagFromFileJoinsTheLines)
{
    TempDir dir;
    const std::string longValue(5000, 'v');
    // The third value is 5000 characters long, and it must come back whole.
    dir.Write("plain.cfg", "<A>1<#A>\n<B>2.5<#B>\n<C>" + longValue + "<#C>");
    dir.Write("crlf.cfg", "<A>1<#A>\r\n<B>2.5<#B>\r\n");
    // A value split over two lines is found with the line feed removed.
    dir.Write("split.cfg", "<S>first\nsecond<#S>\n");

    EXPECT_EQ(ReadTagFromFileAsInt("plain.cfg", "<A>", "<#A>"), 1);
    EXPECT_FLOAT_EQ(ReadTagFromFileAsFloat("plain.cfg", "<B>", "<#B>"), 2.5f);
    EXPECT_TRUE(ReadTagFromFileAsBool("plain.cfg", "<A>", "<#A>"));
    EXPECT_EQ(ReadTagFromFile("plain.cfg", "<C>", "<#C>"), longValue);
    // Lines are joined with both the line feed and the carriage return dropped, so a search from
    // <A> to <#B> spans the join as "1<#A><B>2.5".
    EXPECT_EQ(ReadTagFromFile("crlf.cfg", "<A>", "<#B>"), "1<#A><B>2.5");
    EXPECT_EQ(ReadTagFromFile("split.cfg", "<S>", "<#S>"), "firstsecond");
}

TEST(KaCTagText, ReadTagFromFileFailures)
{
    TempDir dir;
    dir.Write("file.cfg", "<A>1<#A>\n");
    try
    {
        ReadTagFromFile("missing.cfg", "<A>", "<#A>");
        ADD_FAILURE() << "no exception for a missing file";
    }
    catch (const KaCExpFileNotFound &e)
    {
        EXPECT_EQ(e.Text, "");
    }
    // A folder opens but cannot be read.
    dir.Write("folder/inside.cfg", "<A>1<#A>\n");
    EXPECT_THROW(ReadTagFromFile("folder", "<A>", "<#A>"), KaCExpFileReadError);
    // The file exists, so a tag it lacks still raises the not-found error, and so does a closing
    // tag that never appears.
    EXPECT_THROW(ReadTagFromFileAsInt("file.cfg", "<B>", "<#B>"), KaCExpStringNotFound);
    EXPECT_THROW(ReadTagFromFile("file.cfg", "<A>", "<#B>"), KaCExpStringNotFound);
}
}
