/*
 * Loads a material from a `.KaMa` key file, resolves its textures, video and GLSL program name,
 * and on each SetCurrent writes colour, face, blend, alpha, texture and video state into OpenGL.
 * LoadFile reads every key through ReadKeys, driven by the FieldKeys and UnitKeys tables, then
 * Build turns unit names into texture ids via UnitTexture. A caller hands per-draw arrays in
 * (SetTextureCoord and the mesh arrays) before SetCurrent, which clears the texture coordinate
 * pointers when it finishes. When unit 1 is named NORMALIZECUBEMAP the material takes the bump
 * path instead: ApplyBump binds three units from BumpUnits and feeds unit 0 light-space
 * coordinates that FillCubeCoord rebuilds on every apply.
 */
#include "object/resource/kacmaterial.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "common/kaccallstack.h"
#include "common/kaccommon.h"
#include "common/kacfilein.h"
#include "common/kacshareddata.h"
#include "common/kaobjecttype.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerglshader.h"
#include "manager/managerobject/kacmanagerlight.h"
#include "manager/managerobject/kacmanagerobjectpath.h"
#include "manager/managerobject/kacmanagertexture.h"
#include "manager/managerobject/kacmanagervideo.h"
#include "math/kacvec3d.h"

using namespace Kalvadan;

// One row of FieldKeys: the key as written in the file and exactly one non-null member pointer
// naming the field it fills; ReadField tests them in the order Bool, Int, Float, Colour and falls
// back to Enum.
struct KaCMaterial::KaCFieldKey
{
    const char *Key;
    bool KaCMaterial::*Bool;
    int KaCMaterial::*Int;
    // Read as an OpenGL enumerant name.
    int KaCMaterial::*Enum;
    float KaCMaterial::*Float;
    KaCVec4D KaCMaterial::*Colour;
};

// The keys between "Object type" and "Video", in file order.
const KaCMaterial::KaCFieldKey KaCMaterial::FieldKeys[] = {
    {"Polygon Draw Front", &KaCMaterial::DrawFront, nullptr, nullptr, nullptr, nullptr},
    {"Polygon Front Mode", nullptr, &KaCMaterial::PolygonFrontMode, nullptr, nullptr, nullptr},
    {"Polygon Draw Back", &KaCMaterial::DrawBack, nullptr, nullptr, nullptr, nullptr},
    {"Polygon Back Mode", nullptr, &KaCMaterial::PolygonBackMode, nullptr, nullptr, nullptr},
    {"Shininess", nullptr, nullptr, nullptr, &KaCMaterial::Shininess, nullptr},
    {"Color", nullptr, nullptr, nullptr, nullptr, &KaCMaterial::Color},
    {"Ambiant State", &KaCMaterial::AmbientState, nullptr, nullptr, nullptr, nullptr},
    {"Ambiant", nullptr, nullptr, nullptr, nullptr, &KaCMaterial::Ambient},
    {"Diffuse State", &KaCMaterial::DiffuseState, nullptr, nullptr, nullptr, nullptr},
    {"Diffuse", nullptr, nullptr, nullptr, nullptr, &KaCMaterial::Diffuse},
    {"Specular State", &KaCMaterial::SpecularState, nullptr, nullptr, nullptr, nullptr},
    {"Specular", nullptr, nullptr, nullptr, nullptr, &KaCMaterial::Specular},
    {"Emissive State", &KaCMaterial::EmissiveState, nullptr, nullptr, nullptr, nullptr},
    {"Emissive", nullptr, nullptr, nullptr, nullptr, &KaCMaterial::Emissive},
    {"Blending", &KaCMaterial::Blending, nullptr, nullptr, nullptr, nullptr},
    {"Blending Equation State", &KaCMaterial::BlendingEquationState, nullptr, nullptr, nullptr, nullptr},
    {"Blending Source", nullptr, nullptr, &KaCMaterial::BlendingSource, nullptr, nullptr},
    {"Blending Destination", nullptr, nullptr, &KaCMaterial::BlendingDestination, nullptr, nullptr},
    {"Blending Equation", nullptr, nullptr, &KaCMaterial::BlendingEquation, nullptr, nullptr},
    {"Alpha", &KaCMaterial::Alpha, nullptr, nullptr, nullptr, nullptr},
    {"Alpha Function State", &KaCMaterial::AlphaFunctionState, nullptr, nullptr, nullptr, nullptr},
    {"Alpha Function", nullptr, nullptr, &KaCMaterial::AlphaFunction, nullptr, nullptr},
    {"Alpha Param", nullptr, nullptr, nullptr, &KaCMaterial::AlphaParam, nullptr},
};

