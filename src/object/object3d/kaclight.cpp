/*
 * Each setter stores its value, clamps it where it has a range, and sends it through GetLightEnum,
 * so with a light number of 8 or above OpenGL rejects every send. The numbered constructor sends a
 * full set of values through Reset; the default one sends only its position. OpenGL transforms a
 * position by the modelview current when it is sent, which is why Draw sends it again under the
 * scene's matrix.
 */
#include "object/object3d/kaclight.h"

#include <algorithm>

#include "common/kaccallstack.h"

namespace
{
// Light numbers 0 to 7, mapped to GL_LIGHT0 to GL_LIGHT7.
const int LightCount = 8;
const float MarkerRadius = 5.0f;
const float MaxSpotExponent = 128.0f;
const float MaxAttenuation = 5.0f;
// The widest real cut-off; SetSpotCutOff jumps between it and 180 with nothing in between.
const float WidestCone = 90.0f;
const float NoCone = 180.0f;

// Low must not exceed High; 7 in 0..5 gives 5, and -1 gives 0.
float Clamp(float Value, float Low, float High)
{
    return std::min(std::max(Value, Low), High);
}
}

KaCLight::KaCLight()
KA_GUARD_BEGIN
    LightNumber = 0;
    SetName("KaCLight");
    SetType(Kalvadan::KAOBJECT_3D_LIGHT);
    // Being the first SetPosition, this allocates the object's position vector; w 0 makes light 0
    // directional.
    SetPosition(KaCVec4D(0.0f, 0.0f, 0.0f, 0.0f));
    Marker.AttachPosition(Position);
    Marker.SetRadius(MarkerRadius);
KA_GUARD_END("KaCLight::KaCLight(void)")

// Reset sets the cut-off to 180, which stays 180 only when rising from below: the stored
// value starts at the widest real cone.
KaCLight::KaCLight(GLenum Number)
KA_GUARD_BEGIN
    LightNumber = Number;
    SpotCutOff = WidestCone;
    Reset();
KA_GUARD_END("KaCLight::KaCLight(GLenum Number)")

void KaCLight::Reset()
{
    // Sends every parameter, so calling it after SetLightNumber gives the new light a full set of
    // values.
    KA_GUARD_BEGIN
    TurnOn();
    SetAmbient(KaCVec4D(0.0f, 0.0f, 0.0f, 1.0f));
    SetDiffuse(KaCVec4D(1.0f, 1.0f, 1.0f, 1.0f));
    SetSpecular(KaCVec4D(1.0f, 1.0f, 1.0f, 1.0f));
    SetPosition(KaCVec4D(5.0f, 5.0f, 5.0f, 1.0f));
    SetSpotExponent(0.0f);
    SetSpotCutOff(NoCone);
    SetConstantAttenuation(1.0f);
    SetLinearAttenuation(0.0f);
    SetQuadraticAttenuation(0.0f);
    KA_GUARD_END("void KaCLight::Reset(void)")
}

void KaCLight::SetLightNumber(GLenum light)
{
    KA_GUARD_BEGIN
    LightNumber = light;
    KA_GUARD_END("void KaCLight::SetLightNumber(GLenum light)")
}

GLenum KaCLight::GetLightEnum() const
{
    // LightNumber is unsigned, so this one comparison turns away every number from 8 up, including
    // any that wrapped from a negative int.
    if (LightNumber < static_cast<GLenum>(LightCount))
        return GL_LIGHT0 + LightNumber;
    return static_cast<GLenum>(-1);
}

void KaCLight::SendLight(GLenum Parameter, const float *Value) const
{
    // OpenGL reads four floats from Value for the colours and the position, and one for the spot
    // and attenuation values.
    glLightfv(GetLightEnum(), Parameter, Value);
}

void KaCLight::TurnOn()
{
    KA_GUARD_BEGIN
    glEnable(GetLightEnum());
    KA_GUARD_END("void KaCLight::TurnOn(void)")
}

void KaCLight::TurnOff()
{
    KA_GUARD_BEGIN
    glDisable(GetLightEnum());
    KA_GUARD_END("void KaCLight::TurnOff(void)")
}

void KaCLight::SetAmbient(KaCVec4D Value)
{
    KA_GUARD_BEGIN
    Ambient = Value;
    SendLight(GL_AMBIENT, &Ambient.x);
    KA_GUARD_END("void KaCLight::SetAmbient(KaCVec4D Value)")
}

void KaCLight::SetDiffuse(KaCVec4D Value)
{
    KA_GUARD_BEGIN
    Diffuse = Value;
    SendLight(GL_DIFFUSE, &Diffuse.x);
    KA_GUARD_END("void KaCLight::SetDiffuse(KaCVec4D Value)")
}

void KaCLight::SetSpecular(KaCVec4D Value)
{
    KA_GUARD_BEGIN
    Specular = Value;
    SendLight(GL_SPECULAR, &Specular.x);
    KA_GUARD_END("void KaCLight::SetSpecular(KaCVec4D Value)")
}

void KaCLight::SetPosition(KaCVec4D NewPosition)
{
    KA_GUARD_BEGIN
    KaCObject3D::SetPosition(KaCVec3D(NewPosition.x, NewPosition.y, NewPosition.z));
    LightPosition = NewPosition;
    // Attached again because the first call has only just created the vector the marker must
    // follow.
    Marker.AttachPosition(Position);
    SendLight(GL_POSITION, &LightPosition.x);
    KA_GUARD_END("void KaCLight::SetPosition(KaCVec4D Position)")
}

