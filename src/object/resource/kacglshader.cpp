/*
 * Loads a GLSL program from a key file that names a vertex source, a fragment source and lists of
 * uniform and attribute values, then compiles and links it through ARB entry points. The
 * constructors fetch only the entry points the driver advertises, and each later GL call checks
 * its pointer first, so a missing extension turns that call into nothing. LoadFile reads all keys
 * into a KaCKeys record, and only then releases the old GL objects, takes the new lists, reads
 * both sources and compiles. Enable binds the program and then pushes the attributes and uniforms.
 */
#include "object/resource/kacglshader.h"

#include <GL/glu.h>

#include <cstring>

#include "common/kaccallstack.h"
#include "common/kaccommon.h"
#include "common/kacfilein.h"
#include "common/kacfileread.h"
#include "common/kacshareddata.h"
#include "common/kaobjecttype.h"
#include "manager/managerobject/kacmanagerobjectpath.h"
#include "platform/kacglproc.h"

using namespace Kalvadan;

namespace
{
// Added to a name with no dot anywhere, so "water" becomes "water.glsl"; a dot in a folder part of
// the name also counts.
const char *const ShaderExtension = ".glsl";
// Type codes of the file's "Variable Type" lines. Uniform codes 1 to 3 are stored but carry no
// value.
const int UniformFloat = 0;
const int UniformInt = 4;

// The source as a text-mode read gives it: a carriage return before a line feed is
// dropped. Null when the file cannot be read.
std::unique_ptr<char[]> ReadSourceText(const std::string &Path)
{
    std::string Text;
    if (ReadFileText(Path, Text) != FILE_READ)
        return nullptr;
    std::unique_ptr<char[]> Source(new char[Text.size() + 1]);
    size_t Kept = 0;
    // Kept never passes At, so the buffer of size plus one always has room for the terminator;
    // "a\r\nb" becomes "a\nb" while a lone "\r" stays.
    for (size_t At = 0; At < Text.size(); ++At)
        if (!(Text[At] == '\r' && At + 1 < Text.size() && Text[At + 1] == '\n'))
            Source[Kept++] = Text[At];
    Source[Kept] = '\0';
    return Source;
}
}

KaCGLShader::KaCGLShader()
KA_GUARD_BEGIN
    SetName("KaCGLShader");
    SetType(KAOBJECT_RESSOURCE_GL_SHADER);
    // LoadFile and the enable and setter calls read the Gl table, so it is filled first.
    FetchEntryPoints();
KA_GUARD_END("KaCGLShader::KaCGLShader(void)")

KaCGLShader::KaCGLShader(std::string FileName)
KA_GUARD_BEGIN
    SetName("KaCGLShader");
    SetType(KAOBJECT_RESSOURCE_GL_SHADER);
    FetchEntryPoints();
    // LoadFile's result is not kept here.
    LoadFile(FileName);
KA_GUARD_END("KaCGLShader::KaCGLShader(std::string FileName)")

KaCGLShader::~KaCGLShader()
{
}

