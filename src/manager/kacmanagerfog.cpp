/*
 * Holds the fixed-function fog state (mode, color, start, end, density and the enable flag) and
 * mirrors it into OpenGL. Each setter stores its value and passes its bit to SendOrKeep, which
 * calls glFog at once when a context exists and otherwise ORs the bit into Unsent. Init runs once
 * the context is open: it either enables fog, which sends all values, or sends only the bits held
 * in Unsent, and then it looks up the fog-coordinate entry point. The constructor calls Reset to
 * restore the defaults.
 */
#include "manager/kacmanagerfog.h"

#include <string>

#include "common/kaccallstack.h"
#include "common/kacshareddata.h"
#include "platform/kacglproc.h"

namespace
{
// ProbeFogCoord searches the driver's extension string for this name before it fetches the entry
// point.
const char *const FogCoordExtension = "GL_EXT_fog_coord";
const char *const FogCoordEntryPoint = "glFogCoordfEXT";

// Used only for the color components: 1.3 becomes 1.0 and -0.2 becomes 0.0. Start, end and density
// are stored unclamped.
float ClampUnit(float Value)
{
    if (Value > 1.0f)
        Value = 1.0f;
    if (Value < 0.0f)
        Value = 0.0f;
    return Value;
}
}

KaCManagerFog *KaCManagerFog::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerFog>(KaSingletonForm::Return);
    KA_GUARD_END("KaCManagerFog* KaCManagerFog::CreateSingleton(void)")
}

// The kernel creates the managers before any OpenGL context exists: Reset then only
// stores its values, which OpenGL never receives; a setter run before the context marks
// its value for Init to send once the render API has opened the context.
KaCManagerFog::KaCManagerFog()
KA_GUARD_BEGIN_WITH(KaCManager("KaManagerFog"))
    Enabled = false;
    // Stays null until ProbeFogCoord finds the extension; while it is null, SetVolumetricFogCoord
    // does nothing.
    FogCoordf = nullptr;
    Reset();
KA_GUARD_END("KaCManagerFog::KaCManagerFog(void)")

void KaCManagerFog::Init()
{
    KA_GUARD_BEGIN
    SetPriority(2);
    // Enabled can be true here only if EnableFog ran before the context existed, in which case it
    // set just the flag.
    if (Enabled)
        EnableFog();
    else
        SendFogValues(Unsent);
    // Cleared after either branch, because EnableFog sends all values and SendFogValues has just
    // sent the marked ones.
    Unsent = 0;
    ProbeFogCoord(KaGetExtensionString());
    WriteInitLine();
    KA_GUARD_END("void KaCManagerFog::Init(void)")
}

void KaCManagerFog::ProbeFogCoord(const std::string &Extensions)
{
    KA_GUARD_BEGIN
    FogCoordf = nullptr;
    if (Extensions.find(FogCoordExtension) == std::string::npos)
    {
        SharedData->Log << "KaManagerFog::OpenGl glFogCoordfEXT extension missing" << std::endl;
        return;
    }
    FogCoordf = reinterpret_cast<void (*)(GLfloat)>(KaGetProcAddress(FogCoordEntryPoint));
    SharedData->Log << "KaManagerFog::glFogCoordfEXT found and enable" << std::endl;
    KA_GUARD_END("void KaCManagerFog::ProbeFogCoord(const std::string &Extensions)")
}

void KaCManagerFog::Reset()
{
    KA_GUARD_BEGIN
    SetAlgo(GL_LINEAR);
    SetFogColor(0.8f, 0.8f, 0.5f, 1.0f);
    SetStartPoint(100.0f);
    SetEndPoint(300.0f);
    SetDensity(0.2f);
    Enabled = false;
    // With a context this also turns off GL_FOG.
    DisableFog();
    // Without a context OpenGL keeps its own defaults: nothing is left to send.
    Unsent = 0;
    KA_GUARD_END("void KaCManagerFog::Reset(void)")
}

void KaCManagerFog::Reload()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerFog::Reload(void)")
}

void KaCManagerFog::EnableFog(void)
{
    KA_GUARD_BEGIN
    Enabled = true;
    // Without a context only the flag is set, and Init calls EnableFog again later.
    if (!KaHasGLContext())
        return;
    glEnable(GL_FOG);
    // Sends all five values, which covers any that are still marked in Unsent.
    SendFogValues(AllFogValues);
    Unsent = 0;
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    KA_GUARD_END("void KaCManagerFog::EnableFog(void)")
}

void KaCManagerFog::DisableFog(void)
{
    KA_GUARD_BEGIN
    if (KaHasGLContext())
        glDisable(GL_FOG);
    Enabled = false;
    KA_GUARD_END("void KaCManagerFog::DisableFog(void)")
}

// Values is a bit mask. For example, ColorValue | StartValue sends only the color and the start
// point, and nothing is sent without a context.
void KaCManagerFog::SendFogValues(unsigned Values) const
{
    if (!KaHasGLContext())
        return;
    if (Values & ModeValue)
        glFogi(GL_FOG_MODE, static_cast<GLint>(Algo));
    if (Values & ColorValue)
        glFogfv(GL_FOG_COLOR, FogColor);
    if (Values & StartValue)
        glFogf(GL_FOG_START, StartPoint);
    if (Values & EndValue)
        glFogf(GL_FOG_END, EndPoint);
    if (Values & DensityValue)
        glFogf(GL_FOG_DENSITY, Density);
}

