// The GLSL program: its `.glsl` key file read through a data pack, its two sources read
// whole, compiled and linked on Mesa, uniforms and attributes applied and seen in drawn
// pixels, and the failures (missing files, bad sources, unknown names) as the log shows.
#define GL_GLEXT_PROTOTYPES
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "object/object3d/kacglcontext.h"
#include "object/resource/kacglshader.h"
#include "object/resource/kacshaderdraw.h"
#include "support/datapackfixture.h"

namespace
{
// Files are written under this folder, but the pack entry for kind 107 names it as "../" plus this
// folder, so the vertex and fragment paths read back from a loaded program carry that prefix.
const char *const ShaderFolder = "Data/Test/Shader/";

// Colour comes from the uniforms unless Mode is 1, which takes the Tint attribute.
const char *const FlatVertex = "uniform vec4 Color;\n"
                               "uniform float Scale;\n"
                               "uniform int Mode;\n"
                               "attribute vec3 Tint;\n"
                               "varying vec4 Shade;\n"
                               "void main()\n"
                               "{\n"
                               "    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;\n"
                               "    Shade = Mode == 1 ? vec4(Tint, 1.0) : Color * Scale;\n"
                               "}\n";
// The fragment stage passes Shade straight through, so the drawn pixel shows exactly the colour
// the vertex stage chose: Color (1, 1, 0, 1) times Scale 0.5 comes out as about (128, 128, 0).
const char *const FlatFragment = "varying vec4 Shade;\n"
                                 "void main()\n"
                                 "{\n"
                                 "    gl_FragColor = Shade;\n"
                                 "}\n";
// This pair uses no uniform or attribute and paints solid blue, so a blue pixel proves the program
// is bound rather than the fixed-function colour handed to DrawQuad.
const char *const PlainVertex = "void main() { gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex; }\n";
const char *const PlainFragment = "void main() { gl_FragColor = vec4(0.0, 0.0, 1.0, 1.0); }\n";

// One key entry in the form <Key>Value<#Key> plus a newline; Line("Object type", "107") gives
// "<Object type>107<#Object type>" followed by a newline.
std::string Line(const std::string &Key, const std::string &Value)
{
    return "<" + Key + ">" + Value + "<#" + Key + ">\n";
}

// With a name the entry takes three lines (type, name, value); without one it is the type line
// alone, which is how the tests build the one-line entries of type 2 and of the unknown type 7.
std::string Uniform(int Type, const std::string &Name = "", const std::string &Value = "")
{
    std::string Text = Line("Variable Type", std::to_string(Type));
    if (!Name.empty())
        Text += Line("Variable Name", Name) + Line("Value", Value);
    return Text;
}

// Attributes carry no value line: two lines with a name, one without.
std::string Attribute(int Type, const std::string &Name = "")
{
    return Line("Variable Type", std::to_string(Type)) + (Name.empty() ? "" : Line("Variable Name", Name));
}

// A key file; the counts are given apart so that a test can make them lie.
std::string KeyFile(const std::string &Vertex, const std::string &Fragment, int UniformCount,
                    const std::string &Uniforms, int AttributeCount, const std::string &Attributes)
{
    // The keys go in this fixed order, since the loader raises on a vertex key after the fragment
    // key; the name written here is not what GetName reports, which is cut from the file name
    // instead.
    return Line("Object name", "FromFile") + Line("Object type", "107") + Line("Vertex File", Vertex) +
           Line("Fragment File", Fragment) + Line("Number Uniform variable", std::to_string(UniformCount)) +
           Uniforms + Line("Number Attribute variable", std::to_string(AttributeCount)) + Attributes;
}

// No uniforms and no attributes, so Enable has nothing to set and nothing to log.
std::string PlainKeyFile()
{
    return KeyFile("plain.vert", "plain.frag", 0, "", 0, "");
}

// Each test gets a fresh data pack with one kind-107 entry pointing at the shader folder, the
// shared Mesa context and the four source files.
class KaCGLShaderTest : public DataPackFixture
{
protected:
    void SetUp() override
    {
        DataPackFixture::SetUp();
        // Every later step calls GL, so the test stops here when no context could be made.
        ASSERT_TRUE(SharedGLContext());
        ResetGLState();
        // The pack must be on disk before InitPaths reads it, or kind 107 would have no folder to
        // search.
        WriteOnePack("Test", {Entry(107, std::string("../") + ShaderFolder, "glsl")});
        ASSERT_TRUE(InitPaths());
        WriteShader("flat.vert", FlatVertex);
        WriteShader("flat.frag", FlatFragment);
        WriteShader("plain.vert", PlainVertex);
        WriteShader("plain.frag", PlainFragment);
    }

