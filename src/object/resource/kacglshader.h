// One GLSL program: a `.glsl` key file naming a vertex and a fragment source, compiled
// and linked through the ARB shader-object extensions, with its constant uniforms and the
// vertex attributes the GLSL manager feeds it per draw. Built while the GL context is
// current: the constructor fetches the entry points.
#ifndef KACGLSHADER_H
#define KACGLSHADER_H

#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "object/resource/kacresource.h"

class KaCFileIn;

// One "Variable Type" entry of the uniform list; types 0 (float) and 4 (int) carry a
// name and one value.
struct KaCGLShaderUniform
{
    int Type = 0;
    std::string Name;
    std::vector<int> IntValues;
    std::vector<float> FloatValues;
};

// One entry of the attribute list; types 1, 2 and 3 carry a name. Pointer is the
// program's value pointer for the type when the file was read; Enable reads the
// program's current one instead.
struct KaCGLShaderAttribute
{
    int Type = 0;
    std::string Name;
    std::vector<int> IntValues;
    std::vector<float> FloatValues;
    float *Pointer = nullptr;
};

// The program's entry points: type, name, and the extension that offers it. An entry
// point whose extension the driver's string lacks stays null.
#define KA_GLSHADER_ENTRY_POINTS(X)                                                              \
    X(PFNGLCREATEPROGRAMOBJECTARBPROC, glCreateProgramObjectARB, "GL_ARB_shader_objects")       \
    X(PFNGLCREATESHADEROBJECTARBPROC, glCreateShaderObjectARB, "GL_ARB_shader_objects")         \
    X(PFNGLDELETEOBJECTARBPROC, glDeleteObjectARB, "GL_ARB_shader_objects")                     \
    X(PFNGLDETACHOBJECTARBPROC, glDetachObjectARB, "GL_ARB_shader_objects")                     \
    X(PFNGLATTACHOBJECTARBPROC, glAttachObjectARB, "GL_ARB_shader_objects")                     \
    X(PFNGLSHADERSOURCEARBPROC, glShaderSourceARB, "GL_ARB_shader_objects")                     \
    X(PFNGLCOMPILESHADERARBPROC, glCompileShaderARB, "GL_ARB_shader_objects")                   \
    X(PFNGLLINKPROGRAMARBPROC, glLinkProgramARB, "GL_ARB_shader_objects")                       \
    X(PFNGLGETINFOLOGARBPROC, glGetInfoLogARB, "GL_ARB_shader_objects")                         \
    X(PFNGLUSEPROGRAMOBJECTARBPROC, glUseProgramObjectARB, "GL_ARB_shader_objects")             \
    X(PFNGLGETOBJECTPARAMETERIVARBPROC, glGetObjectParameterivARB, "GL_ARB_shader_objects")     \
    X(PFNGLGETOBJECTPARAMETERFVARBPROC, glGetObjectParameterfvARB, "GL_ARB_shader_objects")     \
    X(PFNGLGETUNIFORMLOCATIONARBPROC, glGetUniformLocationARB, "GL_ARB_shader_objects")         \
    X(PFNGLGETATTRIBLOCATIONARBPROC, glGetAttribLocationARB, "GL_ARB_vertex_shader")            \
    X(PFNGLBINDATTRIBLOCATIONARBPROC, glBindAttribLocationARB, "GL_ARB_vertex_shader")          \
    X(PFNGLUNIFORM1FARBPROC, glUniform1fARB, "GL_ARB_shader_objects")                           \
    X(PFNGLUNIFORM2FARBPROC, glUniform2fARB, "GL_ARB_shader_objects")                           \
    X(PFNGLUNIFORM3FARBPROC, glUniform3fARB, "GL_ARB_shader_objects")                           \
    X(PFNGLUNIFORM4FARBPROC, glUniform4fARB, "GL_ARB_shader_objects")                           \
    X(PFNGLUNIFORM1IARBPROC, glUniform1iARB, "GL_ARB_shader_objects")                           \
    X(PFNGLUNIFORM2IARBPROC, glUniform2iARB, "GL_ARB_shader_objects")                           \
    X(PFNGLUNIFORM3IARBPROC, glUniform3iARB, "GL_ARB_shader_objects")                           \
    X(PFNGLUNIFORM4IARBPROC, glUniform4iARB, "GL_ARB_shader_objects")                           \
    X(PFNGLUNIFORM1FVARBPROC, glUniform1fvARB, "GL_ARB_shader_objects")                         \
    X(PFNGLUNIFORM2FVARBPROC, glUniform2fvARB, "GL_ARB_shader_objects")                         \
    X(PFNGLUNIFORM3FVARBPROC, glUniform3fvARB, "GL_ARB_shader_objects")                         \
    X(PFNGLUNIFORM4FVARBPROC, glUniform4fvARB, "GL_ARB_shader_objects")                         \
    X(PFNGLUNIFORM1IVARBPROC, glUniform1ivARB, "GL_ARB_shader_objects")                         \
    X(PFNGLUNIFORM2IVARBPROC, glUniform2ivARB, "GL_ARB_shader_objects")                         \
    X(PFNGLUNIFORM3IVARBPROC, glUniform3ivARB, "GL_ARB_shader_objects")                         \
    X(PFNGLUNIFORM4IVARBPROC, glUniform4ivARB, "GL_ARB_shader_objects")                         \
    X(PFNGLUNIFORMMATRIX2FVARBPROC, glUniformMatrix2fvARB, "GL_ARB_shader_objects")             \
    X(PFNGLUNIFORMMATRIX3FVARBPROC, glUniformMatrix3fvARB, "GL_ARB_shader_objects")             \
    X(PFNGLUNIFORMMATRIX4FVARBPROC, glUniformMatrix4fvARB, "GL_ARB_shader_objects")             \
    X(PFNGLVERTEXATTRIB4FVARBPROC, glVertexAttrib4fvARB, "GL_ARB_vertex_shader")                \
    X(PFNGLVERTEXATTRIB3FVARBPROC, glVertexAttrib3fvARB, "GL_ARB_vertex_shader")                \
    X(PFNGLVERTEXATTRIB2FVARBPROC, glVertexAttrib2fvARB, "GL_ARB_vertex_shader")                \
    X(PFNGLVERTEXATTRIB1FVARBPROC, glVertexAttrib1fvARB, "GL_ARB_vertex_shader")                \
    X(PFNGLVERTEXATTRIB4FARBPROC, glVertexAttrib4fARB, "GL_ARB_vertex_shader")                  \
    X(PFNGLVERTEXATTRIB3FARBPROC, glVertexAttrib3fARB, "GL_ARB_vertex_shader")                  \
    X(PFNGLVERTEXATTRIB2FARBPROC, glVertexAttrib2fARB, "GL_ARB_vertex_shader")                  \
    X(PFNGLVERTEXATTRIB1FARBPROC, glVertexAttrib1fARB, "GL_ARB_vertex_shader")                  \
    X(PFNGLGETUNIFORMFVARBPROC, glGetUniformfvARB, "GL_ARB_shader_objects")                     \
    X(PFNGLGETUNIFORMIVARBPROC, glGetUniformivARB, "GL_ARB_shader_objects")