// One material colour that ApplyColours sends to the front faces with glMaterialfv, and only while
// the member named by Switch is true.
struct KaCMaterial::KaCColourStep
{
    bool KaCMaterial::*Switch;
    KaCVec4D KaCMaterial::*Colour;
    GLenum Parameter;
};

// Shininess is not a step here: ApplyColours sends it after these four, under ShininessState,
// which ReadKeys copies from SpecularState.
const KaCMaterial::KaCColourStep KaCMaterial::ColourSteps[] = {
    {&KaCMaterial::AmbientState, &KaCMaterial::Ambient, GL_AMBIENT},
    {&KaCMaterial::DiffuseState, &KaCMaterial::Diffuse, GL_DIFFUSE},
    {&KaCMaterial::SpecularState, &KaCMaterial::Specular, GL_SPECULAR},
    {&KaCMaterial::EmissiveState, &KaCMaterial::Emissive, GL_EMISSION},
};

namespace
{
// The "none" value of the texture, video and GlShader keys; ReadKeys presets its buffer to it, so
// an absent key also reads as none.
const char *const NoName = "NONE";
// Unit 1 bearing this name sets Normalize and switches SetCurrent to the bump path.
const char *const NormalizeCubeMapName = "NORMALIZECUBEMAP";
// Appended only when the name has no dot anywhere: "stone" becomes "stone.KaMa", while "a.b" is
// left as it is.
const char *const MaterialExtension = ".KaMa";

// The keys of one texture unit after "Texture Unit<n>", in file order.
struct KaCUnitKey
{
    // Appended to "Texture Unit<n>"; the empty suffix gives the texture name key itself, so unit 2
    // reads "Texture Unit2", then "Texture Unit2 Cube Map" and so on.
    const char *Suffix;
    std::string KaCTextureUnit::*Text;
    bool KaCTextureUnit::*Bool;
    KaCVec2D KaCTextureUnit::*Vector;
};

// ReadUnit checks Text, then Bool, and treats every other row as a Vector, so each row sets just
// one of the three.
const KaCUnitKey UnitKeys[] = {
    {"", &KaCTextureUnit::TextureName, nullptr, nullptr},
    {" Cube Map", nullptr, &KaCTextureUnit::CubeMap, nullptr},
    {" Position", nullptr, nullptr, &KaCTextureUnit::Position},
    {" Position Speed", nullptr, nullptr, &KaCTextureUnit::PositionSpeed},
    {" Rotation", nullptr, nullptr, &KaCTextureUnit::Rotation},
    {" Rotation Speed", nullptr, nullptr, &KaCTextureUnit::RotationSpeed},
};

// The texture environment of one OpenGL unit of the bump path; unused pairs are 0.
struct KaCBumpUnit
{
    GLenum Unit;
    GLenum Target;
    // (parameter, value) pairs for glTexEnvi; BindBumpUnits skips a pair whose parameter is 0, so
    // the third unit sets only its mode.
    GLint Environment[4][2];
};

// Cube map into colour, dotted with the normal map, modulated by the base texture.
const KaCBumpUnit BumpUnits[] = {
    {GL_TEXTURE0_ARB,
     GL_TEXTURE_CUBE_MAP_ARB,
     {{GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB}, {GL_COMBINE_RGB_ARB, GL_REPLACE}, {GL_SOURCE0_RGB_ARB, GL_TEXTURE}}},
    {GL_TEXTURE1_ARB,
     GL_TEXTURE_2D,
     {{GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB},
      {GL_COMBINE_RGB_ARB, GL_DOT3_RGB_ARB},
      {GL_SOURCE0_RGB_ARB, GL_PREVIOUS_ARB},
      {GL_SOURCE1_RGB_ARB, GL_TEXTURE}}},
    {GL_TEXTURE2_ARB, GL_TEXTURE_2D, {{GL_TEXTURE_ENV_MODE, GL_MODULATE}}},
};

// May be null; callers check before use, and BindBumpUnits relies on the check ApplyBump has made.
KaCManagerTexture *Textures()
{
    return GET_MANAGER_TEXTURE;
}

// Options as the texture manager's Add. A reload builds the material again: the unit
// keeps the texture it already has for the same name and options, so repeated reloads
// register nothing new.
KaId UnitTexture(KaCTextureUnit &Unit, int Options)
{
    KaCManagerTexture *const Manager = Textures();
    if (Manager == nullptr)
        return -1;
    // Reuse needs all four: an id from an earlier build, the same name, the same options, and the
    // manager still holding that id.
    if (Unit.TextureId != -1 && Unit.BuiltName == Unit.TextureName && Unit.BuiltOptions == Options &&
        Manager->GetObject(Unit.TextureId) != nullptr)
        return Unit.TextureId;
    // Recorded before Add so that the next build can compare against them; -1 is returned without
    // touching the unit when there is no manager.
    Unit.BuiltName = Unit.TextureName;
    Unit.BuiltOptions = Options;
    // Options 0 takes the one-argument Add; this file passes 1 for a cube map unit and 2 for the
    // normalisation cube map.
    return Options == 0 ? Manager->Add(Unit.TextureName) : Manager->Add(Unit.TextureName, Options);
}

// (0, 0, 1) without a current light.
KaCVec3D LightVector()
{
    KaCManagerLight *const Lights = GET_MANAGER_LIGHT;
    const KaCLight *const Light = Lights != nullptr ? Lights->GetCurrentObject() : nullptr;
    if (Light == nullptr)
        return KaCVec3D(0.0f, 0.0f, 1.0f);
    // The light's position, scaled to unit length, serves as L for the per-corner dot products of
    // FillCubeCoord.
    KaCVec3D L(Light->GetLightPosition());
    L.Normalize();
    return L;
}

float Dot3(const float *v, const KaCVec3D &L)
{
    // Reads three consecutive floats at v, so v must point at a whole x, y, z triple.
    return v[0] * L.GetX() + v[1] * L.GetY() + v[2] * L.GetZ();
}
}