    // The context is shared across tests, so the program is unbound and pending errors are
    // drained; otherwise the next test would draw through this program or see its errors in
    // glGetError.
    void TearDown() override
    {
        glUseProgram(0);
        ClearGLErrors();
        DataPackFixture::TearDown();
    }

    void WriteShader(const std::string &Name, const std::string &Text) const
    {
        Write(ShaderFolder + Name, Text);
    }

    // Matches text anywhere in the log, for messages such as the compiler's that are only part of
    // a line.
    bool LogContains(const std::string &Text) const { return Log().find(Text) != std::string::npos; }
};
}

// A default program has id -1 and no GL objects or source until a file is loaded.
TEST_F(KaCGLShaderTest, TheDefaultProgramIsAnEmptyResourceOfKind107)
{
    KaCGLShader Shader;
    EXPECT_EQ(Shader.GetName(), "KaCGLShader");
    EXPECT_EQ(Shader.GetType(), Kalvadan::KAOBJECT_RESSOURCE_GL_SHADER);
    EXPECT_EQ(Shader.GetId(), -1);
    EXPECT_EQ(Shader.GetProgram(), 0u);
    EXPECT_EQ(Shader.GetVertexShader(), 0u);
    EXPECT_EQ(Shader.GetFragmentShader(), 0u);
    EXPECT_EQ(Shader.GetVertexSource(), nullptr);
}

// The extension goes on a name without a dot only; the name is cut at the first dot.
TEST_F(KaCGLShaderTest, TheFileNameGivesTheFileReadAndTheProgramName)
{
    Write(std::string(ShaderFolder) + "toon.glsl", PlainKeyFile());
    Write(std::string(ShaderFolder) + "a.b", PlainKeyFile());
    struct Case
    {
        const char *Given;
        const char *Name;
    };
    // "toon" gains ".glsl"; "toon.glsl" is read as given; "a.b" is read as the file a.b, its name
    // cut at the dot to "a".
    for (const Case &Each : {Case{"toon", "toon"}, Case{"toon.glsl", "toon"}, Case{"a.b", "a"}})
    {
        KaCGLShader Shader;
        EXPECT_TRUE(Shader.LoadFile(Each.Given)) << Each.Given;
        EXPECT_EQ(Shader.GetName(), Each.Name) << Each.Given;
        EXPECT_EQ(Shader.GetVertexFile(), std::string("../") + ShaderFolder + "plain.vert") << Each.Given;
        EXPECT_EQ(Shader.GetFragmentFile(), std::string("../") + ShaderFolder + "plain.frag") << Each.Given;
        EXPECT_NE(Shader.GetProgram(), 0u) << Each.Given;
    }
    // "a" alone means "a.glsl", which is not there.
    KaCGLShader Missing;
    // A missing key file raises rather than returning false.
    EXPECT_THROW(Missing.LoadFile("a"), KaCExpFileNotFound);
}

TEST_F(KaCGLShaderTest, TheFileNamedAtConstructionIsLoaded)
{
    Write(std::string(ShaderFolder) + "toon.glsl", PlainKeyFile());
    KaCGLShader Shader("toon");
    EXPECT_EQ(Shader.GetName(), "toon");
    EXPECT_NE(Shader.GetProgram(), 0u);
}

