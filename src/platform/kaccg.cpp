/*
 * Implements the Cg runtime calls over a four-row profile table and the ARB program extension. A
 * context owns its programs, and a program owns its parameters, named by scanning the source with
 * KaCCgSource. A program gets a GL program only when cgGLLoadProgram uploads the fixed
 * pass-through text of its profile row. Every context, program and parameter pointer sits in
 * LiveHandles from creation until destruction, and each call checks it there first. Errors go to
 * one process-wide LastError, which cgGetError reads and clears.
 */
#include "platform/kaccg.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/kacfileread.h"
#include "platform/kaccgsource.h"
#include "platform/kacglproc.h"

struct KaCCgParameter
{
    std::string Name;
};

// Context lets cgDestroyProgram remove the program from its owner's set. GLProgram stays 0 until a
// successful cgGLLoadProgram, and cgGLBindProgram refuses the program while it is 0.
struct KaCCgProgram
{
    CGcontext Context = nullptr;
    CGprofile Profile = CG_PROFILE_UNKNOWN;
    std::vector<std::unique_ptr<KaCCgParameter>> Parameters;
    GLuint GLProgram = 0;
};

// cgDestroyContext releases each program here, and cgDestroyProgram first removes its own entry,
// so no program is released twice.
struct KaCCgContext
{
    std::set<CGprogram> Programs;
};