KaCMaterial::KaCMaterial()
KA_GUARD_BEGIN
    SetName("KaCMaterial");
    SetType(KAOBJECT_RESSOURCE_MATERIAL);
KA_GUARD_END("KaCMaterial::KaCMaterial(void)")

KaCMaterial::KaCMaterial(std::string FileName) : KaCMaterial()
{
    KA_GUARD_BEGIN
    LoadFile(FileName);
    KA_GUARD_END("KaCMaterial::KaCMaterial(std::string FileName)")
}

void KaCMaterial::SetName(std::string Name)
{
    KA_GUARD_BEGIN
    CutAtFirstDot(Name);
    KaCObject::SetName(Name);
    KA_GUARD_END("void KaCMaterial::SetName(std::string Name)")
}

bool KaCMaterial::LoadFile(std::string FileName)
{
    KA_GUARD_BEGIN
    if (FileName.find('.') == std::string::npos)
        FileName += MaterialExtension;
    // FindObjectFile resolves the name against the material search paths before the file is
    // opened.
    KaCFileIn File(KaCManagerObjectPath::FindObjectFile(KAOBJECT_RESSOURCE_MATERIAL, FileName));
    // The member, not the parameter, takes the name, with the extension added if there was none.
    this->FileName = FileName;
    ReadKeys(File);
    File.Close();
    // Build runs only after the file is closed and every key has been read, so it sees the new
    // unit names.
    Build();
    // Every path that reaches this line answers true.
    return true;
    KA_GUARD_END("bool KaCMaterial::LoadFile(std::string FileName)")
}

