// The GLSL manager: its extension probe and start-up lines, loading on first use by
// name, the per-draw hand-over seen in drawn pixels on Mesa, the failures of a load as
// the log shows them, and the messages it answers when called.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/kacmessage.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerglshader.h"
#include "object/object3d/kacglcontext.h"
#include "object/resource/kacshaderdraw.h"
#include "support/datapackfixture.h"

namespace
{
// SetUp writes every shader source and key file into this folder; the pack entry of type 107 names
// it with a leading "../".
const char *const ShaderFolder = "Data/Test/Shader/";
// The extension string holding the four names the probe looks for, separated by spaces.
const char *const AllFour = "GL_ARB_shader_objects GL_ARB_fragment_shader GL_ARB_vertex_shader "
                            "GL_ARB_shading_language_100";

// Builds one key-file record; for example, Line("Vertex File", "plain.vert") gives "<Vertex
// File>plain.vert<#Vertex File>" and a newline.
std::string Line(const std::string &Key, const std::string &Value)
{
    return "<" + Key + ">" + Value + "<#" + Key + ">\n";
}

// Records follow a fixed order: name, type 107, vertex file, fragment file, uniform count,
// attribute count, then the attribute records; swapping two of them makes the load fail, as
// AKeyFileThatCannotBeReadRegistersNothing shows.
std::string KeyFile(const std::string &Vertex, const std::string &Fragment, const std::string &Attributes = "")
{
    // Any non-empty Attributes text counts as exactly one attribute, so this helper can describe
    // at most one.
    const int AttributeCount = Attributes.empty() ? 0 : 1;
    return Line("Object name", "x") + Line("Object type", "107") + Line("Vertex File", Vertex) +
           Line("Fragment File", Fragment) + Line("Number Uniform variable", "0") +
           Line("Number Attribute variable", std::to_string(AttributeCount)) + Attributes;
}

// A fragment shader that paints one constant colour; Colour must hold four comma-separated
// components.
std::string ColourFragment(const std::string &Colour)
{
    return "void main() { gl_FragColor = vec4(" + Colour + "); }\n";
}

const char *const PlainVertex = "void main() { gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex; }\n";
// Passes the Tint attribute to the fragment stage as Shade, with alpha fixed at 1.
const char *const TintVertex = "attribute vec3 Tint;\n"
                               "varying vec4 Shade;\n"
                               "void main()\n"
                               "{\n"
                               "    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;\n"
                               "    Shade = vec4(Tint, 1.0);\n"
                               "}\n";
const char *const ShadeFragment = "varying vec4 Shade;\nvoid main() { gl_FragColor = Shade; }\n";

class KaCManagerGlShaderTest : public DataPackFixture
{
protected:
    void SetUp() override
    {
        DataPackFixture::SetUp();
        ASSERT_TRUE(SharedGLContext());
        ResetGLState();
        // One pack entry of type 107 with the glsl extension makes key files in the shader folder
        // findable by name.
        WriteOnePack("Test", {Entry(107, std::string("../") + ShaderFolder, "glsl")});
        ASSERT_TRUE(InitPaths());
        WriteShader("plain.vert", PlainVertex);
        WriteShader("tint.vert", TintVertex);
        WriteShader("shade.frag", ShadeFragment);
        WriteShader("red.frag", ColourFragment("1.0, 0.0, 0.0, 1.0"));
        WriteShader("blue.frag", ColourFragment("0.0, 0.0, 1.0, 1.0"));
        WriteShader("red.glsl", KeyFile("plain.vert", "red.frag"));
        WriteShader("blue.glsl", KeyFile("plain.vert", "blue.frag"));
        // The tinted program declares one attribute of type 3 named Tint.
        WriteShader("tinted.glsl",
                    KeyFile("tint.vert", "shade.frag", Line("Variable Type", "3") + Line("Variable Name", "Tint")));
        // The table entry in place before the test is kept so that TearDown can put it back.
        Saved = ManagerTable[MANAGER_GLSHADER];
        Shaders.reset(new KaCManagerGlShader());
        ManagerTable[MANAGER_GLSHADER] = Shaders.get();
        Shaders->Init();
        // ConsoleLines drains the start-up lines, so each test reads only what its own calls
        // print.
        ConsoleLines();
    }

    void TearDown() override
    {
        // No program stays bound for the next test.
        Shaders->DisableProgram();
        ManagerTable[MANAGER_GLSHADER] = Saved;
        Shaders.reset();
        ClearGLErrors();
        DataPackFixture::TearDown();
    }

    void WriteShader(const std::string &Name, const std::string &Text) const
    {
        Write(ShaderFolder + Name, Text);
    }

