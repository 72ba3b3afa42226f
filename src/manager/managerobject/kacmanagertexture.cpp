/*
 * Owns the engine's textures and the texture-unit state around them. Init runs the ExtensionProbes
 * table over the driver's extension string: each entry sets a support flag, may read a limit or
 * fetch entry points, and prints a console line. Init then registers the error texture, whose id
 * is the fallback for every failed bind. NewTexture refuses to work without a GL context and
 * copies the probed anisotropy, mipmap and compression settings into each new texture, which is
 * then loaded and handed to the registry through AddOwned. SetCurrentObject resolves a name or an
 * id to CurrentId and BindCurrent binds it. The unit helpers call the fetched multitexture entry
 * points only when those are non-null.
 */
#include "manager/managerobject/kacmanagertexture.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <memory>

#include "common/kaccallstack.h"
#include "common/kaccommon.h"
#include "common/kacexception.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagerid.h"
#include "platform/kacglproc.h"

using namespace Kalvadan;

namespace
{
// Registered in Init; its id is what any failed bind falls back to.
const char *const ErrorTextureName = "errortexturenotfound";
// ResetMultitexture and PlainTextureState touch units 0 to 7 at most, whatever count the driver
// reports.
const int HighestUnit = 7;
// Every target a texture unit can sample.
const GLenum TextureTargets[] = {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D, GL_TEXTURE_CUBE_MAP_ARB};
}

// Two of the lines end in a blank, as the console has always shown them.
const KaCManagerTexture::KaCExtensionProbe KaCManagerTexture::ExtensionProbes[] = {
    {"GL_EXT_texture_filter_anisotropic", &KaCManagerTexture::AnisotropySupported,
     "KaManagerTexture::GL_EXT_texture_filter_anisotropic enable. Maximum level:", nullptr,
     &KaCManagerTexture::ReadAnisotropy, &KaCManagerTexture::MaximumAnisotropy, nullptr},
    {"GL_SGIS_generate_mipmap", &KaCManagerTexture::MipmapGenerationSupported,
     "KaManagerTexture::GL_SGIS_generate_mipmap enable.", "KaManagerTexture::GL_SGIS_generate_mipmap not supported.",
     nullptr, nullptr, nullptr},
    {"GL_ARB_texture_compression", &KaCManagerTexture::CompressionSupported,
     "KaManagerTexture::GL_ARB_texture_compression found and enable. ",
     "KaManagerTexture::GL_ARB_texture_compression extension missing. ", nullptr, nullptr, nullptr},
    {"GL_ARB_multitexture", &KaCManagerTexture::MultitextureSupported,
     "KaManagerTexture::GL_ARB_multitexture found and enable. Maximum textures:",
     "KaManagerTexture::GL_ARB_multitexture extension missing", &KaCManagerTexture::FetchMultitexture,
     &KaCManagerTexture::TextureUnitCount, &KaCManagerTexture::ThrowMultitexturing},
    {"GL_ARB_texture_env_dot3", &KaCManagerTexture::Dot3Supported, "KaManagerTexture::GL_ARB_texture_env_dot3 enable.",
     "KaManagerTexture::GL_ARB_texture_env_dot3 not supported.", nullptr, nullptr, nullptr},
    {"GL_ARB_texture_env_combine", &KaCManagerTexture::CombineSupported,
     "KaManagerTexture::GL_ARB_texture_env_combine enable.",
     "KaManagerTexture::GL_ARB_texture_env_combine not supported.", nullptr, nullptr, nullptr},
    {"GL_ARB_texture_cube_map", &KaCManagerTexture::CubeMapSupported,
     "KaManagerTexture::GL_ARB_texture_cube_map enable.", "KaManagerTexture::GL_ARB_texture_cube_map not supported.",
     nullptr, nullptr, nullptr},
};

KaCManagerTexture *KaCManagerTexture::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerTexture>(KaSingletonForm::Return);
    KA_GUARD_END("KaCManagerTexture* KaCManagerTexture::CreateSingleton(void)")
}

KaCManagerTexture::KaCManagerTexture()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerTexture"))
KA_GUARD_END("KaCManagerTexture::KaCManagerTexture(void)")

void KaCManagerTexture::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCTexture *>::Init();
    SetPriority(2);
    // Probing comes before the error texture is added, so NewTexture already sees the support
    // flags. A missing GL_ARB_multitexture throws from here, which skips the Add below.
    ProbeExtensions(KaGetExtensionString());
    // If this Add returns -1, every later fallback finds no object and binds texture 0.
    ErrorTextureId = Add(ErrorTextureName);
    WriteInitLine(KaInitLine::ConsoleOnly);
    KA_GUARD_END("void KaCManagerTexture::Init(void)")
}