// A read at the end of the file reads nothing, so the fields after it keep their values.
void KaCMaterial::ReadKeys(KaCFileIn &File)
{
    KA_GUARD_BEGIN
    std::string Text;
    if (File.ReadString("Object name", &Text))
        KaCObject::SetName(Text);
    int Kind = GetType();
    if (File.ReadInt("Object type", &Kind))
        SetType(static_cast<KaObject>(Kind));
    for (const KaCFieldKey &Field : FieldKeys)
        ReadField(File, Field);
    // No key of its own: shininess is sent exactly when the specular colour is.
    ShininessState = SpecularState;
    Text = NoName;
    File.ReadString("Video", &Text);
    // SetVideo is skipped for an absent key, so a reload without "Video" keeps the VideoId an
    // earlier load found.
    if (Text != NoName)
        SetVideo(Text);
    for (int Unit = 0; Unit < TextureUnitCount; ++Unit)
        ReadUnit(File, Units[Unit], Unit + 1);
    Text = NoName;
    File.ReadString("GlShader", &Text);
    // Nothing here clears GlShaderState, so a reload without "GlShader" keeps the earlier program
    // name and state.
    if (Text != NoName)
    {
        GlShaderName = Text;
        GlShaderState = true;
    }
    KA_GUARD_END("void KaCMaterial::ReadKeys(KaCFileIn &File)")
}

void KaCMaterial::ReadField(KaCFileIn &File, const KaCFieldKey &Field)
{
    KA_GUARD_BEGIN
    std::string Name;
    if (Field.Bool != nullptr)
        File.ReadBool(Field.Key, &(this->*Field.Bool));
    else if (Field.Int != nullptr)
        File.ReadInt(Field.Key, &(this->*Field.Int));
    else if (Field.Float != nullptr)
        File.ReadFloat(Field.Key, &(this->*Field.Float));
    else if (Field.Colour != nullptr)
        File.ReadVec4D(Field.Key, &(this->*Field.Colour));
    else if (File.ReadString(Field.Key, &Name))
        this->*Field.Enum = GLEnumFromName(Name);
    KA_GUARD_END("void KaCMaterial::ReadField(KaCFileIn &File, const KaCFieldKey &Field)")
}

void KaCMaterial::ReadUnit(KaCFileIn &File, KaCTextureUnit &Unit, int Number)
{
    KA_GUARD_BEGIN
    const std::string Prefix = "Texture Unit" + std::to_string(Number);
    for (const KaCUnitKey &Key : UnitKeys)
    {
        const std::string Name = Prefix + Key.Suffix;
        if (Key.Text != nullptr)
            File.ReadString(Name, &(Unit.*Key.Text));
        else if (Key.Bool != nullptr)
            File.ReadBool(Name, &(Unit.*Key.Bool));
        else
            File.ReadVec2D(Name, &(Unit.*Key.Vector));
    }
    KA_GUARD_END("void KaCMaterial::ReadUnit(KaCFileIn &File, KaCTextureUnit &Unit, int Number)")
}

// A first build adds new textures, also for names another material already loaded.
void KaCMaterial::Build(void)
{
    KA_GUARD_BEGIN
    SharedData->Log << "Build Material:" << GetName() << std::endl;
    // The first unit is built on its own because it alone may hold the normalisation cube map.
    BuildFirstUnit();
    for (int Unit = 1; Unit < TextureUnitCount; ++Unit)
        BuildOtherUnit(Units[Unit]);
    KA_GUARD_END("void KaCMaterial::Build(void)")
}

void KaCMaterial::BuildFirstUnit(void)
{
    KA_GUARD_BEGIN
    KaCTextureUnit &Unit = Units[0];
    // A unit named NONE becomes inactive but keeps whatever TextureId it had.
    if (Unit.TextureName == NoName)
    {
        Unit.Active = false;
        return;
    }
    Unit.Active = true;
    if (Unit.TextureName == NormalizeCubeMapName)
    {
        Normalize = true;
        // The normalisation cube map name is passed to the texture manager without CutAtFirstDot,
        // with option 2.
        Unit.TextureId = UnitTexture(Unit, 2);
        return;
    }
    // The name is cut before UnitTexture, so BuiltName keeps the cut form and a reload that reads
    // the same name cuts it again and matches.
    CutAtFirstDot(Unit.TextureName);
    SharedData->Log << "texture unit 0 is actif :" << Unit.TextureName << std::endl;
    Unit.TextureId = UnitTexture(Unit, Unit.CubeMap ? 1 : 0);
    SharedData->Log << "Add texture id:" << Unit.TextureId << std::endl;
    KA_GUARD_END("void KaCMaterial::BuildFirstUnit(void)")
}

