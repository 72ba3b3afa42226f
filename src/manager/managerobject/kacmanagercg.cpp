/*
 * Sets up Cg shading once at start-up and binds it around draws. Init runs a fixed chain: check
 * that each program class has a supported profile, create the context, take the runtime's latest
 * vertex and fragment profiles, then compile and load the vertex program, look up its two
 * parameters, and compile and load the fragment program. Any failed step logs a line and stops the
 * chain, so the later fields keep their null or unknown defaults. Enable and Disable switch the
 * stored profiles on and off, and the destructor frees whatever Init got as far as creating.
 */
#include "manager/managerobject/kacmanagercg.h"

#include <vector>

#include "common/kaccallstack.h"
#include "common/kacshareddata.h"
#include "common/kaobjecttype.h"
#include "manager/managerobject/kacmanagerobjectpath.h"

using namespace Kalvadan;

namespace
{
// Appended by CreateProgram to a file name that has no dot.
const char *const CgExtension = ".cg";
// The entry function each program is compiled from.
const char *const EntryName = "main";

// The profiles tried for each class, in order, and the line when none is supported.
struct KaCCgProfileCheck
{
    // Tried before Second; the first one the driver supports is stored.
    CGprofile First;
    CGprofile Second;
    // Which of the two profile fields the check writes, so one loop serves both program classes.
    CGprofile KaCManagerCG::*Profile;
    const char *Failure;
};
}

KaCManagerCG *KaCManagerCG::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerCG>(KaSingletonForm::Return);
    KA_GUARD_END("KaCManagerCG* KaCManagerCG::CreateSingleton(void)")
}

KaCManagerCG::KaCManagerCG()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerCG"))
KA_GUARD_END("KaCManagerCG::KaCManagerCG(void)")

KaCManagerCG::~KaCManagerCG()
{
    // Programs are destroyed before the context they were created in; each is skipped while still
    // null, as when Init stopped early.
    KA_DESTRUCTOR_GUARD_BEGIN
    if (VertexProgram != nullptr)
        cgDestroyProgram(VertexProgram);
    if (FragmentProgram != nullptr)
        cgDestroyProgram(FragmentProgram);
    if (Context != nullptr)
        cgDestroyContext(Context);
    KA_DESTRUCTOR_GUARD_END("KaCManagerCG::~KaCManagerCG(void)")
}

void KaCManagerCG::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCShader *>::Init();
    SetPriority(2);
    // Without a supported profile Cg is marked off and nothing else is created, so Context and
    // both programs stay null.
    if (!CheckProfiles())
        return;
    Context = cgCreateContext();
    if (Context == nullptr)
    {
        SharedData->Log << "Failed To Create Cg Context" << std::endl;
        return;
    }
    // The profiles found by CheckProfiles are replaced here by the latest ones; a class with no
    // latest profile ends Init before any program is compiled.
    if (!TakeLatestProfile(CG_GL_VERTEX, &VertexProfile) || !TakeLatestProfile(CG_GL_FRAGMENT, &FragmentProfile))
        return;
    VertexProgram = CreateProgram("vertex.cg", VertexProfile);
    if (VertexProgram == nullptr)
        return;
    // Loading after a successful compile makes the program ready to be bound in Enable.
    cgGLLoadProgram(VertexProgram);
    // Looked up only once the vertex program exists; the fragment program has no parameters
    // fetched.
    PositionParameter = cgGetNamedParameter(VertexProgram, "IN.position");
    MatrixParameter = cgGetNamedParameter(VertexProgram, "ModelViewProj");
    FragmentProgram = CreateProgram("fragment.cg", FragmentProfile);
    if (FragmentProgram == nullptr)
        return;
    cgGLLoadProgram(FragmentProgram);
    WriteInitLine();
    KA_GUARD_END("void KaCManagerCG::Init(void)")
}