void KaCManagerTexture::Reset()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerTexture::Reset(void)")
}

void KaCManagerTexture::Reload()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerTexture::Reload(void)")
}

// A plain substring search of the extension string, in the table's order.
void KaCManagerTexture::ProbeExtensions(const std::string &Extensions)
{
    KA_GUARD_BEGIN
    for (const KaCExtensionProbe &Probe : ExtensionProbes)
    {
        const bool Found = Extensions.find(Probe.Extension) != std::string::npos;
        // The flag is written on every probe, found or not, so a second probe clears the flags of
        // extensions the new string lacks.
        this->*Probe.Flag = Found;
        if (Found)
        {
            // OnFound runs before the line is printed because it is what fills FoundValue; for
            // example, ReadAnisotropy sets MaximumAnisotropy before it is appended.
            if (Probe.OnFound != nullptr)
                (this->*Probe.OnFound)();
            if (Probe.FoundValue != nullptr)
                ConsoleLine(Probe.FoundLine, this->*Probe.FoundValue);
            else
                ConsoleLine(Probe.FoundLine);
            // A found extension never prints the missing line and never runs OnMissing.
            continue;
        }
        if (Probe.MissingLine != nullptr)
            ConsoleLine(Probe.MissingLine);
        // For GL_ARB_multitexture this throws after its missing line, so the probes later in the
        // table (dot3, combine, cube map) keep their earlier flags.
        if (Probe.OnMissing != nullptr)
            (this->*Probe.OnMissing)();
    }
    KA_GUARD_END("void KaCManagerTexture::ProbeExtensions(const std::string &Extensions)")
}

void KaCManagerTexture::ReadAnisotropy(void)
{
    glGetIntegerv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &MaximumAnisotropy);
    // New textures get the driver's full limit; nothing here lowers AnisotropyLevel.
    AnisotropyLevel = MaximumAnisotropy;
}

void KaCManagerTexture::FetchMultitexture(void)
{
    // A pointer stays null if its lookup fails; SelectUnit, SetTextureCoord and ActiveTextureUnit
    // check for null before calling.
    ActiveTexture = reinterpret_cast<KaActiveTextureFunction>(KaGetProcAddress("glActiveTextureARB"));
    MultiTexCoord2f = reinterpret_cast<KaMultiTexCoord2fFunction>(KaGetProcAddress("glMultiTexCoord2fARB"));
    ClientActiveTexture = reinterpret_cast<KaActiveTextureFunction>(KaGetProcAddress("glClientActiveTextureARB"));
    // When the extension is missing, TextureUnitCount stays 0. ResetMultitexture then skips units
    // 1 to 7, and PlainTextureState clamps to one unit.
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &TextureUnitCount);
}

void KaCManagerTexture::ThrowMultitexturing(void)
{
    throw KaCExpMultitexturing();
}

void KaCManagerTexture::ConsoleLine(const std::string &Text)
{
    SharedData->FluxConsol << Text;
    SharedData->FluxConsol.Endl();
}

void KaCManagerTexture::ConsoleLine(const std::string &Text, int Value)
{
    SharedData->FluxConsol << Text << Value;
    SharedData->FluxConsol.Endl();
}

// Without a current OpenGL context (the render API failed to start) there is nothing to
// upload to: the caller's Add fails instead of crashing in the driver.
std::unique_ptr<KaCTexture> KaCManagerTexture::NewTexture(const std::string &FileName) const
{
    if (!KaHasGLContext())
        throw KaCExpInitObjectError("KaCManagerTexture::No OpenGL context for texture:" + FileName);
    std::unique_ptr<KaCTexture> Texture(new KaCTexture());
    Texture->SetName(FileName);
    // The settings are copied into each texture when it is created, so a later probe does not
    // change textures that already exist.
    Texture->SetAnisotropy(AnisotropySupported, AnisotropyLevel);
    Texture->SetMipmapGeneration(MipmapGenerationSupported);
    Texture->SetCompression(CompressionSupported);
    return Texture;
}

// Whether the file was found is not looked at: a texture without image is registered.
std::unique_ptr<KaCTexture> KaCManagerTexture::LoadObject(const std::string &FileName)
{
    std::unique_ptr<KaCTexture> Texture = NewTexture(FileName);
    // Only plain image files are loaded this way; cube maps go through Add with Options.
    Texture->LoadFile(FileName);
    return Texture;
}