void KaCMaterial::BuildOtherUnit(KaCTextureUnit &Unit) const
{
    KA_GUARD_BEGIN
    if (Unit.TextureName == NoName)
    {
        Unit.Active = false;
        return;
    }
    CutAtFirstDot(Unit.TextureName);
    Unit.Active = true;
    Unit.TextureId = UnitTexture(Unit, Unit.CubeMap ? 1 : 0);
    KA_GUARD_END("void KaCMaterial::BuildOtherUnit(KaCTextureUnit &Unit) const")
}

// A name no loaded video bears, or no video manager, leaves the material without video.
void KaCMaterial::SetVideo(std::string FileName)
{
    KA_GUARD_BEGIN
    KaCManagerVideo *const Videos = GET_MANAGER_VIDEO;
    // Cleared first, so a name that cannot be found drops the previous video instead of keeping
    // it.
    VideoId = -1;
    if (Videos == nullptr)
        return;
    const KaId Found = Videos->GetObjectId(FileName);
    // GetObject confirms that the id GetObjectId returned belongs to a live video.
    if (Videos->GetObject(Found) != nullptr)
        VideoId = Found;
    KA_GUARD_END("void KaCMaterial::SetVideo(std::string FileName)")
}

void KaCMaterial::SetTextureCoord(int Unit, float *Array)
{
    // Numbers run from 1 to TextureUnitCount and anything else is ignored; the pointer lasts only
    // until the next SetCurrent clears it.
    if (Unit >= 1 && Unit <= TextureUnitCount)
        Units[Unit - 1].TextureCoord = Array;
}

const KaCTextureUnit *KaCMaterial::GetTextureUnit(int Unit) const
{
    // Same 1-based numbering as SetTextureCoord; null outside 1 to TextureUnitCount.
    if (Unit < 1 || Unit > TextureUnitCount)
        return nullptr;
    return &Units[Unit - 1];
}

void KaCMaterial::SetCurrent(int Param)
{
    KA_GUARD_BEGIN
    (void)Param;
    SetCurrent();
    KA_GUARD_END("void KaCMaterial::SetCurrent(int Param)")
}

void KaCMaterial::SetCurrent(void)
{
    KA_GUARD_BEGIN
    if (GlShaderState)
        HandOverGlShader();
    glColor4f(Color.GetX(), Color.GetY(), Color.GetZ(), Color.GetW());
    ApplyColours();
    ApplyFaces();
    ApplyBlendAndAlpha();
    if (Normalize)
        ApplyBump();
    else
        ApplyTextureUnits();
    // After the units, or unit 0's binding would replace the frame at once.
    ApplyVideo();
    // Cleared so that coordinates given for one draw are never used by the next; callers must call
    // SetTextureCoord again before each SetCurrent.
    for (KaCTextureUnit &Unit : Units)
        Unit.TextureCoord = nullptr;
    KA_GUARD_END("void KaCMaterial::SetCurrent(void)")
}

void KaCMaterial::HandOverGlShader(void) const
{
    KA_GUARD_BEGIN
    KaCManagerGlShader *const Programs = GET_MANAGER_GLSHADER;
    if (Programs == nullptr)
        return;
    // Attribute sources 0 to 3 are the vertex, normal, tangent and binormal arrays, in that order.
    float *const Sources[] = {VertexArray, NormalArray, TangentArray, BinormalArray};
    for (int Index = 0; Index < 4; ++Index)
        Programs->SetAttributeSource(Index, Sources[Index]);
    Programs->SetElementCount(TriangleCount);
    // Material units 1 to 3 (Units[0] to Units[2]) go to the manager; unit 4 is not handed over.
    for (int Unit = 1; Unit <= 3; ++Unit)
        Programs->SetUnitTextureId(Unit, Units[Unit - 1].TextureId);
    // The program is selected last, after its attribute sources and textures are in place.
    Programs->SetCurrentObject(GlShaderName);
    KA_GUARD_END("void KaCMaterial::HandOverGlShader(void) const")
}

