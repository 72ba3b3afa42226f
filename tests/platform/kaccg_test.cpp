// The Cg stand-in: profile support read from the extension string, programs created
// from files (opening, entry, parameters), the error record, stale handles, and the
// GL side on a real Mesa context: a loaded, bound pair of programs draws pixels.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <string>
#include <vector>

#include "object/object3d/kacglcontext.h"
#include "object/resource/kacshaderdraw.h"
#include "platform/kaccg.h"
#include "support/tempdir.h"

namespace
{
// The test that looks up parameters expects exactly the names "IN", "IN.position", "IN.color" and
// "ModelViewProj" from this source. Renaming a struct field or the uniform changes which lookups
// succeed.
const char *const VertexSource = "struct appin { float4 position : POSITION; float4 color : COLOR0; };\n"
                                 "float4 main(appin IN, uniform float4x4 ModelViewProj) : POSITION\n"
                                 "{ return mul(ModelViewProj, IN.position); }\n";
// The fragment program returns its input colour unchanged. That is why the quad drawn with both
// programs bound keeps the colour DrawQuad was given.
const char *const FragmentSource = "float4 main(float4 c : COLOR0) : COLOR { return c; }\n";

// One row of the profile table. Extensions may be empty or null, and both of those rows expect
// false.
struct SupportCase
{
    CGprofile Profile;
    const char *Extensions;
    bool Supported;
};

class KaCCgFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // cgGetError hands back the last recorded error and clears it, so reading it first keeps
        // an error left by an earlier test from showing up as this test's first result.
        cgGetError();
        Context = cgCreateContext();
        Folder.Write("vertex.cg", VertexSource);
        Folder.Write("fragment.cg", FragmentSource);
    }
    void TearDown() override
    {
        // Destroying the context also takes its programs with it, as
        // DestroyedHandlesAreReportedNotFollowed shows. The following cgGetError clears whatever
        // the destroy recorded.
        cgDestroyContext(Context);
        cgGetError();
    }

    // Passes a null argument list, so the compiler gets no extra options. On failure the result is
    // null and the reason is left for cgGetError.
    CGprogram Create(const char *File, CGprofile Profile = CG_PROFILE_ARBVP1, const char *Entry = "main")
    {
        return cgCreateProgramFromFile(Context, CG_SOURCE, File, Profile, Entry, nullptr);
    }

    TempDir Folder;
    CGcontext Context = nullptr;
};

}

// Matching is by whole names in the space-separated list. "GL_ARB_vertex_program_two_side" starts
// with the ARBVP1 extension's name yet does not count. VP20 also needs GL_NV_vertex_program, FP20
// needs GL_NV_texture_shader, and CG_PROFILE_UNKNOWN is never supported.
TEST(KaCCgProfiles, AProfileIsSupportedWhenItsExtensionIsNamedWhole)
{
    const SupportCase Cases[] = {
        {CG_PROFILE_ARBVP1, "GL_ARB_multitexture GL_ARB_vertex_program GL_EXT_fog_coord", true},
        {CG_PROFILE_ARBVP1, "GL_ARB_vertex_program_two_side", false},
        {CG_PROFILE_ARBFP1, "GL_ARB_fragment_program", true},
        {CG_PROFILE_ARBFP1, "GL_ARB_fragment_program_shadow GL_ARB_fragment_shader", false},
        {CG_PROFILE_VP20, "GL_ARB_vertex_program GL_NV_vertex_program", true},
        {CG_PROFILE_VP20, "GL_ARB_vertex_program", false},
        {CG_PROFILE_FP20, "GL_NV_texture_shader", true},
        {CG_PROFILE_FP20, "GL_ARB_fragment_program", false},
        {CG_PROFILE_UNKNOWN, "GL_ARB_vertex_program GL_ARB_fragment_program", false},
        {CG_PROFILE_ARBVP1, "", false},
        {CG_PROFILE_ARBVP1, nullptr, false},
    };
    for (const SupportCase &Case : Cases)
        EXPECT_EQ(KaCgProfileSupportedBy(Case.Profile, Case.Extensions), Case.Supported)
            << Case.Profile << " in '" << (Case.Extensions ? Case.Extensions : "(null)") << "'";
}

