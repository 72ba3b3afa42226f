/*
 * Manages GLSL programs. Init probes the driver's extension string for four shader extensions and,
 * when shader objects are supported, fetches the program-binding entry point. Programs are read
 * from files into the registry, found later by registered name or by the text they were loaded
 * under, and a name that failed to load is remembered until Reset or Reload. SetCurrentObject
 * serves the drawing side: it finds or loads the program, hands it the stored attribute sources
 * and enables it; DisableProgram unbinds any program.
 */
#include "manager/managerobject/kacmanagerglshader.h"

#include <memory>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacmessage.h"
#include "common/kacshareddata.h"
#include "platform/kacglproc.h"

using namespace Kalvadan;

namespace
{
// The manager's own group has no names in the vocabulary.
const int GlShaderReset = GROUP_MANAGER_GL_SHADER + 1;
// The message ids follow the group id in order: reset is the group plus 1, list the group plus 4.
const int GlShaderReloadByName = GROUP_MANAGER_GL_SHADER + 2;
const int GlShaderLoad = GROUP_MANAGER_GL_SHADER + 3;
const int GlShaderList = GROUP_MANAGER_GL_SHADER + 4;

struct KaCGlExtensionProbe
{
    const char *Extension;
    // The flag this probe sets, as a member pointer, so one loop fills all four.
    bool KaCManagerGlShader::*Flag;
};
}

KaCManagerGlShader *KaCManagerGlShader::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerGlShader>(KaSingletonForm::Return);
    KA_GUARD_END("KaCManagerGlShader* KaCManagerGlShader::CreateSingleton(void)")
}

KaCManagerGlShader::KaCManagerGlShader()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerGlShader"))
KA_GUARD_END("KaCManagerGlShader::KaCManagerGlShader(void)")

void KaCManagerGlShader::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCGLShader *>::Init();
    SetPriority(2);
    ProbeExtensions(KaGetExtensionString());
    // Without shader objects UseProgramObject stays null and DisableProgram does nothing.
    if (ShaderObjectsSupported)
        UseProgramObject = reinterpret_cast<PFNGLUSEPROGRAMOBJECTARBPROC>(KaGetProcAddress("glUseProgramObjectARB"));
    WriteInitLine();
    KA_GUARD_END("void KaCManagerGlShader::Init(void)")
}

void KaCManagerGlShader::ProbeExtensions(const std::string &Extensions)
{
    KA_GUARD_BEGIN
    // Substring search, as the driver's names are matched here; the table stands inside
    // the class's scope to reach its private flags.
    static const KaCGlExtensionProbe Probes[] = {
        {"GL_ARB_shader_objects", &KaCManagerGlShader::ShaderObjectsSupported},
        {"GL_ARB_fragment_shader", &KaCManagerGlShader::FragmentShaderSupported},
        {"GL_ARB_vertex_shader", &KaCManagerGlShader::VertexShaderSupported},
        {"GL_ARB_shading_language_100", &KaCManagerGlShader::ShadingLanguageSupported},
    };
    for (const KaCGlExtensionProbe &Probe : Probes)
    {
        // Each flag is written on every probe, true or false, so a second call replaces earlier
        // results.
        this->*Probe.Flag = Extensions.find(Probe.Extension) != std::string::npos;
        SharedData->FluxConsol << std::string("KaCManagerGlShader::") << std::string(Probe.Extension)
                               << std::string(this->*Probe.Flag ? " enable." : " not supported.");
        SharedData->FluxConsol.Endl();
    }
    // The summary line appears only when all four flags are set.
    if (AllExtensionsSupported())
    {
        SharedData->FluxConsol << std::string("KaCManagerGlShader::GLSH enable all extension loaded");
        SharedData->FluxConsol.Endl();
    }
    KA_GUARD_END("void KaCManagerGlShader::ProbeExtensions(const std::string &Extensions)")
}

bool KaCManagerGlShader::AllExtensionsSupported(void) const
{
    return ShaderObjectsSupported && FragmentShaderSupported && VertexShaderSupported && ShadingLanguageSupported;
}

void KaCManagerGlShader::Reset()
{
    KA_GUARD_BEGIN
    ForgetFailedNames();
    KA_GUARD_END("void KaCManagerGlShader::Reset(void)")
}

void KaCManagerGlShader::Reload()
{
    KA_GUARD_BEGIN
    ForgetFailedNames();
    KA_GUARD_END("void KaCManagerGlShader::Reload(void)")
}

void KaCManagerGlShader::InputMessage(KaCMessage *MessagePtr)
{
    KA_GUARD_BEGIN
    const int Id = MessagePtr->GetId();
    // Kernel messages are answered by the base class before the shader messages.
    if (AnswerKernelMessage(Id))
        return;
    if (Id == GlShaderReset)
        Reset();
    else if (Id == GlShaderReloadByName)
        ReloadByName(*MessagePtr);
    else if (Id == GlShaderLoad)
        Load(MessagePtr->GetParameterNumberAsString(0));
    else if (Id == GlShaderList)
        ListObjects("Material name:");
    KA_GUARD_END("void KaCManagerGlShader::InputMessage(KaCMessage *MessagePtr)")
}

