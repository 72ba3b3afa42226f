// The Cg manager (slot MANAGER_CG): at start-up checks the vertex and fragment program
// profiles, creates a Cg context and compiles "vertex.cg" and "fragment.cg" (entry
// "main") from the first Cg search path; Enable and Disable bind them around a draw.
// Registers no message group and no object.
#ifndef KACMANAGERCG_H
#define KACMANAGERCG_H

#include <string>

#include "manager/managerobject/kacmanagerobject.h"
#include "object/resource/kacshader.h"
#include "platform/kaccg.h"

class KaCManagerCG : public KaCManagerObject<KaCShader *>
{
public:
    // A later call says so on standard output and returns the existing instance.
    static KaCManagerCG *CreateSingleton(void);

    KaCManagerCG();
    ~KaCManagerCG() override;

    // Every set-up failure is one log line and an early end; Init itself never fails.
    void Init() override;
    void Reset() override;
    void Reload() override;

    bool Add(std::string FileName);
    void Enable(std::string Name);
    void Disable(void);

    bool IsCgOn(void) const { return CgOn; }
    CGcontext GetContext(void) const { return Context; }
    CGprogram GetVertexProgram(void) const { return VertexProgram; }
    CGprogram GetFragmentProgram(void) const { return FragmentProgram; }
    CGprofile GetVertexProfile(void) const { return VertexProfile; }
    CGprofile GetFragmentProfile(void) const { return FragmentProfile; }
    CGparameter GetPositionParameter(void) const { return PositionParameter; }
    CGparameter GetMatrixParameter(void) const { return MatrixParameter; }

private:
    // False, with Cg off, when neither profile of a class is supported.
    bool CheckProfiles(void);
    // False when the runtime has no latest profile of the class.
    bool TakeLatestProfile(CGGLenum ProfileClass, CGprofile *Profile);
    // The program of FileName from the first Cg search path; null after logging the
    // runtime's error text.
    CGprogram CreateProgram(std::string FileName, CGprofile Profile);

    bool CgOn = true;
    CGcontext Context = nullptr;
    CGprogram VertexProgram = nullptr;
    CGprogram FragmentProgram = nullptr;
    CGprofile VertexProfile = CG_PROFILE_UNKNOWN;
    CGprofile FragmentProfile = CG_PROFILE_UNKNOWN;
    CGparameter PositionParameter = nullptr;
    CGparameter MatrixParameter = nullptr;
};

#endif