    // Counts whole log lines that equal Wanted exactly, not lines that merely contain it.
    int CountLogLines(const std::string &Wanted) const
    {
        int Count = 0;
        for (const std::string &Each : LogLines())
            Count += Each == Wanted ? 1 : 0;
        return Count;
    }

    std::unique_ptr<KaCManagerGlShader> Shaders;

private:
    KaCManager *Saved = nullptr;
};

struct ProbeCase
{
    const char *Label;
    const char *Extensions;
    std::vector<std::string> Lines;
};
}

// ProbeExtensions is fed each string in turn on the same manager, and the summary line, and with
// it AllExtensionsSupported, appears only when all four names are present.
TEST_F(KaCManagerGlShaderTest, TheProbeWritesOneLinePerExtensionAndTheSummaryOnlyWithAllFour)
{
    const ProbeCase Cases[] = {
        {"all four", AllFour,
         {"KaCManagerGlShader::GL_ARB_shader_objects enable.", "KaCManagerGlShader::GL_ARB_fragment_shader enable.",
          "KaCManagerGlShader::GL_ARB_vertex_shader enable.",
          "KaCManagerGlShader::GL_ARB_shading_language_100 enable.",
          "KaCManagerGlShader::GLSH enable all extension loaded"}},
        {"no shading language",
         "GL_ARB_shader_objects GL_ARB_fragment_shader GL_ARB_vertex_shader GL_ARB_multitexture",
         {"KaCManagerGlShader::GL_ARB_shader_objects enable.", "KaCManagerGlShader::GL_ARB_fragment_shader enable.",
          "KaCManagerGlShader::GL_ARB_vertex_shader enable.",
          "KaCManagerGlShader::GL_ARB_shading_language_100 not supported."}},
        {"none", "GL_ARB_multitexture",
         {"KaCManagerGlShader::GL_ARB_shader_objects not supported.",
          "KaCManagerGlShader::GL_ARB_fragment_shader not supported.",
          "KaCManagerGlShader::GL_ARB_vertex_shader not supported.",
          "KaCManagerGlShader::GL_ARB_shading_language_100 not supported."}},
    };
    for (const ProbeCase &Case : Cases)
    {
        Shaders->ProbeExtensions(Case.Extensions);
        EXPECT_EQ(ConsoleLines(), Case.Lines) << Case.Label;
        // Five lines means the summary was printed, so the size stands in for "all four found".
        EXPECT_EQ(Shaders->AllExtensionsSupported(), Case.Lines.size() == 5) << Case.Label;
    }
}

TEST_F(KaCManagerGlShaderTest, InitOnMesaFindsAllFourAndSaysSo)
{
    // A second manager outside the fixture, so Init's full console output can be checked from the
    // start.
    KaCManagerGlShader Fresh;
    Fresh.Init();
    const std::vector<std::string> Expected = {
        "KaCManagerGlShader::GL_ARB_shader_objects enable.", "KaCManagerGlShader::GL_ARB_fragment_shader enable.",
        "KaCManagerGlShader::GL_ARB_vertex_shader enable.", "KaCManagerGlShader::GL_ARB_shading_language_100 enable.",
        "KaCManagerGlShader::GLSH enable all extension loaded", "KaCManagerGlShader::INIT SUCESS"};
    EXPECT_EQ(ConsoleLines(), Expected);
    EXPECT_TRUE(LogHas("KaCManagerGlShader::INIT SUCESS"));
    EXPECT_EQ(Fresh.GetPriority(), 2);
    EXPECT_FALSE(Fresh.HasGroup(GROUP_KERNEL));
    EXPECT_FALSE(Fresh.HasGroup(GROUP_MANAGER_GL_SHADER));
}

// A second CreateSingleton call does not throw: it prints one line to stdout and returns the
// existing pointer, and deleting that instance lets a third call build a new one.
TEST(KaCManagerGlShaderSingleton, ASecondCallSaysSoAndReturnsTheSameInstance)
{
    KaCManagerGlShader *First = KaCManagerGlShader::CreateSingleton();
    testing::internal::CaptureStdout();
    KaCManagerGlShader *Second = KaCManagerGlShader::CreateSingleton();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error singleton already created\n");
    EXPECT_EQ(First, Second);
    delete First;
    KaCManagerGlShader *Third = KaCManagerGlShader::CreateSingleton();
    EXPECT_NE(Third, nullptr);
    delete Third;
}