void KaCLight::SetPosition(KaCVec3D NewPosition)
{
    KA_GUARD_BEGIN
    KaCObject3D::SetPosition(NewPosition);
    Marker.AttachPosition(Position);
    // Built from the stored vector after the write, with w 1, so this form always makes a point
    // light.
    LightPosition = KaCVec4D(Position->x, Position->y, Position->z, 1.0f);
    SendLight(GL_POSITION, &LightPosition.x);
    KA_GUARD_END("void KaCLight::SetPosition(KaCVec3D Position)")
}

void KaCLight::SetSpotExponent(float Exponent)
{
    KA_GUARD_BEGIN
    SpotExponent = Clamp(Exponent, 0.0f, MaxSpotExponent);
    SendLight(GL_SPOT_EXPONENT, &SpotExponent);
    KA_GUARD_END("void KaCLight::SetSpotExponent(float Exponent)")
}

void KaCLight::SetSpotCutOff(float cut)
{
    KA_GUARD_BEGIN
    if (cut > SpotCutOff)
    {
        if (cut > WidestCone)
            cut = NoCone;
    }
    else
        cut = Clamp(cut, 0.0f, WidestCone);
    SpotCutOff = cut;
    SendLight(GL_SPOT_CUTOFF, &SpotCutOff);
    KA_GUARD_END("void KaCLight::SetSpotCutOff(float cut)")
}

void KaCLight::SetConstantAttenuation(float att)
{
    KA_GUARD_BEGIN
    ConstantAttenuation = Clamp(att, 0.0f, MaxAttenuation);
    SendLight(GL_CONSTANT_ATTENUATION, &ConstantAttenuation);
    KA_GUARD_END("void KaCLight::SetConstantAttenuation(float att)")
}

void KaCLight::SetLinearAttenuation(float att)
{
    KA_GUARD_BEGIN
    LinearAttenuation = Clamp(att, 0.0f, MaxAttenuation);
    SendLight(GL_LINEAR_ATTENUATION, &LinearAttenuation);
    KA_GUARD_END("void KaCLight::SetLinearAttenuation(float att)")
}

void KaCLight::SetQuadraticAttenuation(float att)
{
    KA_GUARD_BEGIN
    QuadraticAttenuation = Clamp(att, 0.0f, MaxAttenuation);
    SendLight(GL_QUADRATIC_ATTENUATION, &QuadraticAttenuation);
    KA_GUARD_END("void KaCLight::SetQuadraticAttenuation(float att)")
}

float KaCLight::GetSpotExponent() const
{
    KA_GUARD_BEGIN
    return SpotExponent;
    KA_GUARD_END("float KaCLight::GetSpotExponent(void)")
}

float KaCLight::GetSpotCutOff() const
{
    KA_GUARD_BEGIN
    return SpotCutOff;
    KA_GUARD_END("float KaCLight::GetSpotCutOff(void)")
}

float KaCLight::GetConstantAttenuation() const
{
    KA_GUARD_BEGIN
    return ConstantAttenuation;
    KA_GUARD_END("float KaCLight::GetConstantAttenuation(void)")
}

float KaCLight::GetLinearAttenuation() const
{
    KA_GUARD_BEGIN
    return LinearAttenuation;
    KA_GUARD_END("float KaCLight::GetLinearAttenuation(void)")
}

float KaCLight::GetQuadraticAttenuation() const
{
    KA_GUARD_BEGIN
    return QuadraticAttenuation;
    KA_GUARD_END("float KaCLight::GetQuadraticAttenuation(void)")
}

void KaCLight::IncSpotExponent(float inc)
{
    KA_GUARD_BEGIN
    SetSpotExponent(SpotExponent + inc);
    KA_GUARD_END("void KaCLight::IncSpotExponent(float inc)")
}

void KaCLight::IncSpotCutOff(float inc)
{
    KA_GUARD_BEGIN
    SetSpotCutOff(SpotCutOff + inc);
    KA_GUARD_END("void KaCLight::IncSpotCutOff(float inc)")
}

void KaCLight::IncConstantAttenuation(float inc)
{
    KA_GUARD_BEGIN
    SetConstantAttenuation(ConstantAttenuation + inc);
    KA_GUARD_END("void KaCLight::IncConstantAttenuation(float inc)")
}

void KaCLight::IncLinearAttenuation(float inc)
{
    KA_GUARD_BEGIN
    SetLinearAttenuation(LinearAttenuation + inc);
    KA_GUARD_END("void KaCLight::IncLinearAttenuation(float inc)")
}

void KaCLight::IncQuadraticAttenuation(float inc)
{
    KA_GUARD_BEGIN
    SetQuadraticAttenuation(QuadraticAttenuation + inc);
    KA_GUARD_END("void KaCLight::IncQuadraticAttenuation(float inc)")
}

// Lighting is switched on afterwards whatever it was before.
void KaCLight::Draw()
{
    KA_GUARD_BEGIN
    glPushMatrix();
    try
    {
        // Sent again so the light takes the modelview of the frame being drawn, not the one
        // current when the position was set.
        SendLight(GL_POSITION, &LightPosition.x);
        // Lighting is off so that the marker shows in plain white whatever the lights are.
        glDisable(GL_LIGHTING);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        Marker.SetColor(KaCVec4D(1.0f, 1.0f, 1.0f, 1.0f));
        Marker.Draw();
    }
    catch (...)
    {
        // No matrix stays pushed behind a failed draw.
        glPopMatrix();
        throw;
    }
    glEnable(GL_LIGHTING);
    glPopMatrix();
    KA_GUARD_END("void KaCLight::Draw(void)")
}