namespace
{
enum KaCgClass
{
    CG_CLASS_VERTEX,
    CG_CLASS_FRAGMENT
};

// One row per profile, best first within a class; only the ARB rows have a
// pass-through program the GL can run.
struct KaCCgProfileRow
{
    CGprofile Profile;
    KaCgClass Class;
    const char *Extension;
    GLenum Target;
    const char *PassThrough;
};

// Row order decides cgGLGetLatestProfile: ARBVP1 is tried before VP20, and ARBFP1 before FP20.
// Target is the glEnable target and, for ARB rows, also the program bind target.
const KaCCgProfileRow ProfileRows[] = {
    {CG_PROFILE_ARBVP1, CG_CLASS_VERTEX, "GL_ARB_vertex_program", GL_VERTEX_PROGRAM_ARB,
     "!!ARBvp1.0\n"
     "PARAM mvp[4] = { state.matrix.mvp };\n"
     "DP4 result.position.x, mvp[0], vertex.position;\n"
     "DP4 result.position.y, mvp[1], vertex.position;\n"
     "DP4 result.position.z, mvp[2], vertex.position;\n"
     "DP4 result.position.w, mvp[3], vertex.position;\n"
     "MOV result.color, vertex.color;\n"
     "MOV result.texcoord[0], vertex.texcoord[0];\n"
     "END\n"},
    {CG_PROFILE_VP20, CG_CLASS_VERTEX, "GL_NV_vertex_program", GL_VERTEX_PROGRAM_ARB, nullptr},
    {CG_PROFILE_ARBFP1, CG_CLASS_FRAGMENT, "GL_ARB_fragment_program", GL_FRAGMENT_PROGRAM_ARB,
     "!!ARBfp1.0\n"
     "MOV result.color, fragment.color;\n"
     "END\n"},
    {CG_PROFILE_FP20, CG_CLASS_FRAGMENT, "GL_NV_texture_shader", GL_REGISTER_COMBINERS_NV, nullptr},
};

struct KaCCgErrorRow
{
    CGerror Error;
    const char *Text;
};

const KaCCgErrorRow ErrorRows[] = {
    {CG_NO_ERROR, "CG ERROR : No error has occurred."},
    {CG_COMPILER_ERROR, "CG ERROR : The compile returned an error: the source does not define its entry."},
    {CG_INVALID_PARAMETER_ERROR, "CG ERROR : A parameter is not valid."},
    {CG_INVALID_PROFILE_ERROR, "CG ERROR : The profile is not supported."},
    {CG_PROGRAM_LOAD_ERROR, "CG ERROR : The program could not be loaded."},
    {CG_PROGRAM_BIND_ERROR, "CG ERROR : The program could not be bound."},
    {CG_INVALID_ENUMERANT_ERROR, "CG ERROR : Invalid enumerant parameter."},
    {CG_FILE_READ_ERROR, "CG ERROR : The file could not be read."},
    {CG_INVALID_CONTEXT_HANDLE_ERROR, "CG ERROR : Invalid context handle."},
    {CG_INVALID_PROGRAM_HANDLE_ERROR, "CG ERROR : Invalid program handle."},
    {CG_INVALID_PARAM_HANDLE_ERROR, "CG ERROR : Invalid parameter handle."},
};

// The runtime's process-wide state: the last error and every handle still alive, so
// that a stale or foreign handle is reported instead of followed.
CGerror LastError = CG_NO_ERROR;
std::set<const void *> LiveHandles;

// Only the latest error is kept: a second failure before cgGetError overwrites the first.
void Fail(CGerror Error)
{
    LastError = Error;
}

CGprogram NoProgram(CGerror Error)
{
    Fail(Error);
    return nullptr;
}

bool IsLive(const void *Handle)
{
    return Handle != nullptr && LiveHandles.count(Handle) != 0;
}

// Finds the row whether or not the GL supports it. Creation and cgGLSetOptimalOptions need only
// this; loading and enabling go through SupportedProfile.
const KaCCgProfileRow *FindProfile(CGprofile Profile)
{
    for (const KaCCgProfileRow &Row : ProfileRows)
        if (Row.Profile == Profile)
            return &Row;
    return nullptr;
}

// The supported row of the profile, or null after recording the error.
const KaCCgProfileRow *SupportedProfile(CGprofile Profile)
{
    const KaCCgProfileRow *Row = FindProfile(Profile);
    if (Row == nullptr || !cgGLIsProfileSupported(Profile))
    {
        Fail(CG_INVALID_PROFILE_ERROR);
        return nullptr;
    }
    return Row;
}

// The ARB program entry points, fetched once an ARB program extension is present.
struct KaCCgEntryPoints
{
    PFNGLGENPROGRAMSARBPROC GenPrograms = nullptr;
    PFNGLDELETEPROGRAMSARBPROC DeletePrograms = nullptr;
    PFNGLBINDPROGRAMARBPROC BindProgram = nullptr;
    PFNGLPROGRAMSTRINGARBPROC ProgramString = nullptr;
};

// Filled on first use. While glGenProgramsARB cannot be found, the lookup is repeated on every
// call; once it is found, the pointers are reused.
const KaCCgEntryPoints &EntryPoints()
{
    static KaCCgEntryPoints Points;
    if (Points.GenPrograms == nullptr)
    {
        Points.GenPrograms = reinterpret_cast<PFNGLGENPROGRAMSARBPROC>(KaGetProcAddress("glGenProgramsARB"));
        Points.DeletePrograms =
            reinterpret_cast<PFNGLDELETEPROGRAMSARBPROC>(KaGetProcAddress("glDeleteProgramsARB"));
        Points.BindProgram = reinterpret_cast<PFNGLBINDPROGRAMARBPROC>(KaGetProcAddress("glBindProgramARB"));
        Points.ProgramString =
            reinterpret_cast<PFNGLPROGRAMSTRINGARBPROC>(KaGetProcAddress("glProgramStringARB"));
    }
    return Points;
}

// Uploads the profile's pass-through program; 0 when the GL refuses it.
GLuint UploadPassThrough(const KaCCgProfileRow &Row)
{
    const KaCCgEntryPoints &Points = EntryPoints();
    // Rows without pass-through text (VP20, FP20) never load: the 0 returned makes cgGLLoadProgram
    // record CG_PROGRAM_LOAD_ERROR.
    if (Row.PassThrough == nullptr || Points.GenPrograms == nullptr || Points.ProgramString == nullptr)
        return 0;
    // Drains errors left by earlier GL calls, so the single glGetError after the upload reports
    // only this program's compile.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    GLuint Name = 0;
    Points.GenPrograms(1, &Name);
    // The string goes to the program bound to Target, so binding comes first; the program stays
    // bound afterwards.
    Points.BindProgram(Row.Target, Name);
    const std::string Text(Row.PassThrough);
    Points.ProgramString(Row.Target, GL_PROGRAM_FORMAT_ASCII_ARB, static_cast<GLsizei>(Text.size()), Text.c_str());
    if (glGetError() == GL_NO_ERROR)
        return Name;
    Points.DeletePrograms(1, &Name);
    return 0;
}

// Without a current context (the window closed at quit) the GL program went with it.
void ReleaseProgram(CGprogram Program)
{
    if (Program->GLProgram != 0 && EntryPoints().DeletePrograms != nullptr && KaHasGLContext())
        EntryPoints().DeletePrograms(1, &Program->GLProgram);
    // The program and each of its parameters leave LiveHandles before the delete, so later calls
    // with them record an invalid-handle error.
    LiveHandles.erase(Program);
    for (const auto &Parameter : Program->Parameters)
        LiveHandles.erase(Parameter.get());
    delete Program;
}
}

