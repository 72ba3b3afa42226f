// The fog manager (slot MANAGER_FOG): the engine's OpenGL fog settings (equation, colour,
// start, end, density, on or off) and the fog-coordinate entry point. It listens to no
// message and takes no part in the render pass; the fog changes only through its setters.
#ifndef KACMANAGERFOG_H
#define KACMANAGERFOG_H

#include <GL/gl.h>

#include <string>

#include "manager/kacmanager.h"

class KaCManagerFog : public KaCManager
{
public:
    // A later call says so on standard output and returns the manager made first.
    static KaCManagerFog *CreateSingleton(void);

    KaCManagerFog();

    // Sends the settings changed before the context to OpenGL (all of them, with the fog
    // switched on, when EnableFog ran before), then looks for the fog-coordinate extension.
    void Init() override;
    void Reset() override;
    void Reload() override;

    void EnableFog(void);
    void DisableFog(void);

    // GL_EXP and GL_EXP2 are kept; any other value becomes GL_LINEAR.
    void SetAlgo(GLenum algo);
    // Each component is clamped into 0..1.
    void SetFogColor(float R, float G, float B, float A);
    void SetFogColorR(float R);
    void SetFogColorG(float G);
    void SetFogColorB(float B);
    void SetFogColorA(float A);
    void IncFogColorR(float inc);
    void IncFogColorG(float inc);
    void IncFogColorB(float inc);
    void IncFogColorA(float inc);
    // No range check: a start beyond the end is kept as given.
    void SetStartPoint(float P);
    void SetEndPoint(float P);
    void SetDensity(float P);
    void IncStartPoint(float inc);
    void IncEndPoint(float inc);
    void IncDensity(float inc);

    float GetFogColorR() const { return FogColor[Red]; }
    float GetFogColorG() const { return FogColor[Green]; }
    float GetFogColorB() const { return FogColor[Blue]; }
    float GetFogColorA() const { return FogColor[Alpha]; }
    float GetStartPoint() const { return StartPoint; }
    float GetEndPoint() const { return EndPoint; }
    float GetDensity() const { return Density; }

    // The current fog coordinate; does nothing unless Init found the extension.
    void SetVolumetricFogCoord(GLfloat Value);

protected:
    // Takes the entry point when Extensions names "GL_EXT_fog_coord" and logs which.
    void ProbeFogCoord(const std::string &Extensions);

private:
    enum KaFogColorComponent
    {
        Red,
        Green,
        Blue,
        Alpha,
        ComponentCount
    };

    // One bit per OpenGL fog value.
    enum KaFogValue : unsigned
    {
        ModeValue = 1,
        ColorValue = 2,
        StartValue = 4,
        EndValue = 8,
        DensityValue = 16,
        AllFogValues = 31
    };

    void SetFogColorComponent(KaFogColorComponent Component, float Value);
    // Stores a distance or the density and passes it to OpenGL as FogValue.
    void SetFogValue(float &Field, unsigned FogValue, float Value);
    // The stored values named by the bits of Values.
    void SendFogValues(unsigned Values) const;
    void SendOrKeep(unsigned Value);

    float FogColor[ComponentCount];
    float StartPoint;
    float EndPoint;
    float Density;
    GLenum Algo;
    bool Enabled;
    // Values set while no context existed, sent by Init.
    unsigned Unsent = 0;
    void (*FogCoordf)(GLfloat Coord);
};

#endif
