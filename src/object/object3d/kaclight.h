// One fixed-function OpenGL light (GL_LIGHT0 to GL_LIGHT7) as a 3D object: every setter
// stores its value and sends it to OpenGL at once, so the object mirrors its light. A
// wireframe sphere marker shares the light's position vector.
#ifndef KACLIGHT_H
#define KACLIGHT_H

#include <GL/gl.h>

#include "math/kacvec3d.h"
#include "math/kacvec4d.h"
#include "object/object3d/gizmo/kacgizmosphere.h"
#include "object/object3d/kacobject3d.h"

class KaCLight : public KaCObject3D
{
public:
    // Light 0 at (0, 0, 0, 0); neither switched on nor given colours.
    KaCLight();
    // Keeps the 3D object's name and kind; switched on with Reset's values.
    explicit KaCLight(GLenum Number);
    ~KaCLight() override {}

    // Re-sends the position under the current modelview and draws the marker.
    void Draw() override;

    // Switched on, white light from (5, 5, 5), no spot cone, no attenuation.
    void Reset();
    // Sends nothing: values already sent stay with the previous light.
    void SetLightNumber(GLenum light);
    GLenum GetLightNumber() const { return LightNumber; }
    // GL_LIGHT0 + number for 0..7; any other number gives all bits set, which OpenGL
    // rejects, so the calls change no light.
    GLenum GetLightEnum() const;
    void TurnOn();
    void TurnOff();

    void SetAmbient(KaCVec4D Value);
    void SetDiffuse(KaCVec4D Value);
    void SetSpecular(KaCVec4D Value);
    // w 1 makes a point light, w 0 a directional one.
    void SetPosition(KaCVec4D Position);
    // A point light (w 1).
    void SetPosition(KaCVec3D Position);
    KaCVec4D GetAmbient() const { return Ambient; }
    KaCVec4D GetDiffuse() const { return Diffuse; }
    KaCVec4D GetSpecular() const { return Specular; }
    KaCVec4D GetLightPosition() const { return LightPosition; }

    // 0..128.
    void SetSpotExponent(float Exponent);
    // 0..90, or 180 for no cone: rising past 90 switches the cone off, falling from 180
    // lands on 90.
    void SetSpotCutOff(float cut);
    // Each 0..5.
    void SetConstantAttenuation(float att);
    void SetLinearAttenuation(float att);
    void SetQuadraticAttenuation(float att);
    float GetSpotExponent() const;
    float GetSpotCutOff() const;
    float GetConstantAttenuation() const;
    float GetLinearAttenuation() const;
    float GetQuadraticAttenuation() const;
    void IncSpotExponent(float inc);
    void IncSpotCutOff(float inc);
    void IncConstantAttenuation(float inc);
    void IncLinearAttenuation(float inc);
    void IncQuadraticAttenuation(float inc);

    const KaCGizmoSphere &GetMarker() const { return Marker; }

private:
    void SendLight(GLenum Parameter, const float *Value) const;

    GLenum LightNumber = 0;
    KaCVec4D Ambient;
    KaCVec4D Diffuse;
    KaCVec4D Specular;
    KaCVec4D LightPosition;
    // OpenGL's values for a fresh light; the numbered constructor starts the cut-off
    // lower (see there).
    float SpotExponent = 0.0f;
    float SpotCutOff = 180.0f;
    float ConstantAttenuation = 1.0f;
    float LinearAttenuation = 0.0f;
    float QuadraticAttenuation = 0.0f;
    KaCGizmoSphere Marker;
};

#endif
