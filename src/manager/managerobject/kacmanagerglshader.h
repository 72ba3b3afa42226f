// The GLSL manager (slot MANAGER_GLSHADER): owns every GLSL program of the run. Init
// probes the four ARB extensions GLSL needs and says so on the console; afterwards the
// material hands in its per-draw values and makes a program current by name, loading it
// on first use. Registers no message group; InputMessage answers the kernel messages and
// 610001-610004 when called directly.
#ifndef KACMANAGERGLSHADER_H
#define KACMANAGERGLSHADER_H

#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>
#include <string>

#include "common/kaobjecttype.h"
#include "manager/managerobject/kacmanagerobject.h"
#include "object/resource/kacglshader.h"

class KaCManagerGlShader : public KaCManagerObject<KaCGLShader *>
{
public:
    // A later call says so on standard output and returns the existing instance.
    static KaCManagerGlShader *CreateSingleton(void);

    KaCManagerGlShader();

    void Init() override;
    // Programs stay registered for the whole run: both only forget the names that
    // failed to load, so that they are tried again.
    void Reset() override;
    void Reload() override;
    void InputMessage(KaCMessage *MessagePtr) override;

    // The id of the program known by FileName, else a new program loaded from it; -1
    // when the load fails, after its log line.
    Kalvadan::KaId Load(std::string FileName);
    // Loads the program on first use, hands it the attribute sources and enables it;
    // -1 when Name is empty or its load fails. A failed name is not read again until a
    // reset or reload.
    Kalvadan::KaId SetCurrentObject(std::string Name);
    using KaCManagerObject<KaCGLShader *>::SetCurrentObject;
    // The manager hears no kernel message: the material manager passes the kernel's
    // reset and reload on through this.
    using KaCManagerObject<KaCGLShader *>::ForgetFailedNames;
    void DisableProgram(void);
    // Registers the program unless one of the same name is registered; its id or -1.
    Kalvadan::KaId Add(KaCGLShader *Shader);

    // Sets the four flags from an extension string and writes the console lines.
    void ProbeExtensions(const std::string &Extensions);
    bool AllExtensionsSupported(void) const;

    // The material's per-draw values: vertex, normal, tangent and binormal arrays, the
    // triangle count and the texture ids of its units 1 to 3.
    void SetAttributeSource(int Index, float *Source);
    void SetElementCount(int Count) { ElementCount = Count; }
    void SetUnitTextureId(int Unit, Kalvadan::KaId Id);
    int GetElementCount(void) const { return ElementCount; }
    Kalvadan::KaId GetUnitTextureId(int Unit) const;

protected:
    // A new program read from FileName; null after one log line when it cannot be read.
    std::unique_ptr<KaCGLShader> LoadObject(const std::string &FileName) override;

private:
    void ReloadByName(const KaCMessage &Message);

    bool ShaderObjectsSupported = false;
    bool FragmentShaderSupported = false;
    bool VertexShaderSupported = false;
    bool ShadingLanguageSupported = false;
    PFNGLUSEPROGRAMOBJECTARBPROC UseProgramObject = nullptr;
    float *AttributeSources[KaCGLShader::AttributeValueCount] = {nullptr, nullptr, nullptr, nullptr};
    int ElementCount = 0;
    Kalvadan::KaId UnitTextureIds[3] = {0, 0, 0};
};

#endif
