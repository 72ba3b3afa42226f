// The shape check of the Cg stand-in: which sources define their entry, and which
// parameter names a defined entry offers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kaccgsource.h"

namespace
{
// Text declaring the struct appin with members position and color. The first row puts it before a
// main that takes appin IN, so the expected names are IN, then IN.position and IN.color in
// declaration order, then the uniform ModelViewProj.
const char *const Structs = "struct appin { float4 position : POSITION; float4 color : COLOR0; };\n";

// One row of the shape check: a label for failure messages, the source text, the entry name asked
// for, whether Scan should report that entry as defined, and the parameter names expected
// afterwards, in order.
struct ScanCase
{
    const char *Label;
    std::string Text;
    const char *Entry;
    bool Defined;
    std::vector<std::string> Parameters;
};
}

// Each row is scanned by a fresh KaCCgSource, so the expected names of one row never depend on an
// earlier scan. A row expecting false also expects an empty name list.
TEST(KaCCgSource, DefinesItsEntryOnlyWithAWellFormedDefinition)
{
    const ScanCase Cases[] = {
        {"struct parameter and uniform", std::string(Structs) +
                                             "float4 main(appin IN, uniform float4x4 ModelViewProj) : POSITION\n"
                                             "{ return mul(ModelViewProj, IN.position); }\n",
         "main", true, {"IN", "IN.position", "IN.color", "ModelViewProj"}},
        {"no parameter", "float4 main(void) : COLOR { return float4(1, 0, 0, 1); }", "main", true, {}},
        {"other entry name", "float4 vmain(float4 p : POSITION) { return p; }", "vmain", true, {"p"}},
        {"entry named elsewhere", "float4 vmain(float4 p : POSITION) { return p; }", "main", false, {}},
        {"entry only in a comment", "// float4 main(float4 p) { return p; }\nfloat4 f(float4 p) { return p; }",
         "main", false, {}},
        {"entry called, not defined", "float4 f(float4 p) { return main(p); }", "main", false, {}},
        {"declaration without body", "float4 main(float4 p);", "main", false, {}},
        {"body never closed", "float4 main(float4 p) { return p;", "main", false, {}},
        {"brackets crossed", "float4 main(float4 p) { return (p; }", "main", false, {}},
        {"block comment hides a brace", "float4 main(float4 p) /* { */ { return p; }", "main", true, {"p"}},
        {"unknown struct type keeps the name only", "float4 main(vertin IN) { return IN.p; }", "main", true,
         {"IN"}},
        {"array parameter", "float4 main(float4 v[2] : TEXCOORD0) { return v[0]; }", "main", true, {"v"}},
        {"empty text", "", "main", false, {}},
    };
    // The rows mark what counts as a definition. The entry must be named in code, not in a comment
    // or a call. It needs a body whose braces and parentheses close in order. A brace inside a
    // block comment does not count.
    for (const ScanCase &Case : Cases)
    {
        KaCCgSource Source;
        EXPECT_EQ(Source.Scan(Case.Text, Case.Entry), Case.Defined) << Case.Label;
        // Names are compared even when Scan returns false, so a rejected text must leave the list
        // empty rather than partly filled.
        EXPECT_EQ(Source.GetParameterNames(), Case.Parameters) << Case.Label;
    }
}

// A failed scan must clear the names an earlier successful scan produced, not keep them.
TEST(KaCCgSource, AScanForgetsTheNamesOfTheLastOne)
{
    KaCCgSource Source;
    ASSERT_TRUE(Source.Scan("float4 main(float4 p) { return p; }", "main"));
    // The body is never closed, so Scan fails after the first scan had produced the name p.
    EXPECT_FALSE(Source.Scan("float4 main(float4 p) {", "main"));
    EXPECT_TRUE(Source.GetParameterNames().empty());
}