TEST(KaCCgErrors, GetErrorAnswersTheLastErrorOnceAndEveryCodeHasAText)
{
    cgGetError();
    EXPECT_STREQ(cgGetErrorString(CG_NO_ERROR), "CG ERROR : No error has occurred.");
    EXPECT_STREQ(cgGetErrorString(12345), "CG ERROR : Unknown error.");
    // Every code from CG_COMPILER_ERROR through CG_INVALID_PARAM_HANDLE_ERROR must have its own
    // text. Any other value, such as 12345, gets the unknown-error text.
    for (CGerror Error = CG_COMPILER_ERROR; Error <= CG_INVALID_PARAM_HANDLE_ERROR; ++Error)
        EXPECT_STRNE(cgGetErrorString(Error), cgGetErrorString(12345)) << Error;

    // A null parameter records CG_INVALID_PARAM_HANDLE_ERROR. The two reads after it show the
    // error is answered once and then cleared.
    cgGLSetStateMatrixParameter(nullptr, CG_GL_MODELVIEW_PROJECTION_MATRIX, CG_GL_MATRIX_IDENTITY);
    EXPECT_EQ(cgGetError(), CG_INVALID_PARAM_HANDLE_ERROR);
    EXPECT_EQ(cgGetError(), CG_NO_ERROR);
}

TEST_F(KaCCgFileTest, AProgramCompilesWhenItsFileOpensAndDefinesItsEntry)
{
    CGprogram Program = Create("vertex.cg");
    ASSERT_NE(Program, nullptr);
    EXPECT_EQ(cgGetError(), CG_NO_ERROR);
    for (const char *Name : {"IN", "IN.position", "IN.color", "ModelViewProj"})
        EXPECT_NE(cgGetNamedParameter(Program, Name), nullptr) << Name;
    // Struct members are found only through their dotted path, so "position" alone misses. A
    // missing name or a null name gives null without recording an error, as the check below
    // confirms.
    EXPECT_EQ(cgGetNamedParameter(Program, "IN.normal"), nullptr);
    EXPECT_EQ(cgGetNamedParameter(Program, "position"), nullptr);
    EXPECT_EQ(cgGetNamedParameter(Program, nullptr), nullptr);
    EXPECT_EQ(cgGetError(), CG_NO_ERROR);
    EXPECT_NE(cgGetNamedParameter(Program, "IN.position"), cgGetNamedParameter(Program, "ModelViewProj"));

    // A null entry is "main", as the runtime's default.
    EXPECT_NE(Create("fragment.cg", CG_PROFILE_ARBFP1, nullptr), nullptr);
}

TEST_F(KaCCgFileTest, EachFailureOfCreateRecordsItsError)
{
    Folder.Write("noentry.cg", "float4 other(float4 c : COLOR0) : COLOR { return c; }\n");
    Folder.Write("broken.cg", "float4 main(float4 c : COLOR0) : COLOR { return c;\n");
    struct Case
    {
        const char *Label;
        CGcontext UseContext;
        CGenum Type;
        const char *File;
        CGprofile Profile;
        CGerror Expected;
    };
    // Each row makes cgCreateProgramFromFile return null and record a single error. A folder given
    // as the file counts as a read error, just like an absent file. A program type other than
    // CG_SOURCE and an unknown profile number are rejected before any file is read.
    const Case Cases[] = {
        {"missing file", Context, CG_SOURCE, "absent.cg", CG_PROFILE_ARBVP1, CG_FILE_READ_ERROR},
        {"null file", Context, CG_SOURCE, nullptr, CG_PROFILE_ARBVP1, CG_FILE_READ_ERROR},
        {"folder", Context, CG_SOURCE, ".", CG_PROFILE_ARBVP1, CG_FILE_READ_ERROR},
        {"no entry", Context, CG_SOURCE, "noentry.cg", CG_PROFILE_ARBFP1, CG_COMPILER_ERROR},
        {"syntax error", Context, CG_SOURCE, "broken.cg", CG_PROFILE_ARBFP1, CG_COMPILER_ERROR},
        {"no context", nullptr, CG_SOURCE, "vertex.cg", CG_PROFILE_ARBVP1, CG_INVALID_CONTEXT_HANDLE_ERROR},
        {"object type", Context, 4113, "vertex.cg", CG_PROFILE_ARBVP1, CG_INVALID_ENUMERANT_ERROR},
        {"unknown profile", Context, CG_SOURCE, "vertex.cg", 42, CG_INVALID_PROFILE_ERROR},
    };
    for (const Case &Each : Cases)
    {
        EXPECT_EQ(cgCreateProgramFromFile(Each.UseContext, Each.Type, Each.File, Each.Profile, "main", nullptr),
                  nullptr)
            << Each.Label;
        EXPECT_EQ(cgGetError(), Each.Expected) << Each.Label;
    }
}