TEST_F(KaCGLShaderTest, RecordsKeepTheFileOrderTypesNamesAndValues)
{
    // Three uniforms, the last with no name; values are parsed by type, so type 0 fills
    // FloatValues and type 4 fills IntValues, never both.
    Write(std::string(ShaderFolder) + "flat.glsl",
          KeyFile("flat.vert", "flat.frag", 3, Uniform(0, "Scale", "0.5") + Uniform(4, "Mode", "1") + Uniform(2), 2,
                  Attribute(3, "Tint") + Attribute(1, "Other")));
    KaCGLShader Shader;
    ASSERT_TRUE(Shader.LoadFile("flat"));
    ASSERT_EQ(Shader.GetUniforms().size(), 3u);
    EXPECT_EQ(Shader.GetUniforms()[0].Type, 0);
    EXPECT_EQ(Shader.GetUniforms()[0].Name, "Scale");
    EXPECT_EQ(Shader.GetUniforms()[0].FloatValues, std::vector<float>{0.5f});
    EXPECT_TRUE(Shader.GetUniforms()[0].IntValues.empty());
    EXPECT_EQ(Shader.GetUniforms()[1].Name, "Mode");
    EXPECT_EQ(Shader.GetUniforms()[1].IntValues, std::vector<int>{1});
    EXPECT_EQ(Shader.GetUniforms()[2].Type, 2);
    EXPECT_EQ(Shader.GetUniforms()[2].Name, "");
    ASSERT_EQ(Shader.GetAttributes().size(), 2u);
    EXPECT_EQ(Shader.GetAttributes()[0].Type, 3);
    EXPECT_EQ(Shader.GetAttributes()[0].Name, "Tint");
    EXPECT_EQ(Shader.GetAttributes()[1].Name, "Other");
    EXPECT_NE(Shader.GetProgram(), 0u);
    // CheckGLError returns false while no GL error is pending.
    EXPECT_FALSE(Shader.CheckGLError("test", 1));
}

// Type 2 takes one line, as does the unknown type 7, which is logged; the attribute
// type 5 is logged and kept with an empty name.
TEST_F(KaCGLShaderTest, EntriesWithoutNameTakeExactlyOneLine)
{
    // The unknown uniform type 7 and attribute type 5 must each consume only their type line, or
    // the entries after them would be read out of step.
    Write(std::string(ShaderFolder) + "odd.glsl",
          KeyFile("flat.vert", "flat.frag", 3, Uniform(2) + Uniform(7) + Uniform(4, "Mode", "0"), 2,
                  Attribute(5) + Attribute(3, "Tint")));
    KaCGLShader Shader;
    ASSERT_TRUE(Shader.LoadFile("odd"));
    ASSERT_EQ(Shader.GetUniforms().size(), 3u);
    EXPECT_EQ(Shader.GetUniforms()[1].Type, 7);
    EXPECT_EQ(Shader.GetUniforms()[1].Name, "");
    EXPECT_EQ(Shader.GetUniforms()[2].Name, "Mode");
    ASSERT_EQ(Shader.GetAttributes().size(), 2u);
    EXPECT_EQ(Shader.GetAttributes()[0].Type, 5);
    EXPECT_EQ(Shader.GetAttributes()[0].Name, "");
    EXPECT_EQ(Shader.GetAttributes()[1].Name, "Tint");
    EXPECT_TRUE(LogHas("SHADER ERROR UNKNOW TYPE FOR UNIFORM VALUE:7"));
    EXPECT_TRUE(LogContains("SHADER ERROR UNKNOW TYPE FOR ATTRIBUTE VALUE:5"));
}

// A count beyond the file's entries ends at the file's end, not in empty records.
TEST_F(KaCGLShaderTest, ACountLargerThanTheFileStopsAtItsEnd)
{
    // The uniform count claims a billion entries over a single one; the loader stops at the file's
    // end with one record, and with no attribute count key read the attribute list stays empty.
    Write(std::string(ShaderFolder) + "long.glsl",
          Line("Object name", "x") + Line("Object type", "107") + Line("Vertex File", "plain.vert") +
              Line("Fragment File", "plain.frag") + Line("Number Uniform variable", "1000000000") +
              Uniform(4, "Mode", "1"));
    KaCGLShader Shader;
    EXPECT_TRUE(Shader.LoadFile("long"));
    EXPECT_EQ(Shader.GetUniforms().size(), 1u);
    EXPECT_TRUE(Shader.GetAttributes().empty());
}