// These profiles only decide whether Cg is on; the programs take the latest ones.
bool KaCManagerCG::CheckProfiles(void)
{
    KA_GUARD_BEGIN
    static const KaCCgProfileCheck Checks[] = {
        {CG_PROFILE_ARBVP1, CG_PROFILE_VP20, &KaCManagerCG::VertexProfile,
         "Vertex programming extensions (GL_ARB_vertex_program or GL_NV_vertex_program) not supported, exiting..."},
        {CG_PROFILE_FP20, CG_PROFILE_ARBFP1, &KaCManagerCG::FragmentProfile,
         "Fragment programming extensions (GL_ARB_vertex_program or GL_NV_vertex_program) not supported, "
         "exiting..."},
    };
    for (const KaCCgProfileCheck &Check : Checks)
    {
        // Example: with the vertex class's first profile unsupported and its second supported,
        // VertexProfile takes the second; with neither, the loop stops at this class and the
        // fragment class is never checked.
        if (cgGLIsProfileSupported(Check.First))
            this->*Check.Profile = Check.First;
        else if (cgGLIsProfileSupported(Check.Second))
            this->*Check.Profile = Check.Second;
        else
        {
            SharedData->Log << Check.Failure << std::endl;
            CgOn = false;
            return false;
        }
    }
    return true;
    KA_GUARD_END("bool KaCManagerCG::CheckProfiles(void)")
}

bool KaCManagerCG::TakeLatestProfile(CGGLenum ProfileClass, CGprofile *Profile)
{
    KA_GUARD_BEGIN
    *Profile = cgGLGetLatestProfile(ProfileClass);
    if (*Profile == CG_PROFILE_UNKNOWN)
    {
        SharedData->Log << "Invalid profile type" << std::endl;
        return false;
    }
    // Lets the runtime choose compiler options for this profile before programs are compiled
    // against it.
    cgGLSetOptimalOptions(*Profile);
    return true;
    KA_GUARD_END("bool KaCManagerCG::TakeLatestProfile(CGGLenum ProfileClass, CGprofile *Profile)")
}

CGprogram KaCManagerCG::CreateProgram(std::string FileName, CGprofile Profile)
{
    KA_GUARD_BEGIN
    if (FileName.find('.') == std::string::npos)
        FileName += CgExtension;
    KaCManagerObjectPath *Paths = GET_MANAGER_OBJECTPATH;
    const std::vector<std::string> Prefixes =
        Paths ? Paths->GetObjectPathList(KAOBJECT_RESSOURCE_CG) : std::vector<std::string>();
    CGprogram Program = nullptr;
    // Only the first search path is tried; later paths are never searched.
    if (!Prefixes.empty())
        Program = cgCreateProgramFromFile(Context, CG_SOURCE, (Prefixes[0] + FileName).c_str(), Profile, EntryName,
                                          nullptr);
    if (Program == nullptr)
        SharedData->Log << cgGetErrorString(cgGetError()) << std::endl;
    return Program;
    KA_GUARD_END("CGprogram KaCManagerCG::CreateProgram(std::string FileName, CGprofile Profile)")
}

void KaCManagerCG::Reset()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerCG::Reset(void)")
}

void KaCManagerCG::Reload()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerCG::Reload(void)")
}

bool KaCManagerCG::Add(std::string FileName)
{
    KA_GUARD_BEGIN
    return true;
    KA_GUARD_END("bool KaCManagerCG::Add(std::string FileName)")
}

void KaCManagerCG::Enable(std::string Name)
{
    KA_GUARD_BEGIN
    cgGLSetStateMatrixParameter(MatrixParameter, CG_GL_MODELVIEW_PROJECTION_MATRIX, CG_GL_MATRIX_IDENTITY);
    if (!CgOn)
        return;
    // Each profile is enabled before its program is bound.
    cgGLEnableProfile(VertexProfile);
    cgGLBindProgram(VertexProgram);
    cgGLEnableProfile(FragmentProfile);
    cgGLBindProgram(FragmentProgram);
    KA_GUARD_END("void KaCManagerCG::Enable(std::string Name)")
}

void KaCManagerCG::Disable(void)
{
    KA_GUARD_BEGIN
    if (!CgOn)
        return;
    cgGLDisableProfile(VertexProfile);
    cgGLDisableProfile(FragmentProfile);
    KA_GUARD_END("void KaCManagerCG::Disable(void)")
}