// With a context the value goes to OpenGL at once; without one Init sends it.
void KaCManagerFog::SendOrKeep(unsigned Value)
{
    if (KaHasGLContext())
        SendFogValues(Value);
    else
        Unsent |= Value;
}

void KaCManagerFog::SetAlgo(GLenum algo)
{
    KA_GUARD_BEGIN
    Algo = (algo == GL_EXP || algo == GL_EXP2) ? algo : GL_LINEAR;
    SendOrKeep(ModeValue);
    KA_GUARD_END("void KaCManagerFog::SetAlgo(GLenum algo)")
}

void KaCManagerFog::SetFogColor(float R, float G, float B, float A)
{
    KA_GUARD_BEGIN
    SetFogColorR(R);
    SetFogColorG(G);
    SetFogColorB(B);
    SetFogColorA(A);
    KA_GUARD_END("void KaCManagerFog::SetFogColor(float R, float G, float B, float A)")
}

void KaCManagerFog::SetFogColorComponent(KaFogColorComponent Component, float Value)
{
    FogColor[Component] = ClampUnit(Value);
    SendOrKeep(ColorValue);
}

void KaCManagerFog::SetFogValue(float &Field, unsigned FogValue, float Value)
{
    Field = Value;
    // No range check is made, so a negative density is stored as given.
    SendOrKeep(FogValue);
}

void KaCManagerFog::SetFogColorR(float R)
{
    KA_GUARD_BEGIN
    SetFogColorComponent(Red, R);
    KA_GUARD_END("void KaCManagerFog::SetFogColorR(float R)")
}

void KaCManagerFog::SetFogColorG(float G)
{
    KA_GUARD_BEGIN
    SetFogColorComponent(Green, G);
    KA_GUARD_END("void KaCManagerFog::SetFogColorG(float G)")
}

void KaCManagerFog::SetFogColorB(float B)
{
    KA_GUARD_BEGIN
    SetFogColorComponent(Blue, B);
    KA_GUARD_END("void KaCManagerFog::SetFogColorB(float B)")
}

void KaCManagerFog::SetFogColorA(float A)
{
    KA_GUARD_BEGIN
    SetFogColorComponent(Alpha, A);
    KA_GUARD_END("void KaCManagerFog::SetFogColorA(float A)")
}

void KaCManagerFog::IncFogColorR(float inc)
{
    KA_GUARD_BEGIN
    SetFogColorR(FogColor[Red] + inc);
    KA_GUARD_END("void KaCManagerFog::IncFogColorR(float inc)")
}

void KaCManagerFog::IncFogColorG(float inc)
{
    KA_GUARD_BEGIN
    SetFogColorG(FogColor[Green] + inc);
    KA_GUARD_END("void KaCManagerFog::IncFogColorG(float inc)")
}

void KaCManagerFog::IncFogColorB(float inc)
{
    KA_GUARD_BEGIN
    SetFogColorB(FogColor[Blue] + inc);
    KA_GUARD_END("void KaCManagerFog::IncFogColorB(float inc)")
}

void KaCManagerFog::IncFogColorA(float inc)
{
    KA_GUARD_BEGIN
    SetFogColorA(FogColor[Alpha] + inc);
    KA_GUARD_END("void KaCManagerFog::IncFogColorA(float inc)")
}

void KaCManagerFog::SetStartPoint(float P)
{
    KA_GUARD_BEGIN
    SetFogValue(StartPoint, StartValue, P);
    KA_GUARD_END("void KaCManagerFog::SetStartPoint(float P)")
}

void KaCManagerFog::SetEndPoint(float P)
{
    KA_GUARD_BEGIN
    SetFogValue(EndPoint, EndValue, P);
    KA_GUARD_END("void KaCManagerFog::SetEndPoint(float P)")
}

void KaCManagerFog::SetDensity(float P)
{
    KA_GUARD_BEGIN
    SetFogValue(Density, DensityValue, P);
    KA_GUARD_END("void KaCManagerFog::SetDensity(float P)")
}

void KaCManagerFog::IncStartPoint(float inc)
{
    KA_GUARD_BEGIN
    SetStartPoint(StartPoint + inc);
    KA_GUARD_END("void KaCManagerFog::IncStartPoint(float inc)")
}

void KaCManagerFog::IncEndPoint(float inc)
{
    KA_GUARD_BEGIN
    SetEndPoint(EndPoint + inc);
    KA_GUARD_END("void KaCManagerFog::IncEndPoint(float inc)")
}

void KaCManagerFog::IncDensity(float inc)
{
    KA_GUARD_BEGIN
    SetDensity(Density + inc);
    KA_GUARD_END("void KaCManagerFog::IncDensity(float inc)")
}

void KaCManagerFog::SetVolumetricFogCoord(GLfloat Value)
{
    KA_GUARD_BEGIN
    if (FogCoordf != nullptr)
        FogCoordf(Value);
    KA_GUARD_END("void KaCManagerFog::SetVolumetricFogCoord(GLfloat Value)")
}