TEST_F(KaCGLShaderTest, AKeyOutOfOrderOrAMissingFileRaises)
{
    // Fragment before vertex is rejected with some exception; an absent file gives
    // KaCExpFileNotFound in particular.
    Write(std::string(ShaderFolder) + "swapped.glsl",
          Line("Object name", "x") + Line("Object type", "107") + Line("Fragment File", "plain.frag") +
              Line("Vertex File", "plain.vert"));
    KaCGLShader Shader;
    EXPECT_ANY_THROW(Shader.LoadFile("swapped"));
    EXPECT_THROW(Shader.LoadFile("nowhere"), KaCExpFileNotFound);
}

TEST_F(KaCGLShaderTest, UniformsFromTheFileAndTheSettersShowInTheDrawnPixel)
{
    // Scale 0.5 comes from the file, and Mode 0 takes the colour from the uniforms.
    Write(std::string(ShaderFolder) + "flat.glsl",
          KeyFile("flat.vert", "flat.frag", 2, Uniform(0, "Scale", "0.5") + Uniform(4, "Mode", "0"), 0, ""));
    KaCGLShader Shader;
    ASSERT_TRUE(Shader.LoadFile("flat"));
    ASSERT_NE(Shader.GetProgram(), 0u);
    Shader.Enable();
    EXPECT_EQ(CurrentProgram(), static_cast<GLint>(Shader.GetProgram()));
    // glUniform acts on the program in use, so the setter works only after Enable has bound this
    // program.
    EXPECT_TRUE(Shader.SetUniform4f("Color", 1.0f, 1.0f, 0.0f, 1.0f));
    // The float uniform of the file halves the colour.
    Pixel Drawn = DrawQuad();
    // Colour 1 times Scale 0.5 gives 0.5, which is 128 of 255 in red and green and 0 in blue.
    EXPECT_TRUE(Near(Drawn, 128, 128, 0)) << Drawn;

    // Scale 1 leaves the colour as set: full yellow.
    EXPECT_TRUE(Shader.SetUniform1f("Scale", 1.0f));
    Drawn = DrawQuad();
    EXPECT_TRUE(Near(Drawn, 255, 255, 0)) << Drawn;

    float Read[4] = {-1, -1, -1, -1};
    Shader.GetUniformfv("Color", Read);
    EXPECT_FLOAT_EQ(Read[0], 1.0f);
    EXPECT_FLOAT_EQ(Read[2], 0.0f);
    int Mode = -1;
    Shader.GetUniformiv("Mode", &Mode);
    EXPECT_EQ(Mode, 0);

    // After Disable the fixed-function colour passed to DrawQuad, green here, reaches the pixel.
    Shader.Disable();
    EXPECT_EQ(CurrentProgram(), 0);
    Drawn = DrawQuad(0.0f, 1.0f, 0.0f);
    EXPECT_TRUE(Near(Drawn, 0, 255, 0)) << Drawn;
    EXPECT_FALSE(Shader.CheckGLError("test", 1));
}

// Type 3 reads the second value pointer; its three floats are the attribute's value for
// the whole draw.
TEST_F(KaCGLShaderTest, AttributeValuesComeFromTheirPointerAtEnable)
{
    Write(std::string(ShaderFolder) + "tinted.glsl",
          KeyFile("flat.vert", "flat.frag", 1, Uniform(4, "Mode", "1"), 1, Attribute(3, "Tint")));
    KaCGLShader Shader;
    ASSERT_TRUE(Shader.LoadFile("tinted"));
    float Magenta[3] = {1.0f, 0.0f, 1.0f};
    float Green[3] = {0.0f, 1.0f, 0.0f};
    // Only the slot of index 1 is green; a type-3 attribute reads the second pointer, so any
    // magenta in the pixel would mean the wrong slot was read.
    Shader.SetAttributeValue(0, Magenta);
    Shader.SetAttributeValue(1, Green);
    Shader.SetAttributeValue(2, Magenta);
    Shader.SetAttributeValue(3, Magenta);
    // Mode 1 from the file makes the vertex stage take Tint, so the pixel is the green read
    // through the pointer.
    Shader.Enable();
    Pixel Drawn = DrawQuad();
    EXPECT_TRUE(Near(Drawn, 0, 255, 0)) << Drawn;

    // The pointer is read at each Enable, not copied when the file was read.
    Green[2] = 1.0f;
    // The changed blue component shows at the next Enable, turning the pixel cyan.
    Shader.Enable();
    Drawn = DrawQuad();
    EXPECT_TRUE(Near(Drawn, 0, 255, 255)) << Drawn;
    EXPECT_FALSE(Shader.CheckGLError("test", 1));
}