KaId KaCManagerTexture::Add(std::string FileName)
{
    KA_GUARD_BEGIN
    try
    {
        // The catch swallows everything, including KaCExpInitObjectError from NewTexture, and logs
        // nothing, unlike the two-argument Add.
        return AddOwned(LoadObject(FileName));
    }
    catch (...)
    {
        return -1;
    }
    KA_GUARD_END("Kalvadan::KaId KaCManagerTexture::Add(std::string FileName)")
}

KaId KaCManagerTexture::Add(std::string FileName, int Options)
{
    KA_GUARD_BEGIN
    try
    {
        std::unique_ptr<KaCTexture> Texture = NewTexture(FileName);
        // Example: Add("sky", 1) loads six faces through LoadCubeMap. Add("x", 2) does not use the
        // file name for loading but still names the texture "x".
        if (Options == 1)
            Texture->LoadCubeMap(FileName);
        else if (Options == 2)
            Texture->LoadNormalizeCubeMap();
        else
            Texture->LoadFile(FileName);
        return AddOwned(std::move(Texture));
    }
    catch (...)
    {
        // Only the fixed banner is logged, not the cause; the caller sees -1.
        const char *const Stars = "***************************************************************************";
        SharedData->Log << Stars << std::endl;
        SharedData->Log << "Error Add texture:" << std::endl;
        SharedData->Log << Stars << std::endl;
        return -1;
    }
    KA_GUARD_END("Kalvadan::KaId KaCManagerTexture::Add(std::string FileName, int Options)")
}

// The id manager's names are unique across every kind, so a name may lead to a
// material or a font: only an id of this registry is a texture.
KaId KaCManagerTexture::FindTexture(const std::string &Name)
{
    // Example: a material named "stone" has an id here, but GetObject returns null for it in this
    // registry, so the result is -1.
    const KaId id = GetObjectId(Name);
    if (id == -1 || GetObject(id) == nullptr)
        return -1;
    return id;
}

// A name held by an object of another kind cannot be given to a texture: it binds the
// error texture instead of loading the file under a new name on every call.
bool KaCManagerTexture::SetCurrentObject(std::string Name)
{
    KA_GUARD_BEGIN
    CutAtFirstDot(Name);
    // An empty name, or one that starts with a dot, returns before CurrentId or the binding
    // changes.
    if (Name.empty())
        return false;
    const KaId Found = GetObjectId(Name);
    if (Found != -1 && GetObject(Found) == nullptr)
    {
        // The error texture is bound, but false is returned even if that bind succeeds.
        CurrentId = ErrorTextureId;
        BindCurrent();
        return false;
    }
    // If the lookup or load gives -1, the error texture stands in. The method then returns whether
    // that bind happened, so a fallback can still return true.
    CurrentId = FindOrLoad(Name);
    if (CurrentId == -1)
        CurrentId = ErrorTextureId;
    return BindCurrent();
    KA_GUARD_END("bool KaCManagerTexture::SetCurrentObject(std::string Name)")
}

bool KaCManagerTexture::SetCurrentObject(KaId id)
{
    KA_GUARD_BEGIN
    bool Result = true;
    if (GetObject(id) != nullptr)
        CurrentId = id;
    else
    {
        // insert(...).second is true only the first time an id is seen, so each missing id logs
        // one line however many frames ask for it.
        if (FailedIds.insert(id).second)
            SharedData->Log << "error ID:" << id << std::endl;
        CurrentId = ErrorTextureId;
        Result = false;
    }
    // BindCurrent is evaluated first, so the fallback is bound even when Result is false.
    return BindCurrent() && Result;
    KA_GUARD_END("bool KaCManagerTexture::SetCurrentObject(Kalvadan::KaId id)")
}

void KaCManagerTexture::ForgetFailedNames(void)
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCTexture *>::ForgetFailedNames();
    // Clearing the id set along with the template's failed names lets each missing id be logged
    // once more.
    FailedIds.clear();
    KA_GUARD_END("void KaCManagerTexture::ForgetFailedNames(void)")
}

// Without even the error texture (its Init failed), texture object 0 is bound.
bool KaCManagerTexture::BindCurrent(void)
{
    KaCTexture *Texture = GetCurrentObject();
    if (Texture == nullptr)
    {
        glBindTexture(GL_TEXTURE_2D, 0);
        return false;
    }
    Texture->SetActive();
    return true;
}