void KaCMaterial::ApplyColours(void) const
{
    KA_GUARD_BEGIN
    for (const KaCColourStep &Step : ColourSteps)
    {
        if (!(this->*Step.Switch))
            continue;
        const KaCVec4D &Colour = this->*Step.Colour;
        const float Value[4] = {Colour.GetX(), Colour.GetY(), Colour.GetZ(), Colour.GetW()};
        // Only front faces receive the colours; back faces keep what they had.
        glMaterialfv(GL_FRONT, Step.Parameter, Value);
    }
    if (ShininessState)
        glMaterialfv(GL_FRONT, GL_SHININESS, &Shininess);
    KA_GUARD_END("void KaCMaterial::ApplyColours(void) const")
}

// Drawing both sides leaves culling as the previous material set it.
void KaCMaterial::ApplyFaces(void) const
{
    KA_GUARD_BEGIN
    glPolygonMode(GL_FRONT, static_cast<GLenum>(PolygonFrontMode));
    glPolygonMode(GL_BACK, static_cast<GLenum>(PolygonBackMode));
    if (DrawFront && DrawBack)
        return;
    glEnable(GL_CULL_FACE);
    if (!DrawFront && !DrawBack)
        glCullFace(GL_FRONT_AND_BACK);
    else
        glCullFace(DrawFront ? GL_BACK : GL_FRONT);
    KA_GUARD_END("void KaCMaterial::ApplyFaces(void) const")
}

// Without the alpha function switch the comparison in force stays.
void KaCMaterial::ApplyBlendAndAlpha(void) const
{
    KA_GUARD_BEGIN
    if (Blending)
    {
        glEnable(GL_BLEND);
        // Source and destination are the enumerants GLEnumFromName produced when the file was
        // read.
        glBlendFunc(static_cast<GLenum>(BlendingSource), static_cast<GLenum>(BlendingDestination));
    }
    else
        glDisable(GL_BLEND);
    if (!Alpha)
    {
        glDisable(GL_ALPHA_TEST);
        return;
    }
    glEnable(GL_ALPHA_TEST);
    if (AlphaFunctionState)
        glAlphaFunc(static_cast<GLenum>(AlphaFunction), AlphaParam);
    KA_GUARD_END("void KaCMaterial::ApplyBlendAndAlpha(void) const")
}

void KaCMaterial::ApplyVideo(void) const
{
    KA_GUARD_BEGIN
    KaCManagerVideo *const Videos = GET_MANAGER_VIDEO;
    if (VideoId == -1 || Videos == nullptr)
        return;
    KaCVideo *const Video = Videos->GetObject(VideoId);
    // A video removed from the manager since SetVideo gives null here and is skipped.
    if (Video != nullptr)
        Video->GrabCurrentFrame();
    KA_GUARD_END("void KaCMaterial::ApplyVideo(void) const")
}