TEST_F(KaCCgFileTest, DestroyedHandlesAreReportedNotFollowed)
{
    CGprogram Program = Create("vertex.cg");
    ASSERT_NE(Program, nullptr);
    CGparameter Matrix = cgGetNamedParameter(Program, "ModelViewProj");
    // Destroying the program also invalidates the parameter handle taken from it. Later calls with
    // either handle record an error instead of using the freed program. A second destroy of the
    // same program is reported the same way.
    cgDestroyProgram(Program);
    EXPECT_EQ(cgGetError(), CG_NO_ERROR);

    cgGetNamedParameter(Program, "IN");
    EXPECT_EQ(cgGetError(), CG_INVALID_PROGRAM_HANDLE_ERROR);
    cgGLSetStateMatrixParameter(Matrix, CG_GL_MODELVIEW_PROJECTION_MATRIX, CG_GL_MATRIX_IDENTITY);
    EXPECT_EQ(cgGetError(), CG_INVALID_PARAM_HANDLE_ERROR);
    cgDestroyProgram(Program);
    EXPECT_EQ(cgGetError(), CG_INVALID_PROGRAM_HANDLE_ERROR);

    // A context takes its programs with it.
    CGcontext Other = cgCreateContext();
    CGprogram Owned = cgCreateProgramFromFile(Other, CG_SOURCE, "vertex.cg", CG_PROFILE_ARBVP1, "main", nullptr);
    ASSERT_NE(Owned, nullptr);
    cgDestroyContext(Other);
    // Owned was freed along with its context, so binding it records an invalid program handle.
    // Destroying the context a second time records an invalid context handle.
    cgGLBindProgram(Owned);
    EXPECT_EQ(cgGetError(), CG_INVALID_PROGRAM_HANDLE_ERROR);
    cgDestroyContext(Other);
    EXPECT_EQ(cgGetError(), CG_INVALID_CONTEXT_HANDLE_ERROR);
}

TEST_F(KaCCgFileTest, TheStateMatrixTakesOnlyTheModelViewProjectionUntransformed)
{
    CGparameter Matrix = cgGetNamedParameter(Create("vertex.cg"), "ModelViewProj");
    ASSERT_NE(Matrix, nullptr);
    cgGLSetStateMatrixParameter(Matrix, CG_GL_MODELVIEW_PROJECTION_MATRIX, CG_GL_MATRIX_IDENTITY);
    EXPECT_EQ(cgGetError(), CG_NO_ERROR);
    // Only CG_GL_MODELVIEW_PROJECTION_MATRIX is accepted as the matrix. Any other value, here 4,
    // records CG_INVALID_ENUMERANT_ERROR.
    cgGLSetStateMatrixParameter(Matrix, 4, CG_GL_MATRIX_IDENTITY);
    EXPECT_EQ(cgGetError(), CG_INVALID_ENUMERANT_ERROR);
}