KaId KaCManagerTexture::CheckExist(std::string name)
{
    KA_GUARD_BEGIN
    CutAtFirstDot(name);
    // Unlike SetCurrentObject, this loads nothing: an unknown name just gives -1.
    return FindTexture(name);
    KA_GUARD_END("Kalvadan::KaId KaCManagerTexture::CheckExist(std::string name)")
}

// Without the multitexture entry points only the active unit can be reached.
void KaCManagerTexture::SelectUnit(int Number) const
{
    // Without the entry point every unit request does nothing, so the calls that follow act on
    // whichever unit is already active.
    if (ActiveTexture != nullptr)
        ActiveTexture(static_cast<unsigned int>(Number));
}

void KaCManagerTexture::ResetMultitexture(void)
{
    KA_GUARD_BEGIN
    for (int Unit = HighestUnit; Unit >= 1; --Unit)
    {
        if (Unit >= TextureUnitCount)
            continue;
        SelectUnit(GL_TEXTURE0_ARB + Unit);
        glDisable(GL_TEXTURE_2D);
    }
    SelectUnit(GL_TEXTURE0_ARB);
    glDisable(GL_TEXTURE_2D);
    // This switches off the array of whichever unit is client-active, because SelectUnit does not
    // change the client-active unit.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    KA_GUARD_END("void KaCManagerTexture::ResetMultitexture(void)")
}

void KaCManagerTexture::UseTextureTarget(unsigned int Target)
{
    KA_GUARD_BEGIN
    for (const GLenum Each : TextureTargets)
        if (Each != Target)
            glDisable(Each);
    if (Target != 0)
        glEnable(Target);
    KA_GUARD_END("void KaCManagerTexture::UseTextureTarget(unsigned int Target)")
}

// A cube map left on by a bump material outranks the 2D texture of a glyph.
void KaCManagerTexture::PlainTextureState(void)
{
    KA_GUARD_BEGIN
    const int Units = std::max(1, std::min(TextureUnitCount, HighestUnit + 1));
    // Counting down means the loop ends on unit 0, which is the unit active when GL_MODULATE is
    // set below.
    for (int Unit = Units - 1; Unit >= 0; --Unit)
    {
        // Both the client unit and the server unit are switched, so the array disable below
        // applies to each unit's own array.
        ActiveTextureUnit(GL_TEXTURE0_ARB + Unit);
        UseTextureTarget(0);
        for (const GLenum Coordinate : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q})
            glDisable(Coordinate);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    KA_GUARD_END("void KaCManagerTexture::PlainTextureState(void)")
}

void KaCManagerTexture::SetTextureCoord(int Number, float CoordU, float CoordV)
{
    KA_GUARD_BEGIN
    if (MultiTexCoord2f != nullptr)
        MultiTexCoord2f(static_cast<unsigned int>(Number), CoordU, CoordV);
    else if (Number == GL_TEXTURE0_ARB)
        glTexCoord2f(CoordU, CoordV);
    KA_GUARD_END("void KaCManagerTexture::SetTextureCoord(int Number, float CoordU, float CoordV)")
}

void KaCManagerTexture::ActiveTextureUnit(int Number)
{
    KA_GUARD_BEGIN
    if (ClientActiveTexture != nullptr)
        ClientActiveTexture(static_cast<unsigned int>(Number));
    SelectUnit(Number);
    KA_GUARD_END("void KaCManagerTexture::ActiveTextureUnit(int Number)")
}

void KaCManagerTexture::ActiveTextureUnitArray(int Number, float *TextureCoord)
{
    KA_GUARD_BEGIN
    ActiveTextureUnit(Number);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // Two floats per vertex, tightly packed. GL reads the array at draw time, so the caller must
    // keep it alive until then.
    glTexCoordPointer(2, GL_FLOAT, 0, TextureCoord);
    KA_GUARD_END("void KaCManagerTexture::ActiveTextureUnitArray(int Number, float *TextureCoord)")
}

void KaCManagerTexture::ActiveTextureUnitArrayCube(int Number, float *TextureCoord)
{
    KA_GUARD_BEGIN
    ActiveTextureUnit(Number);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // Three floats per vertex, for cube-map direction coordinates.
    glTexCoordPointer(3, GL_FLOAT, 0, TextureCoord);
    KA_GUARD_END("void KaCManagerTexture::ActiveTextureUnitArrayCube(int Number, float *TextureCoord)")
}