// An empty name returns -1 at once: no program is bound, nothing is registered and no load is
// logged.
TEST_F(KaCManagerGlShaderTest, AnEmptyNameEnablesNothing)
{
    EXPECT_EQ(Shaders->SetCurrentObject(""), -1);
    EXPECT_EQ(CurrentProgram(), 0);
    EXPECT_EQ(Shaders->GetNumberObject(), 0u);
    EXPECT_FALSE(LogHas("ADD SHADER:"));
}

// A material asks for its program on every draw. A name that failed is read, logged and
// recorded once; each way the manager is told to reset or reload makes it try again, and
// once the file is there that try loads it.
TEST_F(KaCManagerGlShaderTest, AMissingProgramIsTriedOnceUntilAResetOrReload)
{
    struct Case
    {
        const char *Label;
        int Message;
    };
    // The labels name what each message id is used for in this test.
    const Case Cases[] = {{"KERNEL_RESET", KERNEL_RESET},
                          {"KERNEL_RELOAD", KERNEL_RELOAD},
                          {"reset", 610001},
                          {"reload by name", 610002}};
    // Fifty calls per round make any repeated load show up in the counts.
    const int Draws = 50;
    // callstack.log as it stood after the first draw of a round.
    std::string Records;
    for (const Case &Each : Cases)
    {
        // Each round uses its own name, such as "late_610001", so the log counts and registry
        // entries of one round never mix with another's.
        const std::string Name = std::string("late_") + std::to_string(Each.Message);
        // Both the attempt line and the file-not-found line must appear exactly Times times for
        // this round's name.
        const auto Tried = [&](int Times) {
            EXPECT_EQ(CountLogLines("ADD SHADER:" + Name), Times) << Each.Label << "\n" << Log();
            EXPECT_EQ(CountLogLines("KaCManagerGlShader::KaCExpFileNotFound->"
                                    "KaCManagerObjectPath::GetObjectFilePath:: File not found :" +
                                    Name + ".glsl"),
                      Times)
                << Each.Label;
        };
        // All fifty calls fail; callstack.log is captured after the first, and its unchanged size
        // at the end shows the other forty-nine wrote nothing there.
        const auto DrawMissing = [&] {
            for (int Draw = 0; Draw < Draws; ++Draw)
            {
                EXPECT_EQ(Shaders->SetCurrentObject(Name), -1) << Each.Label;
                if (Draw == 0)
                    Records = Folder.Read("bin/callstack.log");
            }
            EXPECT_EQ(CurrentProgram(), 0) << Each.Label;
            EXPECT_EQ(Folder.Read("bin/callstack.log").size(), Records.size()) << Each.Label;
        };
        // The name goes along as a parameter, which only the reload-by-name case needs.
        const auto Send = [&] {
            KaCMessage Message(Each.Message);
            Message.AddParameter(Name);
            Shaders->InputMessage(&Message);
        };

        DrawMissing();
        // The first failed attempt leaves the loader's signature in callstack.log.
        EXPECT_NE(Records.find("bool KaCGLShader::LoadFile(std::string FileName)"), std::string::npos);
        Tried(1);
        // After the message, exactly one more attempt is made across the next fifty calls.
        Send();
        DrawMissing();
        Tried(2);

        // Writing the file alone does not start a new attempt; the count stays at two until the
        // next message.
        WriteShader(Name + ".glsl", KeyFile("plain.vert", "red.frag"));
        DrawMissing();
        Tried(2);
        Send();
        // The first call after the message loads the new file, which is the third logged attempt.
        const Kalvadan::KaId Loaded = Shaders->SetCurrentObject(Name);
        ASSERT_NE(Loaded, -1) << Each.Label << "\n" << Log();
        EXPECT_EQ(CurrentProgram(), static_cast<GLint>(Shaders->GetObject(Loaded)->GetProgram())) << Each.Label;
        // The loaded program paints the quad red whatever fixed-function colour is passed.
        const Pixel Drawn = DrawQuad(0.0f, 1.0f, 0.0f);
        EXPECT_TRUE(Near(Drawn, 255, 0, 0)) << Each.Label << Drawn;
        Shaders->DisableProgram();
        EXPECT_EQ(CountLogLines("ADD SHADER:" + Name), 3) << Each.Label;
    }
    // Each of the four rounds leaves one registered program.
    EXPECT_EQ(Shaders->GetNumberObject(), 4u);
}