TEST_F(KaCCgFileTest, MesaOffersTheArbProfilesOnly)
{
    // The GL-side calls need a current context, which SharedGLContext provides. Its extension
    // string decides which profiles count as supported.
    ASSERT_TRUE(SharedGLContext());
    EXPECT_TRUE(cgGLIsProfileSupported(CG_PROFILE_ARBVP1));
    EXPECT_TRUE(cgGLIsProfileSupported(CG_PROFILE_ARBFP1));
    EXPECT_FALSE(cgGLIsProfileSupported(CG_PROFILE_VP20));
    EXPECT_FALSE(cgGLIsProfileSupported(CG_PROFILE_FP20));
    EXPECT_EQ(cgGLGetLatestProfile(CG_GL_VERTEX), CG_PROFILE_ARBVP1);
    EXPECT_EQ(cgGLGetLatestProfile(CG_GL_FRAGMENT), CG_PROFILE_ARBFP1);
    EXPECT_EQ(cgGetError(), CG_NO_ERROR);
    // 3 is neither the vertex nor the fragment domain. The call answers CG_PROFILE_UNKNOWN and
    // records an invalid enumerant.
    EXPECT_EQ(cgGLGetLatestProfile(3), CG_PROFILE_UNKNOWN);
    EXPECT_EQ(cgGetError(), CG_INVALID_ENUMERANT_ERROR);
    cgGLSetOptimalOptions(CG_PROFILE_UNKNOWN);
    EXPECT_EQ(cgGetError(), CG_INVALID_PROFILE_ERROR);
}

// The loaded pair runs as pass-through programs: the quad keeps its colour, and the
// profiles' GL switches follow enable and disable.
TEST_F(KaCCgFileTest, ALoadedBoundPairDrawsThroughTheGL)
{
    ASSERT_TRUE(SharedGLContext());
    // Clears GL state left by earlier tests, so the drawn pixel depends only on the programs bound
    // here.
    ResetGLState();
    CGprogram Vertex = Create("vertex.cg", CG_PROFILE_ARBVP1);
    CGprogram Fragment = Create("fragment.cg", CG_PROFILE_ARBFP1);
    ASSERT_NE(Vertex, nullptr);
    ASSERT_NE(Fragment, nullptr);

    // Binding before cgGLLoadProgram fails with CG_PROGRAM_BIND_ERROR, so a program must be loaded
    // first. Loading both afterwards leaves no error.
    cgGLBindProgram(Vertex);
    EXPECT_EQ(cgGetError(), CG_PROGRAM_BIND_ERROR);
    cgGLLoadProgram(Vertex);
    cgGLLoadProgram(Fragment);
    EXPECT_EQ(cgGetError(), CG_NO_ERROR);

    // Each profile is switched on before its program is bound. That sets GL_VERTEX_PROGRAM_ARB and
    // GL_FRAGMENT_PROGRAM_ARB, which the checks below read.
    cgGLEnableProfile(CG_PROFILE_ARBVP1);
    cgGLBindProgram(Vertex);
    cgGLEnableProfile(CG_PROFILE_ARBFP1);
    cgGLBindProgram(Fragment);
    EXPECT_EQ(cgGetError(), CG_NO_ERROR);
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_PROGRAM_ARB));
    EXPECT_TRUE(glIsEnabled(GL_FRAGMENT_PROGRAM_ARB));
    // Red 1 and blue 1 pass through both programs unchanged, so the pixel reads close to 255, 0,
    // 255.
    const Pixel Drawn = DrawQuad(1.0f, 0.0f, 1.0f);
    EXPECT_TRUE(Near(Drawn, 255, 0, 255)) << Drawn;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    cgGLDisableProfile(CG_PROFILE_ARBVP1);
    cgGLDisableProfile(CG_PROFILE_ARBFP1);
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_PROGRAM_ARB));
    EXPECT_FALSE(glIsEnabled(GL_FRAGMENT_PROGRAM_ARB));
    EXPECT_EQ(cgGetError(), CG_NO_ERROR);
}

TEST_F(KaCCgFileTest, AProfileTheDriverLacksNeitherLoadsNorSwitchesOn)
{
    ASSERT_TRUE(SharedGLContext());
    ResetGLState();
    // Creating a VP20 program succeeds even though Mesa lacks the profile. Loading it and enabling
    // FP20 then each record CG_INVALID_PROFILE_ERROR, and no GL error is left behind.
    CGprogram Program = Create("vertex.cg", CG_PROFILE_VP20);
    ASSERT_NE(Program, nullptr);
    cgGLLoadProgram(Program);
    EXPECT_EQ(cgGetError(), CG_INVALID_PROFILE_ERROR);
    cgGLEnableProfile(CG_PROFILE_FP20);
    EXPECT_EQ(cgGetError(), CG_INVALID_PROFILE_ERROR);
    cgGLBindProgram(nullptr);
    EXPECT_EQ(cgGetError(), CG_INVALID_PROGRAM_HANDLE_ERROR);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