// Names are compared whole: with "GL_NV_vertex_program GL_ARB_fragment_program", only VP20 and
// ARBFP1 are supported.
bool KaCgProfileSupportedBy(CGprofile Profile, const char *Extensions)
{
    const KaCCgProfileRow *Row = FindProfile(Profile);
    if (Row == nullptr || Extensions == nullptr)
        return false;
    std::istringstream Names(Extensions);
    for (std::string Name; Names >> Name;)
        if (Name == Row->Extension)
            return true;
    return false;
}

bool cgGLIsProfileSupported(CGprofile Profile)
{
    return KaCgProfileSupportedBy(Profile, KaGetExtensionString().c_str());
}

// With both vertex program extensions present, CG_GL_VERTEX yields ARBVP1 because its row comes
// first; with only the NV one, it yields VP20. No error is recorded when none is supported.
CGprofile cgGLGetLatestProfile(CGGLenum ProfileClass)
{
    if (ProfileClass != CG_GL_VERTEX && ProfileClass != CG_GL_FRAGMENT)
    {
        Fail(CG_INVALID_ENUMERANT_ERROR);
        return CG_PROFILE_UNKNOWN;
    }
    const KaCgClass Wanted = ProfileClass == CG_GL_VERTEX ? CG_CLASS_VERTEX : CG_CLASS_FRAGMENT;
    for (const KaCCgProfileRow &Row : ProfileRows)
        if (Row.Class == Wanted && cgGLIsProfileSupported(Row.Profile))
            return Row.Profile;
    return CG_PROFILE_UNKNOWN;
}

void cgGLSetOptimalOptions(CGprofile Profile)
{
    if (FindProfile(Profile) == nullptr)
        Fail(CG_INVALID_PROFILE_ERROR);
}

CGcontext cgCreateContext(void)
{
    CGcontext Context = new KaCCgContext();
    LiveHandles.insert(Context);
    return Context;
}

void cgDestroyContext(CGcontext Context)
{
    if (!IsLive(Context))
    {
        Fail(CG_INVALID_CONTEXT_HANDLE_ERROR);
        return;
    }
    for (CGprogram Program : Context->Programs)
        ReleaseProgram(Program);
    LiveHandles.erase(Context);
    delete Context;
}