TEST_F(KaCManagerGlShaderTest, TwoProgramsDrawnInTurnAreEachLoadedOnce)
{
    const char *Order[] = {"red", "blue", "red", "blue"};
    const Pixel Expected[] = {{255, 0, 0}, {0, 0, 255}, {255, 0, 0}, {0, 0, 255}};
    // Each pass binds a program by name, checks its colour in a drawn quad, then unbinds it; the
    // second request for each name must reuse the registered program.
    for (int Draw = 0; Draw < 4; ++Draw)
    {
        const Kalvadan::KaId Id = Shaders->SetCurrentObject(Order[Draw]);
        ASSERT_NE(Id, -1) << Log();
        EXPECT_EQ(Shaders->GetCurrentObject()->GetName(), Order[Draw]);
        EXPECT_EQ(CurrentProgram(), static_cast<GLint>(Shaders->GetObject(Id)->GetProgram()));
        const Pixel Drawn = DrawQuad(0.0f, 1.0f, 0.0f);
        EXPECT_TRUE(Near(Drawn, Expected[Draw].Red, Expected[Draw].Green, Expected[Draw].Blue)) << Drawn;
        Shaders->DisableProgram();
        EXPECT_EQ(CurrentProgram(), 0);
    }
    EXPECT_EQ(Shaders->GetNumberObject(), 2u);
    EXPECT_EQ(CountLogLines("ADD SHADER:red"), 1);
    EXPECT_EQ(CountLogLines("ADD SHADER:blue"), 1);
    // After the program is disabled the fixed-function colour shows again.
    const Pixel Fixed = DrawQuad(0.0f, 1.0f, 0.0f);
    EXPECT_TRUE(Near(Fixed, 0, 255, 0)) << Fixed;
}

// The material's second source (its normal array) feeds attribute type 3.
TEST_F(KaCManagerGlShaderTest, TheAttributeSourcesReachTheProgramInOrder)
{
    // Each source holds a different unit vector; Normals, (0, 1, 0), becomes Tint, so the expected
    // pixel is (0, 255, 0).
    float Vertices[3] = {1.0f, 0.0f, 0.0f};
    float Normals[3] = {0.0f, 1.0f, 0.0f};
    float Tangents[3] = {0.0f, 0.0f, 1.0f};
    float Binormals[3] = {1.0f, 1.0f, 1.0f};
    float *Sources[4] = {Vertices, Normals, Tangents, Binormals};
    for (int Index = 0; Index < 4; ++Index)
        Shaders->SetAttributeSource(Index, Sources[Index]);
    // The element count and texture units are set before the program is bound, then read back
    // unchanged.
    Shaders->SetElementCount(12);
    Shaders->SetUnitTextureId(1, 5);
    Shaders->SetUnitTextureId(3, 7);
    ASSERT_NE(Shaders->SetCurrentObject("tinted"), -1) << Log();
    const Pixel Drawn = DrawQuad();
    EXPECT_TRUE(Near(Drawn, 0, 255, 0)) << Drawn;
    EXPECT_EQ(Shaders->GetElementCount(), 12);
    EXPECT_EQ(Shaders->GetUnitTextureId(1), 5);
    // Unit 2 was never set and reads back as 0.
    EXPECT_EQ(Shaders->GetUnitTextureId(2), 0);
    EXPECT_EQ(Shaders->GetUnitTextureId(3), 7);
}

// A program named by its file is found again by that text, not loaded at each draw.
TEST_F(KaCManagerGlShaderTest, AProgramNamedWithItsFileEndingIsLoadedOnce)
{
    // The stored name drops the ending ("red"), yet the lookup also matches the full text, so all
    // four calls return one id and only one ADD SHADER line is logged.
    const Kalvadan::KaId First = Shaders->SetCurrentObject("red.glsl");
    ASSERT_NE(First, -1);
    EXPECT_EQ(Shaders->GetObject(First)->GetName(), "red");
    EXPECT_EQ(Shaders->SetCurrentObject("red.glsl"), First);
    EXPECT_EQ(Shaders->SetCurrentObject("red"), First);
    EXPECT_EQ(Shaders->Load("red.glsl"), First);
    EXPECT_EQ(CountLogLines("ADD SHADER:red.glsl"), 1);
    EXPECT_EQ(Shaders->GetNumberObject(), 1u);
}

TEST_F(KaCManagerGlShaderTest, AKeyFileThatCannotBeReadRegistersNothing)
{
    // The fragment record comes before the vertex record, so the key file cannot be read: Load
    // returns -1, logs the exception and registers nothing.
    WriteShader("swapped.glsl", Line("Object name", "x") + Line("Object type", "107") +
                                    Line("Fragment File", "red.frag") + Line("Vertex File", "plain.vert"));
    EXPECT_EQ(Shaders->Load("swapped"), -1);
    EXPECT_TRUE(LogHas("KaCManagerGlShader KaCeption loading Shader")) << Log();
    EXPECT_EQ(Shaders->GetNumberObject(), 0u);
}