struct KaCGLShaderEntryPoints
{
#define KA_GLSHADER_DECLARE(Type, Name, Extension) Type Name = nullptr;
    KA_GLSHADER_ENTRY_POINTS(KA_GLSHADER_DECLARE)
#undef KA_GLSHADER_DECLARE
};

class KaCGLShader : public KaCResource
{
public:
    // The four per-draw value pointers: attribute type 3 reads the second, type 2 the
    // third, type 1 the fourth; the first is read by no type.
    static const int AttributeValueCount = 4;

    KaCGLShader();
    // The default construction, then LoadFile.
    explicit KaCGLShader(std::string FileName);
    ~KaCGLShader() override;
    KaCGLShader(const KaCGLShader &) = delete;
    KaCGLShader &operator=(const KaCGLShader &) = delete;

    // True once the key file is read, whether or not the sources compiled; false when a
    // source file cannot be read. A key file in no search path raises KaCExpFileNotFound.
    bool LoadFile(std::string FileName) override;

    bool CompileAndLink(const char *VertexText, const char *FragmentText);
    bool CheckGLError(const char *File, int Line);
    void Enable();
    void Disable();
    void SetAttributeValue(int Index, float *Value);

    // -1 after the not-found line when the linked program has no such uniform.
    int GetUniformLocation(const char *Name);
    bool SetUniform1f(const char *Name, float V0);
    bool SetUniform2f(const char *Name, float V0, float V1);
    bool SetUniform3f(const char *Name, float V0, float V1, float V2);
    bool SetUniform4f(const char *Name, float V0, float V1, float V2, float V3);
    bool SetUniform1i(const char *Name, int V0);
    bool SetUniform2i(const char *Name, int V0, int V1);
    bool SetUniform3i(const char *Name, int V0, int V1, int V2);
    bool SetUniform4i(const char *Name, int V0, int V1, int V2, int V3);
    bool SetUniform1fv(const char *Name, int Count, const float *Values);
    bool SetUniform2fv(const char *Name, int Count, const float *Values);
    bool SetUniform3fv(const char *Name, int Count, const float *Values);
    bool SetUniform4fv(const char *Name, int Count, const float *Values);
    bool SetUniform1iv(const char *Name, int Count, const int *Values);
    bool SetUniform2iv(const char *Name, int Count, const int *Values);
    bool SetUniform3iv(const char *Name, int Count, const int *Values);
    bool SetUniform4iv(const char *Name, int Count, const int *Values);
    bool SetUniformMatrix2fv(const char *Name, int Count, bool Transpose, const float *Values);
    bool SetUniformMatrix3fv(const char *Name, int Count, bool Transpose, const float *Values);
    bool SetUniformMatrix4fv(const char *Name, int Count, bool Transpose, const float *Values);
    // The location is asked even when -1, which leaves Values as they were and records a
    // GL error for the next CheckGLError.
    void GetUniformfv(const char *Name, float *Values);
    void GetUniformiv(const char *Name, int *Values);