TEST_F(KaCGLShaderTest, EnableWithEmptyListsOnlySwitchesTexturingOffAndUsesTheProgram)
{
    Write(std::string(ShaderFolder) + "plain.glsl", PlainKeyFile());
    KaCGLShader Shader;
    ASSERT_TRUE(Shader.LoadFile("plain"));
    const std::string Before = Log();
    // Texturing is switched on first so that Enable's switching it off can be seen.
    glEnable(GL_TEXTURE_2D);
    Shader.Enable();
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(CurrentProgram(), static_cast<GLint>(Shader.GetProgram()));
    // The quad is asked for in red but the bound program paints it blue; the log stays unchanged
    // because no entry needed setting.
    const Pixel Drawn = DrawQuad(1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(Near(Drawn, 0, 0, 255)) << Drawn;
    EXPECT_EQ(Log(), Before);
}

// Enable runs on every draw: an entry it cannot set is logged once per program, list and
// type, however often it runs; a second load reads the lists afresh and logs them anew.
TEST_F(KaCGLShaderTest, EnableLogsEachTypeItCannotSetOncePerProgram)
{
    // Lines is the number of error lines one program should log across all its Enables: one per
    // distinct type it cannot set in each list.
    struct Case
    {
        const char *Label;
        int UniformCount;
        std::string Uniforms;
        int AttributeCount;
        std::string Attributes;
        int Lines;
    };
    // "types repeated" has uniform types 2, 7, 2 and attributes 6, 6, giving 2 plus 1, which is 3
    // lines; "one type in both lists" gives 2 because each list logs its own.
    const Case Cases[] = {
        {"one of each", 1, Uniform(2), 1, Attribute(6), 2},
        {"types repeated", 3, Uniform(2) + Uniform(7) + Uniform(2), 2, Attribute(6) + Attribute(6), 3},
        {"one type in both lists", 1, Uniform(5), 1, Attribute(5), 2},
        {"all settable", 1, Uniform(4, "Mode", "0"), 1, Attribute(3, "Tint"), 0},
    };
    // Thirty Enables per program show that repetition adds no lines after the first.
    const int Enables = 30;
    for (const Case &Each : Cases)
    {
        Write(std::string(ShaderFolder) + "odd.glsl",
              KeyFile("flat.vert", "flat.frag", Each.UniformCount, Each.Uniforms, Each.AttributeCount, Each.Attributes));
        KaCGLShader First;
        KaCGLShader Second;
        ASSERT_TRUE(First.LoadFile("odd")) << Each.Label;
        ASSERT_TRUE(Second.LoadFile("odd")) << Each.Label;
        // Counts occurrences of "error" followed by a newline in the text the log gained while Run
        // ran.
        const auto ErrorLinesOf = [&](const auto &Run) {
            const std::string Before = Log();
            Run();
            const std::string Added = Log().substr(Before.size());
            int Count = 0;
            for (size_t At = Added.find("error\n"); At != std::string::npos; At = Added.find("error\n", At + 1))
                ++Count;
            return Count;
        };
        const auto EnableBoth = [&] {
            for (int Enable = 0; Enable < Enables; ++Enable)
            {
                First.Enable();
                Second.Enable();
            }
        };
        // Two programs from the same file each log their own lines, hence twice the count.
        EXPECT_EQ(ErrorLinesOf(EnableBoth), 2 * Each.Lines) << Each.Label;
        // Reloading First alone lets it log again, while Second has already logged, so only one
        // program's lines appear.
        ASSERT_TRUE(First.LoadFile("odd")) << Each.Label;
        EXPECT_EQ(ErrorLinesOf(EnableBoth), Each.Lines) << Each.Label << " after a second load";
    }
}

TEST_F(KaCGLShaderTest, UnknownUniformNamesAreLoggedAndSetNothing)
{
    Write(std::string(ShaderFolder) + "plain.glsl", PlainKeyFile());
    KaCGLShader Shader;
    ASSERT_TRUE(Shader.LoadFile("plain"));
    Shader.Enable();
    // The unknown name is caught before any GL call, so it is logged, returns false and leaves no
    // GL error.
    EXPECT_FALSE(Shader.SetUniform3f("Missing", 1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(LogHas("Error: can't find uniform variable \"Missing\""));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(Shader.GetUniformLocation("Missing"), -1);

    // The getter asks the GL all the same: the values stay, the GL records an error.
    float Values[2] = {7.0f, 8.0f};
    // Location -1 is passed to the GL anyway, which leaves the values untouched and records
    // invalid operation.
    Shader.GetUniformfv("Missing", Values);
    EXPECT_FLOAT_EQ(Values[0], 7.0f);
    EXPECT_FLOAT_EQ(Values[1], 8.0f);
    // The check logs the file and line it was given with the GL's message and clears the error, so
    // the next check finds none.
    EXPECT_TRUE(Shader.CheckGLError("here", 7));
    EXPECT_TRUE(LogHas("glError in file here @ line 7: invalid operation"));
    EXPECT_FALSE(Shader.CheckGLError("here", 8));
}

// Sizes are the files' own; a Windows line end reads as a text-mode read gives it.
TEST_F(KaCGLShaderTest, SourcesAreReadWholeIntoTheirOwnBuffers)
{
    // A source plus "//", the filler and a newline gains three bytes besides the filler, so a
    // filler of 10000 minus the size minus 3 makes exactly 10000 bytes.
    std::string LongVertex = PlainVertex;
    LongVertex += "//" + std::string(10000 - LongVertex.size() - 3, 'x') + "\n";
    std::string ShortFragment = PlainFragment;
    ShortFragment += "//" + std::string(200 - ShortFragment.size() - 3, 'y') + "\n";
    ASSERT_EQ(LongVertex.size(), 10000u);
    ASSERT_EQ(ShortFragment.size(), 200u);
    WriteShader("long.vert", LongVertex);
    WriteShader("short.frag", ShortFragment);
    // CRLF line ends are expected back as plain newlines in the stored source.
    WriteShader("dos.frag", "void main()\r\n{\r\n    gl_FragColor = vec4(1.0);\r\n}\r\n");
    Write(std::string(ShaderFolder) + "sizes.glsl", KeyFile("long.vert", "short.frag", 0, "", 0, ""));
    Write(std::string(ShaderFolder) + "dos.glsl", KeyFile("plain.vert", "dos.frag", 0, "", 0, ""));

    KaCGLShader Sizes;
    ASSERT_TRUE(Sizes.LoadFile("sizes"));
    EXPECT_EQ(std::string(Sizes.GetVertexSource()), LongVertex);
    EXPECT_EQ(std::string(Sizes.GetFragmentSource()), ShortFragment);
    EXPECT_NE(Sizes.GetProgram(), 0u);

    KaCGLShader Dos;
    ASSERT_TRUE(Dos.LoadFile("dos"));
    EXPECT_EQ(std::string(Dos.GetFragmentSource()), "void main()\n{\n    gl_FragColor = vec4(1.0);\n}\n");
    EXPECT_NE(Dos.GetProgram(), 0u);
}

TEST_F(KaCGLShaderTest, AMissingSourceFileEndsTheLoadWithItsLine)
{
    struct Case
    {
        const char *Vertex;
        const char *Fragment;
        const char *Line;
    };
    // An empty vertex name fails like an absent file; each line joins its message straight to the
    // key file's name.
    const Case Cases[] = {
        {"absent.vert", "plain.frag", "Cannot determine size of the vertex shadermissing.glsl"},
        {"plain.vert", "absent.frag", "Cannot determine size of the fragment shadermissing.glsl"},
        {"", "plain.frag", "Cannot determine size of the vertex shadermissing.glsl"},
    };
    for (const Case &Each : Cases)
    {
        Write(std::string(ShaderFolder) + "missing.glsl", KeyFile(Each.Vertex, Each.Fragment, 0, "", 0, ""));
        KaCGLShader Shader;
        // The load returns false with no program, yet the name is already taken from the file.
        EXPECT_FALSE(Shader.LoadFile("missing")) << Each.Line;
        EXPECT_TRUE(LogHas(Each.Line)) << Log();
        EXPECT_EQ(Shader.GetProgram(), 0u) << Each.Line;
        EXPECT_EQ(Shader.GetName(), "missing");
    }
}

// The compiler's message reaches the log; the load still succeeds and the program
// stays 0, so enabling it draws with the fixed-function pipeline.
TEST_F(KaCGLShaderTest, ASourceThatDoesNotCompileLeavesNoProgramAndTheRunGoesOn)
{
    // The missing expression fails to compile.
    WriteShader("broken.vert", "void main()\n{\n    gl_Position = ;\n}\n");
    Write(std::string(ShaderFolder) + "broken.glsl", KeyFile("broken.vert", "plain.frag", 0, "", 0, ""));
    KaCGLShader Shader;
    // The load still reports true; the vertex shader object is kept while the program stays 0.
    EXPECT_TRUE(Shader.LoadFile("broken"));
    EXPECT_EQ(Shader.GetProgram(), 0u);
    EXPECT_NE(Shader.GetVertexShader(), 0u);
    EXPECT_TRUE(LogContains("error")) << Log();
    EXPECT_TRUE(LogContains("syntax error")) << Log();
    Shader.Enable();
    EXPECT_EQ(CurrentProgram(), 0);
    // With program 0 Enable binds nothing, so the fixed-function red shows.
    const Pixel Drawn = DrawQuad(1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(Near(Drawn, 255, 0, 0)) << Drawn;
}

TEST_F(KaCGLShaderTest, ALinkFailureKeepsTheUnlinkedProgram)
{
    KaCGLShader Shader;
    // The vertex source compiles but has no main, so linking fails; the unlinked program object is
    // kept and the log gets the linker's message.
    EXPECT_FALSE(Shader.CompileAndLink("void helper() {}\n", PlainFragment));
    EXPECT_NE(Shader.GetProgram(), 0u);
    EXPECT_FALSE(Log().empty());
    // A good pair on the same object links and returns true.
    EXPECT_TRUE(Shader.CompileAndLink(PlainVertex, PlainFragment));
}

// A second load reads the file afresh: the records are not doubled and the earlier GL
// objects are gone.
TEST_F(KaCGLShaderTest, ASecondLoadReplacesTheRecordsAndTheObjects)
{
    Write(std::string(ShaderFolder) + "flat.glsl",
          KeyFile("flat.vert", "flat.frag", 1, Uniform(4, "Mode", "0"), 1, Attribute(3, "Tint")));
    KaCGLShader Shader;
    ASSERT_TRUE(Shader.LoadFile("flat"));
    const GLhandleARB First = Shader.GetProgram();
    // Loading the same file again must not append to the uniform and attribute lists.
    ASSERT_TRUE(Shader.LoadFile("flat"));
    EXPECT_EQ(Shader.GetUniforms().size(), 1u);
    EXPECT_EQ(Shader.GetAttributes().size(), 1u);
    EXPECT_NE(Shader.GetProgram(), 0u);
    // The GL may reuse the first program's name once it is deleted, so deletion is checked only
    // when the names differ.
    if (Shader.GetProgram() != First)
    {
        EXPECT_FALSE(glIsProgram(First));
    }
    EXPECT_FALSE(Shader.CheckGLError("test", 1));

    // A key file that no longer reads leaves the loaded program as it was.
    const GLhandleARB Second = Shader.GetProgram();
    // A key file with no Vertex File key raises; the program, its records and its name stay as the
    // last good load left them.
    Write(std::string(ShaderFolder) + "flat.glsl",
          Line("Object name", "x") + Line("Object type", "107") + Line("Fragment File", "flat.frag"));
    EXPECT_ANY_THROW(Shader.LoadFile("flat"));
    EXPECT_EQ(Shader.GetProgram(), Second);
    EXPECT_TRUE(glIsProgram(Second));
    EXPECT_EQ(Shader.GetUniforms().size(), 1u);
    EXPECT_EQ(Shader.GetAttributes().size(), 1u);
    EXPECT_EQ(Shader.GetName(), "flat");
}