void KaCManagerGlShader::ReloadByName(const KaCMessage &Message)
{
    KA_GUARD_BEGIN
    if (Message.GetNumberParameter() >= 1)
        ReloadObjectsNamed(Message.GetParameterNumberAsString(0));
    // Clearing the failed names after the reload lets names that failed before be tried again on
    // their next request.
    Reload();
    KA_GUARD_END("void KaCManagerGlShader::ReloadByName(const KaCMessage &Message)")
}

std::unique_ptr<KaCGLShader> KaCManagerGlShader::LoadObject(const std::string &FileName)
{
    KA_GUARD_BEGIN
    std::unique_ptr<KaCGLShader> Shader;
    try
    {
        // Created inside the try so that a constructor failure is also logged and returned as
        // null.
        Shader.reset(new KaCGLShader());
        Shader->CheckGLError(__FILE__, __LINE__);
        Shader->LoadFile(FileName);
    }
    catch (const KaCExpFileNotFound &Failure)
    {
        SharedData->Log << "KaCManagerGlShader::KaCExpFileNotFound->" << Failure.Text << std::endl;
        // The unique_ptr frees a half-loaded shader on each failure path.
        return nullptr;
    }
    catch (...)
    {
        SharedData->Log << "KaCManagerGlShader KaCeption loading Shader" << std::endl;
        return nullptr;
    }
    return Shader;
    KA_GUARD_END("std::unique_ptr<KaCGLShader> KaCManagerGlShader::LoadObject(const std::string &FileName)")
}

// A material may name a program by its file ("toon.glsl"), which is never the program's
// registered name: the text it was loaded under finds it too, so it is not read each draw.
KaId KaCManagerGlShader::Load(std::string FileName)
{
    KA_GUARD_BEGIN
    const KaId Known = FindFiled(FileName);
    if (Known != -1)
        return Known;
    return LoadOwned(FileName);
    KA_GUARD_END("Kalvadan::KaId KaCManagerGlShader::Load(std::string FileName)")
}

// The material asks for its program on every draw: a name that failed is not read
// again, nor its lines written, until a reset or reload.
KaId KaCManagerGlShader::SetCurrentObject(std::string Name)
{
    KA_GUARD_BEGIN
    if (Name.empty())
        return -1;
    if (FindFiled(Name) == -1 && !HasFailed(Name))
        SharedData->Log << "ADD SHADER:" << Name << std::endl;
    CurrentId = FindOrLoad(Name);
    KaCGLShader *Shader = GetObject(CurrentId);
    if (Shader == nullptr)
    {
        // A name that is neither registered nor loadable leaves no program current.
        CurrentId = -1;
        return -1;
    }
    // The sources are handed over on every call, so a source changed with SetAttributeSource
    // reaches the program the next time it is made current.
    for (int Index = 0; Index < KaCGLShader::AttributeValueCount; ++Index)
        Shader->SetAttributeValue(Index, AttributeSources[Index]);
    Shader->Enable();
    return CurrentId;
    KA_GUARD_END("Kalvadan::KaId KaCManagerGlShader::SetCurrentObject(std::string Name)")
}

void KaCManagerGlShader::DisableProgram(void)
{
    KA_GUARD_BEGIN
    if (UseProgramObject != nullptr)
        UseProgramObject(0);
    KA_GUARD_END("void KaCManagerGlShader::DisableProgram(void)")
}

KaId KaCManagerGlShader::Add(KaCGLShader *Shader)
{
    KA_GUARD_BEGIN
    if (Shader == nullptr)
        return -1;
    // A shader whose name is already registered is refused with -1, as is null; a refused shader
    // is not taken into the registry.
    for (const auto &Entry : ObjectMap)
        if (Entry.second->GetName() == Shader->GetName())
            return -1;
    return KaCManagerObject<KaCGLShader *>::Add(Shader);
    KA_GUARD_END("Kalvadan::KaId KaCManagerGlShader::Add(KaCGLShader *Shader)")
}

void KaCManagerGlShader::SetAttributeSource(int Index, float *Source)
{
    // An index out of range is ignored.
    if (Index >= 0 && Index < KaCGLShader::AttributeValueCount)
        AttributeSources[Index] = Source;
}

void KaCManagerGlShader::SetUnitTextureId(int Unit, KaId Id)
{
    // Units 1 to 3 map to slots 0 to 2: unit 2 goes to UnitTextureIds[1]; any other unit is
    // ignored.
    if (Unit >= 1 && Unit <= 3)
        UnitTextureIds[Unit - 1] = Id;
}

KaId KaCManagerGlShader::GetUnitTextureId(int Unit) const
{
    // Any unit outside 1 to 3 reads as 0.
    return Unit >= 1 && Unit <= 3 ? UnitTextureIds[Unit - 1] : 0;
}