CGprogram cgCreateProgramFromFile(CGcontext Context, CGenum Type, const char *File, CGprofile Profile,
                                  const char *Entry, const char **Arguments)
{
    // The first failing check decides the error, in this order: context, source type, profile row,
    // file, scan. The profile need not be supported until load.
    if (!IsLive(Context))
        return NoProgram(CG_INVALID_CONTEXT_HANDLE_ERROR);
    if (Type != CG_SOURCE)
        return NoProgram(CG_INVALID_ENUMERANT_ERROR);
    if (FindProfile(Profile) == nullptr)
        return NoProgram(CG_INVALID_PROFILE_ERROR);
    std::string Text;
    if (File == nullptr || ReadFileText(File, Text) != FILE_READ)
        return NoProgram(CG_FILE_READ_ERROR);
    KaCCgSource Source;
    if (!Source.Scan(Text, Entry == nullptr ? "main" : Entry))
        return NoProgram(CG_COMPILER_ERROR);

    // Nothing is uploaded here. Each scanned name becomes one parameter record, in scan order.
    CGprogram Program = new KaCCgProgram();
    Program->Context = Context;
    Program->Profile = Profile;
    for (const std::string &Name : Source.GetParameterNames())
    {
        Program->Parameters.emplace_back(new KaCCgParameter{Name});
        LiveHandles.insert(Program->Parameters.back().get());
    }
    Context->Programs.insert(Program);
    LiveHandles.insert(Program);
    return Program;
}

void cgDestroyProgram(CGprogram Program)
{
    if (!IsLive(Program))
    {
        Fail(CG_INVALID_PROGRAM_HANDLE_ERROR);
        return;
    }
    // Leaving the context's set first keeps cgDestroyContext from freeing this program again.
    Program->Context->Programs.erase(Program);
    ReleaseProgram(Program);
}

CGparameter cgGetNamedParameter(CGprogram Program, const char *Name)
{
    if (!IsLive(Program))
    {
        Fail(CG_INVALID_PROGRAM_HANDLE_ERROR);
        return nullptr;
    }
    for (const auto &Parameter : Program->Parameters)
        if (Name != nullptr && Parameter->Name == Name)
            return Parameter.get();
    return nullptr;
}

CGerror cgGetError(void)
{
    const CGerror Error = LastError;
    LastError = CG_NO_ERROR;
    return Error;
}

const char *cgGetErrorString(CGerror Error)
{
    for (const KaCCgErrorRow &Row : ErrorRows)
        if (Row.Error == Error)
            return Row.Text;
    return "CG ERROR : Unknown error.";
}

void cgGLLoadProgram(CGprogram Program)
{
    if (!IsLive(Program))
        return Fail(CG_INVALID_PROGRAM_HANDLE_ERROR);
    // An unsupported profile records CG_INVALID_PROFILE_ERROR through SupportedProfile and leaves
    // GLProgram unchanged.
    const KaCCgProfileRow *Row = SupportedProfile(Program->Profile);
    if (Row == nullptr)
        return;
    // A program that is already uploaded is kept, so loading twice creates no second GL program.
    if (Program->GLProgram == 0)
        Program->GLProgram = UploadPassThrough(*Row);
    if (Program->GLProgram == 0)
        Fail(CG_PROGRAM_LOAD_ERROR);
}

void cgGLBindProgram(CGprogram Program)
{
    if (!IsLive(Program))
        return Fail(CG_INVALID_PROGRAM_HANDLE_ERROR);
    if (Program->GLProgram == 0)
        return Fail(CG_PROGRAM_BIND_ERROR);
    EntryPoints().BindProgram(FindProfile(Program->Profile)->Target, Program->GLProgram);
}

void cgGLEnableProfile(CGprofile Profile)
{
    // For FP20 this enables GL_REGISTER_COMBINERS_NV rather than a program target.
    if (const KaCCgProfileRow *Row = SupportedProfile(Profile))
        glEnable(Row->Target);
}

void cgGLDisableProfile(CGprofile Profile)
{
    if (const KaCCgProfileRow *Row = SupportedProfile(Profile))
        glDisable(Row->Target);
}

void cgGLSetStateMatrixParameter(CGparameter Parameter, CGGLenum Matrix, CGGLenum Transform)
{
    if (!IsLive(Parameter))
        return Fail(CG_INVALID_PARAM_HANDLE_ERROR);
    // Any other matrix and transform pair records CG_INVALID_ENUMERANT_ERROR; nothing is set in
    // either case.
    if (Matrix != CG_GL_MODELVIEW_PROJECTION_MATRIX || Transform != CG_GL_MATRIX_IDENTITY)
        Fail(CG_INVALID_ENUMERANT_ERROR);
}
