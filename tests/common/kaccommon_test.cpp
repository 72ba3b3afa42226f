/*
 * Checks the file-name helpers, which split a name at its first dot, and the two-way table between
 * OpenGL enum names and their values.
 */
#include <gtest/gtest.h>

#include "common/kaccommon.h"

TEST(KaCCommon, FileNameCutsAtTheFirstDot)
{
    struct Case
    {
        std::string Name, Extension, WithoutExtension;
    };
    // A name with no dot, or starting with one, gives "BADEXTENSION"; "ship." gives an empty
    // extension; "a.b.c" keeps "b.c" whole as its extension.
    const Case cases[] = {
        {"ship.ent", "ent", "ship"},   {"ship.ENT", "ENT", "ship"},    {"a.b.c", "b.c", "a"},
        {".ent", "BADEXTENSION", ""},  {"ship", "BADEXTENSION", "ship"}, {"ship.", "", "ship"},
        {"ship.lod.3ds", "lod.3ds", "ship"}, {"", "BADEXTENSION", ""},
    };
    for (const Case &c : cases)
    {
        EXPECT_EQ(GetFileExtension(c.Name), c.Extension) << c.Name;
        EXPECT_EQ(GetFileNameWithoutExtension(c.Name), c.WithoutExtension) << c.Name;
        std::string inPlace = c.Name;
        CutAtFirstDot(inPlace);
        EXPECT_EQ(inPlace, c.WithoutExtension) << c.Name;
    }
}

TEST(KaCCommon, GLEnumNamesRoundTrip)
{
    struct Case
    {
        const char *Name;
        int Value;
    };
    // The values are the standard OpenGL constants; each must map back to the same name, so the
    // table holds one name per value.
    const Case cases[] = {
        {"GL_ZERO", 0},         {"GL_ONE", 1},           {"GL_SRC_ALPHA", 0x0302},
        {"GL_ONE_MINUS_SRC_ALPHA", 0x0303}, {"GL_SRC_ALPHA_SATURATE", 0x0308},
        {"GL_CONSTANT_COLOR", 0x8001}, {"GL_ONE_MINUS_CONSTANT_ALPHA", 0x8004},
        {"GL_NEVER", 0x0200},   {"GL_GEQUAL", 0x0206},   {"GL_ALWAYS", 0x0207},
        {"GL_FUNC_ADD", 0x8006}, {"GL_MIN", 0x8007},     {"GL_MAX", 0x8008},
        {"GL_FUNC_SUBTRACT", 0x800A}, {"GL_FUNC_REVERSE_SUBTRACT", 0x800B},
    };
    for (const Case &c : cases)
    {
        EXPECT_EQ(GLEnumFromName(c.Name), c.Value) << c.Name;
        EXPECT_EQ(GLEnumToName(c.Value), c.Name) << c.Value;
    }
}

TEST(KaCCommon, GLEnumOutsideTheTable)
{
    // Names are matched by exact, case-sensitive text, so a trailing blank fails; GL_BLEND is a
    // real GL name the table lacks, and its value 0x0BE2 likewise answers "Unknown".
    const char *const names[] = {"gl_one", "GL_ONE ", "", "GL_BLEND"};
    for (const char *name : names)
        EXPECT_EQ(GLEnumFromName(name), -1) << name;
    const int values[] = {-1, 2, 0x0BE2, 0x8005};
    for (int value : values)
        EXPECT_EQ(GLEnumToName(value), "Unknown") << value;
}
