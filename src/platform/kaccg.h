// Our stand-in for the Cg runtime and its OpenGL layer: the calls, constants and error
// reporting of the Cg manager. A profile is supported when its program extension is in
// the extension string; a program compiles when its file opens and defines its entry
// function; parameters are the entry's parameters and their struct members, by name.
// A loaded program runs on the GL as a pass-through ARB program of its profile.
#ifndef KACCG_H
#define KACCG_H

typedef struct KaCCgContext *CGcontext;
typedef struct KaCCgProgram *CGprogram;
typedef struct KaCCgParameter *CGparameter;

typedef int CGprofile;
const CGprofile CG_PROFILE_UNKNOWN = 6145;
const CGprofile CG_PROFILE_VP20 = 6146;
const CGprofile CG_PROFILE_FP20 = 6147;
const CGprofile CG_PROFILE_ARBVP1 = 6150;
const CGprofile CG_PROFILE_ARBFP1 = 7000;

typedef int CGenum;
const CGenum CG_SOURCE = 4112;

typedef int CGGLenum;
const CGGLenum CG_GL_MATRIX_IDENTITY = 0;
const CGGLenum CG_GL_MODELVIEW_PROJECTION_MATRIX = 7;
const CGGLenum CG_GL_VERTEX = 8;
const CGGLenum CG_GL_FRAGMENT = 9;

typedef int CGerror;
const CGerror CG_NO_ERROR = 0;
const CGerror CG_COMPILER_ERROR = 1;
const CGerror CG_INVALID_PARAMETER_ERROR = 2;
const CGerror CG_INVALID_PROFILE_ERROR = 3;
const CGerror CG_PROGRAM_LOAD_ERROR = 4;
const CGerror CG_PROGRAM_BIND_ERROR = 5;
const CGerror CG_INVALID_ENUMERANT_ERROR = 6;
const CGerror CG_FILE_READ_ERROR = 7;
const CGerror CG_INVALID_CONTEXT_HANDLE_ERROR = 8;
const CGerror CG_INVALID_PROGRAM_HANDLE_ERROR = 9;
const CGerror CG_INVALID_PARAM_HANDLE_ERROR = 10;

CGcontext cgCreateContext(void);
// Destroys the context's programs with it.
void cgDestroyContext(CGcontext Context);

// A null Entry means "main"; Arguments are accepted and not used. Null on failure, the
// reason kept for cgGetError.
CGprogram cgCreateProgramFromFile(CGcontext Context, CGenum Type, const char *File, CGprofile Profile,
                                  const char *Entry, const char **Arguments);
void cgDestroyProgram(CGprogram Program);
// Null when the program has no parameter of that name (no error is recorded for that).
CGparameter cgGetNamedParameter(CGprogram Program, const char *Name);

// The last error recorded since the previous call, which clears it.
CGerror cgGetError(void);
const char *cgGetErrorString(CGerror Error);

bool cgGLIsProfileSupported(CGprofile Profile);
// The best supported profile of the class (CG_GL_VERTEX or CG_GL_FRAGMENT), or
// CG_PROFILE_UNKNOWN.
CGprofile cgGLGetLatestProfile(CGGLenum ProfileClass);
void cgGLSetOptimalOptions(CGprofile Profile);
void cgGLLoadProgram(CGprogram Program);
void cgGLBindProgram(CGprogram Program);
void cgGLEnableProfile(CGprofile Profile);
void cgGLDisableProfile(CGprofile Profile);
// The pass-through programs read the GL's own modelview-projection state, so this only
// checks its arguments.
void cgGLSetStateMatrixParameter(CGparameter Parameter, CGGLenum Matrix, CGGLenum Transform);

// The support rule on a given extension string (whole names, blank-separated).
bool KaCgProfileSupportedBy(CGprofile Profile, const char *Extensions);

#endif