// Only the entry points whose extension the driver's string names are fetched; the
// loader would hand out a pointer for any name.
void KaCGLShader::FetchEntryPoints()
{
    KA_GUARD_BEGIN
    const std::string Extensions = KaGetExtensionString();
// Each extension is matched as a substring of the whole driver string; when it is not found, that
// pointer stays null.
#define KA_GLSHADER_FETCH(Type, Name, Extension)                                                     \
    Gl.Name = Extensions.find(Extension) == std::string::npos ? nullptr                              \
                                                              : reinterpret_cast<Type>(KaGetProcAddress(#Name));
    KA_GLSHADER_ENTRY_POINTS(KA_GLSHADER_FETCH)
#undef KA_GLSHADER_FETCH
    KA_GUARD_END("void KaCGLShader::FetchEntryPoints(void)")
}

bool KaCGLShader::CheckGLError(const char *File, int Line)
{
    KA_GUARD_BEGIN
    bool Found = false;
    // The loop drains every queued error, so one call also clears errors left by earlier code, and
    // each error is logged with the caller's file and line.
    for (GLenum Error = glGetError(); Error != GL_NO_ERROR; Error = glGetError())
    {
        const GLubyte *Text = gluErrorString(Error);
        SharedData->Log << "glError in file " << File << " @ line " << Line << ": "
                        << (Text ? reinterpret_cast<const char *>(Text) : "") << std::endl;
        Found = true;
    }
    return Found;
    KA_GUARD_END("bool KaCGLShader::CheckGLError(const char *File, int Line)")
}

bool KaCGLShader::LoadFile(std::string FileName)
{
    KA_GUARD_BEGIN
    CheckGLError(__FILE__, __LINE__);
    if (FileName.find('.') == std::string::npos)
        FileName += ShaderExtension;
    const std::string FullPath = KaCManagerObjectPath::FindObjectFile(GetType(), FileName);
    KaCKeys Keys;
    {
        // The keys go into a separate record, so the program's state changes only after every key
        // has been read.
        KaCFileIn File(FullPath);
        ReadKeys(File, Keys);
    }
    ReleaseObjects();
    TakeKeys(Keys);
    const std::string Directory = KaCManagerObjectPath::FindObjectFolder(GetType(), FileName);
    // Source names in the key file are taken relative to the shader file's folder, joined to the
    // folder path as they stand.
    FragmentFile = Directory + FragmentFile;
    VertexFile = Directory + VertexFile;
    // The object's name becomes the file name without its extension, replacing any "Object name"
    // the keys gave.
    SetName(GetFileNameWithoutExtension(FileName));
    // A missing source returns false after ReleaseObjects and TakeKeys have run, so the object
    // keeps the new lists but gets no new program.
    if (!ReadSources(FileName))
        return false;
    CheckGLError(__FILE__, __LINE__);
    CompileAndLink(VertexSource.get(), FragmentSource.get());
    // Returns true once both sources are read, whatever the compile and link give; their outcome
    // reaches only the log.
    return true;
    KA_GUARD_END("bool KaCGLShader::LoadFile(std::string FileName)")
}

// A second load starts from nothing: the earlier GL objects go and the lists are read
// afresh, so a reload neither leaks objects nor applies an entry twice.
void KaCGLShader::ReleaseObjects()
{
    KA_GUARD_BEGIN
    if (Gl.glDeleteObjectARB != nullptr)
    {
        // Each handle is zeroed after deletion, so a second release skips it. Without the delete
        // entry point, the handles are left as they are.
        for (GLhandleARB *Object : {&VertexShader, &FragmentShader, &Program})
        {
            if (*Object != 0)
                Gl.glDeleteObjectARB(*Object);
            *Object = 0;
        }
    }
    KA_GUARD_END("void KaCGLShader::ReleaseObjects(void)")
}

// The name and kind the file lacks stay the program's own; everything else starts empty.
void KaCGLShader::ReadKeys(KaCFileIn &File, KaCKeys &Keys) const
{
    KA_GUARD_BEGIN
    Keys.Name = GetName();
    Keys.Type = GetType();
    File.ReadString("Object name", &Keys.Name);
    File.ReadInt("Object type", &Keys.Type);
    File.ReadString("Vertex File", &Keys.VertexFile);
    File.ReadString("Fragment File", &Keys.FragmentFile);
    // A count beyond the entries the file holds stops at its end instead of adding
    // empty records.
    File.ReadInt("Number Uniform variable", &Keys.NumberUniform);
    // NumberUniform keeps the count as written even when fewer entries are read: a count of 3 over
    // 2 entries gives 2 records and NumberUniform 3.
    for (int Index = 0; Index < Keys.NumberUniform; ++Index)
        if (!ReadUniform(File, Keys.Uniforms))
            break;
    File.ReadInt("Number Attribute variable", &Keys.NumberAttribute);
    for (int Index = 0; Index < Keys.NumberAttribute; ++Index)
        if (!ReadAttribute(File, Keys.Attributes))
            break;
    KA_GUARD_END("void KaCGLShader::ReadKeys(KaCFileIn &File, KaCKeys &Keys) const")
}

void KaCGLShader::TakeKeys(KaCKeys &Keys)
{
    KA_GUARD_BEGIN
    SetName(Keys.Name);
    SetType(static_cast<KaObject>(Keys.Type));
    VertexFile = Keys.VertexFile;
    FragmentFile = Keys.FragmentFile;
    NumberUniform = Keys.NumberUniform;
    // Swapping hands the earlier lists to Keys, which goes away when LoadFile returns.
    Uniforms.swap(Keys.Uniforms);
    NumberAttribute = Keys.NumberAttribute;
    Attributes.swap(Keys.Attributes);
    // Emptied so that the once-per-type logging in ApplyAttributes and ApplyUniforms reports again
    // for the new lists.
    UnsetUniformTypes.clear();
    UnsetAttributeTypes.clear();
    KA_GUARD_END("void KaCGLShader::TakeKeys(KaCKeys &Keys)")
}

bool KaCGLShader::ReadUniform(KaCFileIn &File, std::vector<KaCGLShaderUniform> &List) const
{
    KA_GUARD_BEGIN
    KaCGLShaderUniform Uniform;
    // When ReadInt gives false for the type, the list ends for ReadKeys and nothing is added.
    if (!File.ReadInt("Variable Type", &Uniform.Type))
        return false;
    if (Uniform.Type == UniformFloat || Uniform.Type == UniformInt)
    {
        File.ReadString("Variable Name", &Uniform.Name);
        if (Uniform.Type == UniformFloat)
        {
            float Value = 0.0f;
            File.ReadFloat("Value", &Value);
            Uniform.FloatValues.push_back(Value);
        }
        else
        {
            int Value = 0;
            File.ReadInt("Value", &Value);
            Uniform.IntValues.push_back(Value);
        }
    }
    else if (Uniform.Type < 0 || Uniform.Type > UniformInt)
        SharedData->Log << "SHADER ERROR UNKNOW TYPE FOR UNIFORM VALUE:" << Uniform.Type << std::endl;
    List.push_back(Uniform);
    return true;
    KA_GUARD_END("bool KaCGLShader::ReadUniform(KaCFileIn &File, std::vector<KaCGLShaderUniform> &List) const")
}

bool KaCGLShader::ReadAttribute(KaCFileIn &File, std::vector<KaCGLShaderAttribute> &List) const
{
    KA_GUARD_BEGIN
    KaCGLShaderAttribute Attribute;
    if (!File.ReadInt("Variable Type", &Attribute.Type))
        return false;
    // The pointer is looked up at read time, but ApplyAttributes looks it up again, so later
    // SetAttributeValue calls still take effect.
    Attribute.Pointer = AttributeValueFor(Attribute.Type);
    // An unknown type is still stored and so keeps its place in the count, but its name is not
    // read.
    if (Attribute.Type >= 1 && Attribute.Type <= 3)
        File.ReadString("Variable Name", &Attribute.Name);
    else
        SharedData->Log << "SHADER ERROR UNKNOW TYPE FOR ATTRIBUTE VALUE:" << Attribute.Type;
    List.push_back(Attribute);
    return true;
    KA_GUARD_END("bool KaCGLShader::ReadAttribute(KaCFileIn &File, std::vector<KaCGLShaderAttribute> &List) const")
}

float *KaCGLShader::AttributeValueFor(int Type) const
{
    if (Type < 1 || Type > 3)
        return nullptr;
    // Slots run backwards from the type: type 1 uses slot AttributeValueCount - 1 and type 3 uses
    // slot AttributeValueCount - 3, so SetAttributeValue(Index) feeds type AttributeValueCount -
    // Index.
    return AttributeValues[AttributeValueCount - Type];
}

bool KaCGLShader::ReadSources(const std::string &FileName)
{
    KA_GUARD_BEGIN
    std::unique_ptr<char[]> Vertex = ReadSourceText(VertexFile);
    if (!Vertex)
    {
        SharedData->Log << "Cannot determine size of the vertex shader" << FileName << std::endl;
        return false;
    }
    std::unique_ptr<char[]> Fragment = ReadSourceText(FragmentFile);
    if (!Fragment)
    {
        SharedData->Log << "Cannot determine size of the fragment shader" << FileName << std::endl;
        return false;
    }
    VertexSource = std::move(Vertex);
    FragmentSource = std::move(Fragment);
    return true;
    KA_GUARD_END("bool KaCGLShader::ReadSources(const std::string &FileName)")
}

bool KaCGLShader::CompileAndLink(const char *VertexText, const char *FragmentText)
{
    KA_GUARD_BEGIN
    if (Gl.glCreateShaderObjectARB == nullptr || Gl.glShaderSourceARB == nullptr ||
        Gl.glCompileShaderARB == nullptr || Gl.glGetObjectParameterivARB == nullptr ||
        Gl.glCreateProgramObjectARB == nullptr || Gl.glAttachObjectARB == nullptr ||
        Gl.glLinkProgramARB == nullptr || Gl.glGetInfoLogARB == nullptr)
        return false;
    VertexShader = Gl.glCreateShaderObjectARB(GL_VERTEX_SHADER_ARB);
    CheckGLError(__FILE__, __LINE__);
    FragmentShader = Gl.glCreateShaderObjectARB(GL_FRAGMENT_SHADER_ARB);
    CheckGLError(__FILE__, __LINE__);
    // Both shaders are compiled before the check, so each one's log is written even when the other
    // fails.
    const bool VertexCompiled = CompileShader(VertexShader, VertexText);
    const bool FragmentCompiled = CompileShader(FragmentShader, FragmentText);
    // On failure the shader handles stay set; ReleaseObjects deletes them at the next load.
    if (!VertexCompiled || !FragmentCompiled)
        return false;
    Program = Gl.glCreateProgramObjectARB();
    CheckGLError(__FILE__, __LINE__);
    Gl.glAttachObjectARB(Program, VertexShader);
    CheckGLError(__FILE__, __LINE__);
    Gl.glAttachObjectARB(Program, FragmentShader);
    CheckGLError(__FILE__, __LINE__);
    Gl.glLinkProgramARB(Program);
    CheckGLError(__FILE__, __LINE__);
    GLint Linked = 0;
    Gl.glGetObjectParameterivARB(Program, GL_OBJECT_LINK_STATUS_ARB, &Linked);
    CheckGLError(__FILE__, __LINE__);
    // The linker's log is written whether or not the link succeeded.
    FetchInfoLog(Program);
    return Linked != 0;
    KA_GUARD_END("bool KaCGLShader::CompileAndLink(const char *VertexText, const char *FragmentText)")
}

bool KaCGLShader::CompileShader(GLhandleARB Shader, const char *Text)
{
    KA_GUARD_BEGIN
    const GLcharARB *Sources[1] = {Text};
    // A null length array tells GL that the source ends at its zero byte.
    Gl.glShaderSourceARB(Shader, 1, Sources, nullptr);
    CheckGLError(__FILE__, __LINE__);
    Gl.glCompileShaderARB(Shader);
    CheckGLError(__FILE__, __LINE__);
    GLint Compiled = 0;
    Gl.glGetObjectParameterivARB(Shader, GL_OBJECT_COMPILE_STATUS_ARB, &Compiled);
    FetchInfoLog(Shader);
    CheckGLError(__FILE__, __LINE__);
    return Compiled != 0;
    KA_GUARD_END("bool KaCGLShader::CompileShader(GLhandleARB Shader, const char *Text)")
}

// The compiler's and linker's messages go to the kernel log as the driver words them.
void KaCGLShader::FetchInfoLog(GLhandleARB Object)
{
    KA_GUARD_BEGIN
    GLint Length = 0;
    Gl.glGetObjectParameterivARB(Object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &Length);
    // A length of zero means the driver has no message.
    if (Length <= 0)
        return;
    std::unique_ptr<GLcharARB[]> Text(new (std::nothrow) GLcharARB[Length]);
    if (!Text)
    {
        SharedData->Log << "ERROR: Could not allocate InfoLog buffer :" << std::endl;
        return;
    }
    GLsizei Written = 0;
    Gl.glGetInfoLogARB(Object, Length, &Written, Text.get());
    // The reported length counts the terminating zero and Written does not, so a full log gives
    // Written = Length - 1; anything outside 1 to Length - 1 gives an empty message.
    std::string Message(Text.get(), Written > 0 && Written < Length ? Written : 0);
    // Trailing line ends are trimmed because the log line adds its own.
    while (!Message.empty() && (Message.back() == '\n' || Message.back() == '\r'))
        Message.pop_back();
    if (!Message.empty())
        SharedData->Log << Message << std::endl;
    KA_GUARD_END("void KaCGLShader::FetchInfoLog(GLhandleARB Object)")
}

void KaCGLShader::Enable()
{
    KA_GUARD_BEGIN
    if (Gl.glUseProgramObjectARB == nullptr)
        return;
    // Fixed-function texturing is turned off before the program takes over; Disable does not turn
    // it back on.
    glDisable(GL_TEXTURE_2D);
    Gl.glUseProgramObjectARB(Program);
    // Uniform setters act on the program in use, so attributes and uniforms are pushed only after
    // this binding.
    ApplyAttributes();
    ApplyUniforms();
    KA_GUARD_END("void KaCGLShader::Enable(void)")
}

void KaCGLShader::Disable()
{
    KA_GUARD_BEGIN
    if (Gl.glUseProgramObjectARB != nullptr)
        Gl.glUseProgramObjectARB(0);
    KA_GUARD_END("void KaCGLShader::Disable(void)")
}

void KaCGLShader::SetAttributeValue(int Index, float *Value)
{
    KA_GUARD_BEGIN
    if (Index >= 0 && Index < AttributeValueCount)
        AttributeValues[Index] = Value;
    KA_GUARD_END("void KaCGLShader::SetAttributeValue(int Index, float *Value)")
}

// Each value is the generic attribute's current value for the whole draw, not an array.
void KaCGLShader::ApplyAttributes()
{
    KA_GUARD_BEGIN
    for (const KaCGLShaderAttribute &Attribute : Attributes)
    {
        if (Attribute.Type < 1 || Attribute.Type > 3)
        {
            LogUnsetType(UnsetAttributeTypes, Attribute.Type);
            continue;
        }
        // Three floats are read from the slot for each type from 1 to 3.
        float *Value = AttributeValueFor(Attribute.Type);
        // A null slot or a missing entry point skips the attribute without any log.
        if (Value == nullptr || Gl.glGetAttribLocationARB == nullptr || Gl.glVertexAttrib3fvARB == nullptr)
            continue;
        const GLint Location = Gl.glGetAttribLocationARB(Program, Attribute.Name.c_str());
        Gl.glVertexAttrib3fvARB(static_cast<GLuint>(Location), Value);
    }
    KA_GUARD_END("void KaCGLShader::ApplyAttributes(void)")
}

// Float uniforms are applied as well as int ones: the file gives them for that.
void KaCGLShader::ApplyUniforms()
{
    KA_GUARD_BEGIN
    for (const KaCGLShaderUniform &Uniform : Uniforms)
    {
        // Only the first value of each list is sent.
        if (Uniform.Type == UniformInt && !Uniform.IntValues.empty())
            SetUniform1i(Uniform.Name.c_str(), Uniform.IntValues[0]);
        else if (Uniform.Type == UniformFloat && !Uniform.FloatValues.empty())
            SetUniform1f(Uniform.Name.c_str(), Uniform.FloatValues[0]);
        else
            LogUnsetType(UnsetUniformTypes, Uniform.Type);
    }
    KA_GUARD_END("void KaCGLShader::ApplyUniforms(void)")
}

void KaCGLShader::LogUnsetType(std::set<int> &Logged, int Type)
{
    // insert reports true only for a type not yet in the set, so each bad type is logged once per
    // load.
    if (Logged.insert(Type).second)
        SharedData->Log << "error" << std::endl;
}

int KaCGLShader::GetUniformLocation(const char *Name)
{
    KA_GUARD_BEGIN
    if (Gl.glGetUniformLocationARB == nullptr)
        return -1;
    // When the entry point is missing, -1 comes back without the log line.
    const GLint Location = Gl.glGetUniformLocationARB(Program, Name);
    if (Location == -1)
        SharedData->Log << "Error: can't find uniform variable \"" << Name << "\"" << std::endl;
    return Location;
    KA_GUARD_END("int KaCGLShader::GetUniformLocation(const char *Name)")
}

// Shared by every setter: it returns false when the entry point is missing or the name has no
// location, and otherwise passes the values to the GL call as given.
template <class Proc, class... Values>
bool KaCGLShader::SetUniform(Proc Entry, const char *Name, Values... Arguments)
{
    if (Entry == nullptr)
        return false;
    const int Location = GetUniformLocation(Name);
    if (Location == -1)
        return false;
    Entry(Location, Arguments...);
    return true;
}

// Defines each public setter as a guarded call of SetUniform, with the guard naming the function
// by its stringized signature.
#define KA_GLSHADER_SETTER(Signature, Call)                                                          \
    bool KaCGLShader::Signature                                                                      \
    {                                                                                                \
        KA_GUARD_BEGIN                                                                               \
        return Call;                                                                                 \
        KA_GUARD_END("bool KaCGLShader::" #Signature)                                                \
    }

// Each line defines one setter that returns false and sends nothing when the name is not found;
// the matrix setters convert Transpose to GLboolean.
KA_GLSHADER_SETTER(SetUniform1f(const char *Name, float V0), SetUniform(Gl.glUniform1fARB, Name, V0))
KA_GLSHADER_SETTER(SetUniform2f(const char *Name, float V0, float V1), SetUniform(Gl.glUniform2fARB, Name, V0, V1))
KA_GLSHADER_SETTER(SetUniform3f(const char *Name, float V0, float V1, float V2),
                   SetUniform(Gl.glUniform3fARB, Name, V0, V1, V2))
KA_GLSHADER_SETTER(SetUniform4f(const char *Name, float V0, float V1, float V2, float V3),
                   SetUniform(Gl.glUniform4fARB, Name, V0, V1, V2, V3))
KA_GLSHADER_SETTER(SetUniform1i(const char *Name, int V0), SetUniform(Gl.glUniform1iARB, Name, V0))
KA_GLSHADER_SETTER(SetUniform2i(const char *Name, int V0, int V1), SetUniform(Gl.glUniform2iARB, Name, V0, V1))
KA_GLSHADER_SETTER(SetUniform3i(const char *Name, int V0, int V1, int V2),
                   SetUniform(Gl.glUniform3iARB, Name, V0, V1, V2))
KA_GLSHADER_SETTER(SetUniform4i(const char *Name, int V0, int V1, int V2, int V3),
                   SetUniform(Gl.glUniform4iARB, Name, V0, V1, V2, V3))
KA_GLSHADER_SETTER(SetUniform1fv(const char *Name, int Count, const float *Values),
                   SetUniform(Gl.glUniform1fvARB, Name, Count, Values))
KA_GLSHADER_SETTER(SetUniform2fv(const char *Name, int Count, const float *Values),
                   SetUniform(Gl.glUniform2fvARB, Name, Count, Values))
KA_GLSHADER_SETTER(SetUniform3fv(const char *Name, int Count, const float *Values),
                   SetUniform(Gl.glUniform3fvARB, Name, Count, Values))
KA_GLSHADER_SETTER(SetUniform4fv(const char *Name, int Count, const float *Values),
                   SetUniform(Gl.glUniform4fvARB, Name, Count, Values))
KA_GLSHADER_SETTER(SetUniform1iv(const char *Name, int Count, const int *Values),
                   SetUniform(Gl.glUniform1ivARB, Name, Count, Values))
KA_GLSHADER_SETTER(SetUniform2iv(const char *Name, int Count, const int *Values),
                   SetUniform(Gl.glUniform2ivARB, Name, Count, Values))
KA_GLSHADER_SETTER(SetUniform3iv(const char *Name, int Count, const int *Values),
                   SetUniform(Gl.glUniform3ivARB, Name, Count, Values))
KA_GLSHADER_SETTER(SetUniform4iv(const char *Name, int Count, const int *Values),
                   SetUniform(Gl.glUniform4ivARB, Name, Count, Values))
KA_GLSHADER_SETTER(SetUniformMatrix2fv(const char *Name, int Count, bool Transpose, const float *Values),
                   SetUniform(Gl.glUniformMatrix2fvARB, Name, Count, GLboolean(Transpose), Values))
KA_GLSHADER_SETTER(SetUniformMatrix3fv(const char *Name, int Count, bool Transpose, const float *Values),
                   SetUniform(Gl.glUniformMatrix3fvARB, Name, Count, GLboolean(Transpose), Values))
KA_GLSHADER_SETTER(SetUniformMatrix4fv(const char *Name, int Count, bool Transpose, const float *Values),
                   SetUniform(Gl.glUniformMatrix4fvARB, Name, Count, GLboolean(Transpose), Values))

#undef KA_GLSHADER_SETTER

void KaCGLShader::GetUniformfv(const char *Name, float *Values)
{
    KA_GUARD_BEGIN
    if (Gl.glGetUniformfvARB == nullptr)
        return;
    // The location is not checked here, so a missing name passes -1 to GL after the lookup logs
    // it. Values must have room for every component of the uniform's type.
    Gl.glGetUniformfvARB(Program, GetUniformLocation(Name), Values);
    KA_GUARD_END("void KaCGLShader::GetUniformfv(const char *Name, float *Values)")
}

void KaCGLShader::GetUniformiv(const char *Name, int *Values)
{
    KA_GUARD_BEGIN
    if (Gl.glGetUniformivARB == nullptr)
        return;
    // Works like the float read, but into int storage.
    Gl.glGetUniformivARB(Program, GetUniformLocation(Name), Values);
    KA_GUARD_END("void KaCGLShader::GetUniformiv(const char *Name, int *Values)")
}