// A source missing or one that does not compile still gives a registered program; the
// draw falls back to the fixed-function pipeline and the run goes on.
TEST_F(KaCManagerGlShaderTest, AProgramThatDoesNotCompileIsRegisteredAndDrawsNothingOfItsOwn)
{
    // The missing semicolon stops the fragment shader from compiling; "lost" names a fragment file
    // that does not exist.
    WriteShader("broken.frag", "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0) }\n");
    WriteShader("broken.glsl", KeyFile("plain.vert", "broken.frag"));
    WriteShader("lost.glsl", KeyFile("plain.vert", "lost.frag"));
    for (const char *Name : {"broken", "lost"})
    {
        const Kalvadan::KaId Id = Shaders->SetCurrentObject(Name);
        ASSERT_NE(Id, -1) << Name;
        // Program 0 means nothing is bound, so the quad keeps its green fixed-function colour.
        EXPECT_EQ(Shaders->GetObject(Id)->GetProgram(), 0u) << Name;
        EXPECT_EQ(CurrentProgram(), 0) << Name;
        const Pixel Drawn = DrawQuad(0.0f, 1.0f, 0.0f);
        EXPECT_TRUE(Near(Drawn, 0, 255, 0)) << Name << Drawn;
    }
    EXPECT_NE(Log().find("error"), std::string::npos) << Log();
    EXPECT_TRUE(LogHas("Cannot determine size of the fragment shaderlost.glsl")) << Log();
    EXPECT_EQ(Shaders->GetNumberObject(), 2u);
}

// First and Twin are both default-constructed, so Twin's name matches First's and Add refuses it,
// just as it refuses a null pointer.
TEST_F(KaCManagerGlShaderTest, AddKeepsOneProgramPerName)
{
    // Programs made here stay the test's: the registry only points at them.
    KaCGLShader First;
    KaCGLShader Twin;
    EXPECT_NE(Shaders->Add(&First), -1);
    EXPECT_EQ(Shaders->Add(&Twin), -1);
    EXPECT_EQ(Shaders->Add(nullptr), -1);
    EXPECT_EQ(Shaders->GetNumberObject(), 1u);
    Shaders->Reset();
}

TEST_F(KaCManagerGlShaderTest, TheMessagesItAnswersWhenCalled)
{
    const Kalvadan::KaId Red = Shaders->Load("red");
    ASSERT_NE(Red, -1);
    ASSERT_TRUE(Shaders->SetCurrentObject("red") != -1);

    // Neither reset empties the registry or forgets the current program.
    for (int Id : {static_cast<int>(KERNEL_RESET), 610001, static_cast<int>(KERNEL_RELOAD)})
    {
        KaCMessage Message(Id);
        Shaders->InputMessage(&Message);
    }
    EXPECT_EQ(Shaders->GetNumberObject(), 1u);
    EXPECT_EQ(Shaders->GetCurrentObject(), Shaders->GetObject(Red));

    // The load message takes its name from the first parameter and registers blue.
    KaCMessage Load(610003);
    Load.AddParameter("blue");
    Shaders->InputMessage(&Load);
    EXPECT_EQ(Shaders->GetNumberObject(), 2u);

    // The list message prints one line per registered program, in the order they were added.
    KaCMessage List(610004);
    Shaders->InputMessage(&List);
    const std::vector<std::string> Listed = ConsoleLines();
    ASSERT_EQ(Listed.size(), 2u);
    EXPECT_EQ(Listed[0], "Material name:red Object ID:" + std::to_string(Red));
    EXPECT_EQ(Listed[1].rfind("Material name:blue Object ID:", 0), 0u);

    // Reloading by name prints "Reload:red" and leaves a linked, nonzero program; with no
    // parameter the same message prints nothing.
    KaCMessage Reload(610002);
    Reload.AddParameter("red");
    Shaders->InputMessage(&Reload);
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{"Reload:red"});
    EXPECT_NE(Shaders->GetObject(Red)->GetProgram(), 0u);
    KaCMessage ReloadNothing(610002);
    Shaders->InputMessage(&ReloadNothing);
    EXPECT_TRUE(ConsoleLines().empty());

    // The load message with no parameter lets the out_of_range from reading the parameter escape.
    KaCMessage LoadWithout(610003);
    EXPECT_THROW(Shaders->InputMessage(&LoadWithout), std::out_of_range);

    // KERNEL_QUIT handed straight to InputMessage shuts the manager down, as the log line shows.
    KaCMessage Quit(KERNEL_QUIT);
    Shaders->InputMessage(&Quit);
    EXPECT_TRUE(LogHas("KaCManagerGlShader::ShutDown"));
}