    GLhandleARB GetProgram() const { return Program; }
    GLhandleARB GetVertexShader() const { return VertexShader; }
    GLhandleARB GetFragmentShader() const { return FragmentShader; }
    const char *GetVertexSource() const { return VertexSource.get(); }
    const char *GetFragmentSource() const { return FragmentSource.get(); }
    const std::string &GetVertexFile() const { return VertexFile; }
    const std::string &GetFragmentFile() const { return FragmentFile; }
    const std::vector<KaCGLShaderUniform> &GetUniforms() const { return Uniforms; }
    const std::vector<KaCGLShaderAttribute> &GetAttributes() const { return Attributes; }

private:
    void FetchEntryPoints();
    // What a key file holds; read whole before any of it replaces the program's own.
    struct KaCKeys
    {
        std::string Name;
        int Type = 0;
        std::string VertexFile;
        std::string FragmentFile;
        int NumberUniform = 0;
        std::vector<KaCGLShaderUniform> Uniforms;
        int NumberAttribute = 0;
        std::vector<KaCGLShaderAttribute> Attributes;
    };

    void ReleaseObjects();
    void ReadKeys(KaCFileIn &File, KaCKeys &Keys) const;
    // False at the end of the file, having added nothing.
    bool ReadUniform(KaCFileIn &File, std::vector<KaCGLShaderUniform> &List) const;
    bool ReadAttribute(KaCFileIn &File, std::vector<KaCGLShaderAttribute> &List) const;
    void TakeKeys(KaCKeys &Keys);
    float *AttributeValueFor(int Type) const;
    bool ReadSources(const std::string &FileName);
    // Compiles one shader object and answers its compile status.
    bool CompileShader(GLhandleARB Shader, const char *Text);
    void FetchInfoLog(GLhandleARB Object);
    void ApplyAttributes();
    void ApplyUniforms();
    // Enable runs on every draw: a type it cannot set is logged once per list and type.
    void LogUnsetType(std::set<int> &Logged, int Type);
    template <class Proc, class... Values>
    bool SetUniform(Proc Entry, const char *Name, Values... Arguments);

    GLhandleARB VertexShader = 0;
    GLhandleARB FragmentShader = 0;
    GLhandleARB Program = 0;
    std::unique_ptr<char[]> VertexSource;
    std::unique_ptr<char[]> FragmentSource;
    std::string VertexFile;
    std::string FragmentFile;
    int NumberUniform = 0;
    std::vector<KaCGLShaderUniform> Uniforms;
    int NumberAttribute = 0;
    std::vector<KaCGLShaderAttribute> Attributes;
    // The types Enable has logged "error" for, until the lists are read again.
    std::set<int> UnsetUniformTypes;
    std::set<int> UnsetAttributeTypes;
    KaCGLShaderEntryPoints Gl;
    float *AttributeValues[AttributeValueCount] = {nullptr, nullptr, nullptr, nullptr};
};

#endif