// A unit without coordinates of its own gets its coordinate array switched off, so that
// the next array draw does not read the array an earlier mesh left there.
void KaCMaterial::SelectUnit(KaCManagerTexture &Manager, int Number, float *TextureCoord)
{
    // ActiveTextureUnitArray both selects the unit and attaches its coordinate array.
    if (TextureCoord != nullptr)
        Manager.ActiveTextureUnitArray(Number, TextureCoord);
    else
    {
        Manager.ActiveTextureUnit(Number);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
}

// Each unit samples its own target only: a cube map an earlier bump material left on
// would outrank the 2D texture.
void KaCMaterial::ApplyTextureUnits(void) const
{
    KA_GUARD_BEGIN
    KaCManagerTexture *const Manager = Textures();
    if (Manager == nullptr)
        return;
    for (int Unit = 0; Unit < TextureUnitCount; ++Unit)
    {
        const KaCTextureUnit &Record = Units[Unit];
        // An inactive unit is passed null, so its coordinate array is switched off.
        SelectUnit(*Manager, GL_TEXTURE0_ARB + Unit, Record.Active ? Record.TextureCoord : nullptr);
        if (!Record.Active)
        {
            // Target 0 is passed for an inactive unit, and no texture is bound on it.
            Manager->UseTextureTarget(0);
            continue;
        }
        Manager->SetCurrentObject(Record.TextureId);
        Manager->UseTextureTarget(GL_TEXTURE_2D);
    }
    // Unit 0 is left selected in modulate mode, which is the state ApplyVideo then works in.
    Manager->ActiveTextureUnit(GL_TEXTURE0_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    KA_GUARD_END("void KaCMaterial::ApplyTextureUnits(void) const")
}

// Material units 1 to 3 on OpenGL units 0 to 2; unit 4 and OpenGL unit 3 stay as they
// are. Lighting stays off afterwards.
void KaCMaterial::ApplyBump(void)
{
    KA_GUARD_BEGIN
    KaCManagerTexture *const Manager = Textures();
    if (Manager == nullptr)
        return;
    glDisable(GL_LIGHTING);
    BindBumpUnits();
    // Cube coordinates need all three arrays; with any of them missing, unit 0 gets no coordinate
    // array at all.
    const bool HasCubeCoord = NormalArray != nullptr && TangentArray != nullptr && BinormalArray != nullptr;
    if (HasCubeCoord)
    {
        FillCubeCoord();
        // Unit 0 reads the three-component coordinates FillCubeCoord has just written.
        Manager->ActiveTextureUnitArrayCube(GL_TEXTURE0_ARB, CubeCoord.data());
    }
    // With cube coordinates the loop starts at unit 1; without them unit 0 is also passed null,
    // and units 1 and 2 take the coordinates of Units[1] and Units[2].
    for (int Unit = HasCubeCoord ? 1 : 0; Unit < 3; ++Unit)
        SelectUnit(*Manager, GL_TEXTURE0_ARB + Unit, Unit > 0 ? Units[Unit].TextureCoord : nullptr);
    KA_GUARD_END("void KaCMaterial::ApplyBump(void)")
}

// The texture manager binds nothing for the normalisation cube map: it is bound here by
// its OpenGL name.
void KaCMaterial::BindBumpUnits(void) const
{
    KA_GUARD_BEGIN
    KaCManagerTexture *const Manager = Textures();
    for (int Unit = 0; Unit < 3; ++Unit)
    {
        const KaCBumpUnit &Bump = BumpUnits[Unit];
        Manager->ActiveTextureUnit(static_cast<int>(Bump.Unit));
        Manager->UseTextureTarget(Bump.Target);
        if (Unit == 0)
        {
            // Units[0].TextureId holds the id UnitTexture returned for the NORMALIZECUBEMAP name.
            const KaCTexture *const CubeMap = Manager->GetObject(Units[0].TextureId);
            if (CubeMap != nullptr)
                glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, CubeMap->GetTextureName());
        }
        else
            Manager->SetCurrentObject(Units[Unit].TextureId);
        for (const auto &Pair : Bump.Environment)
            if (Pair[0] != 0)
                glTexEnvi(GL_TEXTURE_ENV, static_cast<GLenum>(Pair[0]), Pair[1]);
    }
    KA_GUARD_END("void KaCMaterial::BindBumpUnits(void) const")
}

// Corner c of triangle i: (b.L, t.L, n.L) at 9i + 3c. The buffer only grows, so a
// steady scene allocates nothing per apply.
void KaCMaterial::FillCubeCoord(void)
{
    KA_GUARD_BEGIN
    const KaCVec3D L = LightVector();
    // A TriangleCount of zero or below gives an empty buffer; two triangles give 18 floats, one
    // triple per corner.
    const size_t Count = TriangleCount > 0 ? static_cast<size_t>(TriangleCount) * 9 : 0;
    CubeCoord.resize(Count);
    // The normal, tangent and binormal arrays must each hold at least Count floats.
    for (size_t At = 0; At < Count; At += 3)
    {
        // Each triple is ordered binormal, tangent, normal, each dotted with the same L.
        CubeCoord[At] = Dot3(BinormalArray + At, L);
        CubeCoord[At + 1] = Dot3(TangentArray + At, L);
        CubeCoord[At + 2] = Dot3(NormalArray + At, L);
    }
    KA_GUARD_END("void KaCMaterial::FillCubeCoord(void)")
}

void KaCMaterial::DisableGlShader(void)
{
    // Without a GLSL manager this does nothing.
    KaCManagerGlShader *const Programs = GET_MANAGER_GLSHADER;
    if (Programs != nullptr)
        Programs->DisableProgram();
}
