// The material against Mesa under Xvfb: every key of a .KaMa file read back from
// OpenGL after SetCurrent, the texture units and their coordinate arrays, the DOT3 bump
// path, the video frame, the GLSL hand-over, and the file's names and failures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/kacexception.h"
#include "manager/managerobject/kacmanagerglshader.h"
#include "manager/managerobject/kacmanagerlight.h"
#include "manager/managerobject/kacmanagervideo.h"
#include "object/resource/kacmaterial.h"
#include "object/resource/kacmaterialfixture.h"
#include "support/avifile.h"
#include "support/loglines.h"

namespace
{
typedef std::map<std::string, std::string> Changes;
typedef std::function<std::vector<float>()> Reader;

// Returns a reader that queries a float state into a 16-slot buffer prefilled with -9, so a query
// that writes fewer values leaves -9 in the unwritten slots, then keeps only the first Count
// values for comparison.
Reader Floats(GLenum Name, size_t Count)
{
    return [Name, Count] {
        std::vector<float> Values(16, -9.0f);
        glGetFloatv(Name, Values.data());
        Values.resize(Count);
        return Values;
    };
}

Reader Enabled(GLenum Name)
{
    // Reports the capability as a one-element vector, 1 for enabled and 0 for disabled, so it
    // compares with the same loop as the float queries.
    return [Name] { return std::vector<float>{glIsEnabled(Name) ? 1.0f : 0.0f}; };
}

Reader MaterialColour(GLenum Face, GLenum Name, size_t Count)
{
    // Reads one face's material parameter, with the same -9 prefill and trimming as Floats;
    // shininess is read with Count 1.
    return [Face, Name, Count] {
        std::vector<float> Values(4, -9.0f);
        glGetMaterialfv(Face, Name, Values.data());
        Values.resize(Count);
        return Values;
    };
}


// Writes GL_FRONT_AND_BACK despite the name, so both faces start from the same value and a case
// can check what the material writes on the back face.
void SetFrontMaterial(GLenum Name, std::vector<float> Value)
{
    glMaterialfv(GL_FRONT_AND_BACK, Name, Value.data());
}

// Two triangles of per-corner vectors, 9 floats a triangle.
std::vector<float> Corners(float Base)
{
    std::vector<float> Values;
    // Each value is Base + 0.1*(i%7) - 0.25*(i%3); for Corners(1), i=2 gives 1+0.2-0.5=0.7 and i=5
    // gives 1+0.5-0.5=1.0, so the components differ within a corner and between corners.
    for (int i = 0; i < 18; ++i)
        Values.push_back(Base + 0.1f * static_cast<float>(i % 7) - 0.25f * static_cast<float>(i % 3));
    return Values;
}
}

class KaCMaterialTest : public MaterialFixture
{
protected:
    // The material is dropped first, and the light manager and its table slot only if a test
    // installed one, so the next test finds no slot left pointing at a destroyed manager before
    // the fixture's own teardown runs.
    void TearDown() override
    {
        Material.reset();
        if (Lights)
        {
            Lights.reset();
            ManagerTable[MANAGER_LIGHT] = nullptr;
        }
        MaterialFixture::TearDown();
    }

    // A fresh material read from Data/Base/Material/test.KaMa.
    KaCMaterial &Load(const Changes &Keys, const std::string &Name = "test")
    {
        // Always writes test.KaMa; Name is only the object name stored inside the file, which is
        // what GetName later returns.
        WriteMaterial("test.KaMa", Name, Keys);
        // Each call replaces Material, so a reference returned by an earlier Load no longer refers
        // to a live object.
        Material.reset(new KaCMaterial());
        Material->LoadFile("test");
        return *Material;
    }

    // A light manager in its slot whose current light stands at Position.
    void UseLight(const KaCVec4D &Position)
    {
        Lights.reset(new KaCManagerLight());
        ManagerTable[MANAGER_LIGHT] = Lights.get();
        // Init runs before GetCurrentObject, and the test relies on that order to obtain a current
        // light whose position the bump path reads.
        Lights->Init();
        Lights->GetCurrentObject()->SetPosition(Position);
    }

    std::unique_ptr<KaCMaterial> Material;
    std::unique_ptr<KaCManagerLight> Lights;
};

TEST_F(KaCMaterialTest, EveryKeyReachesOpenGL)
{
    // One read-back: a label for failure messages, the query, and the values expected after
    // SetCurrent, compared to within 1e-4.
    struct Expect
    {
        std::string What;
        Reader Read;
        std::vector<float> Value;
    };
    struct Case
    {
        // Before runs after the file is loaded but before SetCurrent; it plants the prior OpenGL
        // state that the material must overwrite or leave in place.
        std::string Name;
        Changes Keys;
        std::function<void()> Before;
        std::vector<Expect> Expects;
    };
    const auto Nothing = [] {};
    const Case Cases[] = {
        {"defaults",
         {},
         [] {
             // The material with no keys must switch off blending and the alpha test, restore fill
             // mode, cull back faces and set the colour to white.
             glEnable(GL_BLEND);
             glEnable(GL_ALPHA_TEST);
             glColor4f(0, 0, 0, 0);
             glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
         },
         {{"blend", Enabled(GL_BLEND), {0}},
          {"alpha test", Enabled(GL_ALPHA_TEST), {0}},
          {"polygon modes", Floats(GL_POLYGON_MODE, 2), {GL_FILL, GL_FILL}},
          {"culling", Enabled(GL_CULL_FACE), {1}},
          {"culled side", Floats(GL_CULL_FACE_MODE, 1), {GL_BACK}},
          {"colour", Floats(GL_CURRENT_COLOR, 4), {1, 1, 1, 1}}}},
        {"blending",
         {{"Blending", "1"}, {"Blending Source", "GL_SRC_ALPHA"}, {"Blending Destination", "GL_ONE_MINUS_SRC_ALPHA"}},
         Nothing,
         {{"blend", Enabled(GL_BLEND), {1}},
          {"source", Floats(GL_BLEND_SRC, 1), {GL_SRC_ALPHA}},
          {"destination", Floats(GL_BLEND_DST, 1), {GL_ONE_MINUS_SRC_ALPHA}}}},
        {"an unknown factor name leaves the factors in force",
         {{"Blending", "1"}, {"Blending Source", "GL_BOGUS"}, {"Blending Destination", "GL_ONE"}},
         [] { glBlendFunc(GL_DST_COLOR, GL_ZERO); },
         {{"blend", Enabled(GL_BLEND), {1}},
          {"source", Floats(GL_BLEND_SRC, 1), {GL_DST_COLOR}},
          {"destination", Floats(GL_BLEND_DST, 1), {GL_ZERO}}}},
        {"blending off",
         {{"Blending", "0"}, {"Blending Source", "GL_SRC_ALPHA"}},
         [] {
             // With Blending 0 the blend switch is turned off, but the factors are not touched, so
             // the source stays GL_ONE.
             glEnable(GL_BLEND);
             glBlendFunc(GL_ONE, GL_ONE);
         },
         {{"blend", Enabled(GL_BLEND), {0}}, {"source", Floats(GL_BLEND_SRC, 1), {GL_ONE}}}},
        {"alpha test with its function",
         {{"Alpha", "1"}, {"Alpha Function State", "1"}, {"Alpha Function", "GL_GREATER"}, {"Alpha Param", "0.5"}},
         Nothing,
         {{"alpha test", Enabled(GL_ALPHA_TEST), {1}},
          {"function", Floats(GL_ALPHA_TEST_FUNC, 1), {GL_GREATER}},
          {"reference", Floats(GL_ALPHA_TEST_REF, 1), {0.5f}}}},
        {"alpha test keeps the comparison set earlier",
         {{"Alpha", "1"}, {"Alpha Function State", "0"}, {"Alpha Function", "GL_GREATER"}, {"Alpha Param", "0.5"}},
         [] { glAlphaFunc(GL_LEQUAL, 0.25f); },
         {{"alpha test", Enabled(GL_ALPHA_TEST), {1}},
          {"function", Floats(GL_ALPHA_TEST_FUNC, 1), {GL_LEQUAL}},
          {"reference", Floats(GL_ALPHA_TEST_REF, 1), {0.25f}}}},
        {"alpha test off",
         {{"Alpha", "0"}, {"Alpha Function State", "1"}, {"Alpha Function", "GL_GREATER"}},
         [] {
             glEnable(GL_ALPHA_TEST);
             glAlphaFunc(GL_NOTEQUAL, 0.75f);
         },
         {{"alpha test", Enabled(GL_ALPHA_TEST), {0}}, {"function", Floats(GL_ALPHA_TEST_FUNC, 1), {GL_NOTEQUAL}}}},
        {"polygon modes",
         {{"Polygon Front Mode", "6913"}, {"Polygon Back Mode", "6912"}, {"Polygon Draw Back", "1"}},
         Nothing,
         {{"polygon modes", Floats(GL_POLYGON_MODE, 2), {GL_LINE, GL_POINT}}}},
        {"front not drawn",
         {{"Polygon Draw Front", "0"}, {"Polygon Draw Back", "1"}},
         Nothing,
         {{"culling", Enabled(GL_CULL_FACE), {1}}, {"culled side", Floats(GL_CULL_FACE_MODE, 1), {GL_FRONT}}}},
        {"neither side drawn",
         {{"Polygon Draw Front", "0"}, {"Polygon Draw Back", "0"}},
         Nothing,
         {{"culling", Enabled(GL_CULL_FACE), {1}},
          {"culled side", Floats(GL_CULL_FACE_MODE, 1), {GL_FRONT_AND_BACK}}}},
        {"both sides drawn leave culling off",
         {{"Polygon Draw Front", "1"}, {"Polygon Draw Back", "1"}},
         [] {
             // When both sides are drawn, neither the cull switch nor the culled side is touched;
             // this case and the next check that from both starting states.
             glDisable(GL_CULL_FACE);
             glCullFace(GL_FRONT);
         },
         {{"culling", Enabled(GL_CULL_FACE), {0}}, {"culled side", Floats(GL_CULL_FACE_MODE, 1), {GL_FRONT}}}},
        {"both sides drawn leave culling on",
         {{"Polygon Draw Front", "1"}, {"Polygon Draw Back", "1"}},
         [] {
             glEnable(GL_CULL_FACE);
             glCullFace(GL_FRONT_AND_BACK);
         },
         {{"culling", Enabled(GL_CULL_FACE), {1}},
          {"culled side", Floats(GL_CULL_FACE_MODE, 1), {GL_FRONT_AND_BACK}}}},
        {"colour",
         {{"Color", VectorValue({0.25f, 0.5f, 0.75f, 0.5f})}},
         Nothing,
         {{"colour", Floats(GL_CURRENT_COLOR, 4), {0.25f, 0.5f, 0.75f, 0.5f}}}},
        {"material colours under their switches",
         {{"Ambiant State", "1"},
          {"Ambiant", VectorValue({0.1f, 0.2f, 0.3f, 1})},
          {"Diffuse State", "0"},
          {"Diffuse", VectorValue({0.9f, 0.9f, 0.9f, 1})},
          {"Emissive State", "1"},
          {"Emissive", VectorValue({0.4f, 0.3f, 0.2f, 1})}},
         [] {
             // Ambient and emission have their switch on, so they are written; diffuse has its
             // switch off, so the 0.5 grey from Before stays in place.
             SetFrontMaterial(GL_DIFFUSE, {0.5f, 0.5f, 0.5f, 1});
             SetFrontMaterial(GL_AMBIENT, {0, 0, 0, 1});
         },
         {{"ambient", MaterialColour(GL_FRONT, GL_AMBIENT, 4), {0.1f, 0.2f, 0.3f, 1}},
          {"diffuse", MaterialColour(GL_FRONT, GL_DIFFUSE, 4), {0.5f, 0.5f, 0.5f, 1}},
          {"emission", MaterialColour(GL_FRONT, GL_EMISSION, 4), {0.4f, 0.3f, 0.2f, 1}},
          {"back ambient", MaterialColour(GL_BACK, GL_AMBIENT, 4), {0, 0, 0, 1}}}},
        {"specular brings the shininess",
         {{"Specular State", "1"}, {"Specular", VectorValue({1, 1, 0, 1})}, {"Shininess", "32"}},
         [] { SetFrontMaterial(GL_SHININESS, {5}); },
         {{"specular", MaterialColour(GL_FRONT, GL_SPECULAR, 4), {1, 1, 0, 1}},
          {"shininess", MaterialColour(GL_FRONT, GL_SHININESS, 1), {32}}}},
        {"shininess without specular stays out",
         {{"Specular State", "0"}, {"Specular", VectorValue({1, 1, 0, 1})}, {"Shininess", "32"}},
         [] {
             // With specular off, neither the specular colour nor the shininess of 32 is written,
             // so the shininess stays at 5.
             SetFrontMaterial(GL_SHININESS, {5});
             SetFrontMaterial(GL_SPECULAR, {0, 0, 0, 1});
         },
         {{"specular", MaterialColour(GL_FRONT, GL_SPECULAR, 4), {0, 0, 0, 1}},
          {"shininess", MaterialColour(GL_FRONT, GL_SHININESS, 1), {5}}}},
    };
    for (const Case &c : Cases)
    {
        // Each case starts from the fixture's reset state, so state left by the previous case's
        // SetCurrent is not what this case reads.
        ResetMaterialState();
        KaCMaterial &Loaded = Load(c.Keys);
        c.Before();
        Loaded.SetCurrent();
        // Drains every queued error flag, so errors raised by Before or SetCurrent do not carry
        // into the next case's queries.
        while (glGetError() != GL_NO_ERROR)
        {
        }
        for (const Expect &e : c.Expects)
        {
            const std::vector<float> Got = e.Read();
            ASSERT_EQ(Got.size(), e.Value.size()) << c.Name << ": " << e.What;
            for (size_t i = 0; i < Got.size(); ++i)
                EXPECT_NEAR(Got[i], e.Value[i], 1e-4) << c.Name << ": " << e.What << " [" << i << "]";
        }
    }
}

TEST_F(KaCMaterialTest, ValuesBeforeAFileSetsThem)
{
    // A material that has never loaded a file: this fixes the constructor's defaults, including a
    // back mode of GL_LINE that is not drawn by default.
    const KaCMaterial Fresh;
    EXPECT_EQ(Fresh.GetName(), "KaCMaterial");
    EXPECT_EQ(Fresh.GetType(), Kalvadan::KAOBJECT_RESSOURCE_MATERIAL);
    EXPECT_EQ(Fresh.GetId(), -1);
    EXPECT_EQ(Fresh.GetColor(), KaCVec4D(1, 1, 1, 1));
    EXPECT_EQ(Fresh.GetPolygonFrontMode(), GL_FILL);
    EXPECT_EQ(Fresh.GetPolygonBackMode(), GL_LINE);
    EXPECT_TRUE(Fresh.GetDrawFront());
    EXPECT_FALSE(Fresh.GetDrawBack());
    EXPECT_EQ(Fresh.GetBlendingSource(), GL_ONE);
    EXPECT_EQ(Fresh.GetBlendingDestination(), GL_ZERO);
    EXPECT_EQ(Fresh.GetBlendingEquation(), GL_FUNC_ADD);
    EXPECT_FALSE(Fresh.GetBlendingEquationState());
    EXPECT_EQ(Fresh.GetAlphaFunction(), GL_ALWAYS);
    EXPECT_FALSE(Fresh.GetAlphaFunctionState());
    EXPECT_EQ(Fresh.GetAlphaParam(), 0.0f);
    EXPECT_EQ(Fresh.GetShininess(), 0.0f);
    EXPECT_EQ(Fresh.GetVideoId(), -1);
    EXPECT_EQ(Fresh.GetGlShaderName(), "NONE");
    // Texture units are numbered 1 to 4; numbers 0 and 5 must return nullptr rather than a record.
    for (int Unit = 1; Unit <= 4; ++Unit)
    {
        EXPECT_EQ(Fresh.GetTextureUnit(Unit)->TextureName, "NONE");
        EXPECT_FALSE(Fresh.GetTextureUnit(Unit)->Active);
    }
    EXPECT_EQ(Fresh.GetTextureUnit(0), nullptr);
    EXPECT_EQ(Fresh.GetTextureUnit(5), nullptr);
}

TEST_F(KaCMaterialTest, KeptValuesAreReadButNotApplied)
{
    // The blending equation and the unit position and rotation speed are parsed and returned by
    // the getters, but SetCurrent must not apply them.
    KaCMaterial &Loaded =
        Load({{"Blending Equation State", "1"},
              {"Blending Equation", "GL_FUNC_SUBTRACT"},
              {"Texture Unit2 Position", VectorValue({0.5f, 0.25f})},
              {"Texture Unit2 Rotation Speed", VectorValue({3, 4})}});
    EXPECT_TRUE(Loaded.GetBlendingEquationState());
    EXPECT_EQ(Loaded.GetBlendingEquation(), GL_FUNC_SUBTRACT);
    EXPECT_EQ(Loaded.GetTextureUnit(2)->Position, KaCVec2D(0.5f, 0.25f));
    EXPECT_EQ(Loaded.GetTextureUnit(2)->RotationSpeed, KaCVec2D(3, 4));
    // The equation in force is captured before SetCurrent, so the check after it shows SetCurrent
    // left the value unchanged.
    GLint Equation = 0;
    glGetIntegerv(GL_BLEND_EQUATION, &Equation);
    Loaded.SetCurrent();
    EXPECT_EQ(Integer(GL_BLEND_EQUATION), Equation);
}

TEST_F(KaCMaterialTest, TextureUnitsDriveOpenGLUnitsZeroToThree)
{
    struct Case
    {
        std::string Name;
        Changes Keys;
        // Per OpenGL unit: the material unit bound there (1..4), or 0 for disabled.
        int Bound[4];
        // The colour of the texture bound on each enabled unit.
        std::vector<RGB> Colours;
    };
    const Case Cases[] = {
        {"all NONE", {}, {0, 0, 0, 0}, {}},
        {"unit 1 NONE and unit 2 wall", {{"Texture Unit2", "wall.tga"}}, {0, 2, 0, 0}, {{0, 0, 255}}},
        {"three units",
         {{"Texture Unit1", "stone"}, {"Texture Unit3", "wall.tga"}, {"Texture Unit4", "normal.tga"}},
         {1, 0, 3, 4},
         {{0, 255, 0}, {0, 0, 255}, {128, 128, 255}}},
    };
    for (const Case &c : Cases)
    {
        ResetMaterialState();
        KaCMaterial &Loaded = Load(c.Keys);
        // Every OpenGL unit starts enabled with GL_REPLACE, so the checks show SetCurrent
        // disabling the unused units and setting only unit 0 back to GL_MODULATE.
        for (int Unit = 0; Unit < 4; ++Unit)
        {
            Select(Unit);
            glEnable(GL_TEXTURE_2D);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        }
        Loaded.SetCurrent();
        // SetCurrent must leave unit 0 active, because later draw code and this test's own reads
        // assume it.
        EXPECT_EQ(Integer(GL_ACTIVE_TEXTURE_ARB), GL_TEXTURE0_ARB) << c.Name;
        EXPECT_EQ(ReadUnit(0).EnvMode, GL_MODULATE) << c.Name;
        EXPECT_EQ(ReadUnit(1).EnvMode, GL_REPLACE) << c.Name << ": units 1 to 3 keep their mode";
        size_t Colour = 0;
        for (int Unit = 0; Unit < 4; ++Unit)
        {
            const UnitState State = ReadUnit(Unit);
            EXPECT_EQ(State.Texture2D, c.Bound[Unit] != 0) << c.Name << " unit " << Unit;
            if (c.Bound[Unit] == 0)
                continue;
            const KaCTextureUnit *Record = Loaded.GetTextureUnit(c.Bound[Unit]);
            EXPECT_EQ(State.Bound2D, TextureName(Record->TextureId)) << c.Name << " unit " << Unit;
            // The texture is read from the unit it is bound to, then unit 0 is selected again so
            // the next ReadUnit starts from the same active unit.
            Select(Unit);
            const auto Texels = ReadTexture(GL_TEXTURE_2D);
            Select(0);
            ASSERT_FALSE(Texels.empty()) << c.Name << " unit " << Unit;
            // A tolerance of 8 per channel allows for rounding in the uploaded image.
            EXPECT_TRUE(Near(Texels[0][0], c.Colours[Colour++], 8)) << c.Name << " unit " << Unit << " "
                                                                     << Texels[0][0];
        }
    }
    // After the loop Material holds the last case; the unit keeps "wall" without its .tga, and the
    // texture object's name must start with "wall" (rfind at 0 is a prefix test).
    EXPECT_EQ(Material->GetTextureUnit(3)->TextureName, "wall");
    EXPECT_EQ(Textures->GetObject(Material->GetTextureUnit(3)->TextureId)->GetName().rfind("wall", 0), 0u);
}

TEST_F(KaCMaterialTest, ANormalisationCubeMapNameOutsideUnitOneIsAPlainTexture)
{
    // The name only turns on normalisation in unit 1; in unit 2 it is requested as an ordinary 2D
    // texture of kind 0 and bound on OpenGL unit 1.
    KaCMaterial &Loaded = Load({{"Texture Unit2", "NORMALIZECUBEMAP"}});
    EXPECT_FALSE(Loaded.GetNormalize());
    const KaCTexture *Requested = Textures->GetObject(Loaded.GetTextureUnit(2)->TextureId);
    ASSERT_NE(Requested, nullptr);
    EXPECT_EQ(Requested->GetName(), "NORMALIZECUBEMAP");
    EXPECT_EQ(Requested->GetKind(), 0);
    Loaded.SetCurrent();
    EXPECT_TRUE(ReadUnit(1).Texture2D);
    EXPECT_FALSE(ReadUnit(0).CubeMap);
}

// A reload builds the material again from the same file: every unit keeps its texture,
// so reloading a material over and over registers nothing new.
TEST_F(KaCMaterialTest, BuildLogsUnitOneAndAReloadKeepsItsTextures)
{
    // The object name "walls" appears in the build log; the log counts material unit 1 as unit 0,
    // and only that unit gets the "actif" line.
    KaCMaterial &Loaded = Load({{"Texture Unit1", "stone.tga"}, {"Texture Unit2", "wall"}}, "walls");
    const Kalvadan::KaId First = Loaded.GetTextureUnit(1)->TextureId;
    EXPECT_EQ(Loaded.GetTextureUnit(1)->TextureName, "stone");
    EXPECT_TRUE(Loaded.GetTextureUnit(1)->Active);
    EXPECT_TRUE(Loaded.GetTextureUnit(2)->Active);
    EXPECT_FALSE(Loaded.GetTextureUnit(3)->Active);
    EXPECT_TRUE(InOrder(LogLines(), {"Build Material:walls", "texture unit 0 is actif :stone",
                                     "Add texture id:" + std::to_string(First)}));
    EXPECT_FALSE(Contains(LogLines(), "texture unit 0 is actif :wall"));
    const Kalvadan::KaId Second = Loaded.GetTextureUnit(2)->TextureId;
    const size_t Before = Textures->GetNumberObject();
    // Twenty reloads of an unchanged file must keep both texture ids and add no texture.
    for (int Reload = 0; Reload < 20; ++Reload)
        Loaded.LoadFile("test");
    EXPECT_EQ(Textures->GetNumberObject(), Before);
    EXPECT_EQ(Loaded.GetTextureUnit(1)->TextureId, First);
    EXPECT_EQ(Loaded.GetTextureUnit(2)->TextureId, Second);
    const std::vector<std::string> Lines = LogLines();
    // The add line appears once for the first load and once for each of the 20 reloads, so 21 in
    // all: a reused texture is still logged.
    EXPECT_EQ(std::count(Lines.begin(), Lines.end(), "Add texture id:" + std::to_string(First)), 21);

    // A unit whose file now names another texture, or the same name as a cube map, gets
    // a new one.
    WriteMaterial("test.KaMa", "walls", {{"Texture Unit1", "stone.tga"}, {"Texture Unit2", "floor"}});
    Loaded.LoadFile("test");
    EXPECT_EQ(Loaded.GetTextureUnit(1)->TextureId, First);
    EXPECT_NE(Loaded.GetTextureUnit(2)->TextureId, Second);
    // The same name as a cube map is a different texture, so unit 1 gets a new id; with the change
    // to unit 2 above, two textures were added in total.
    WriteMaterial("test.KaMa", "walls", {{"Texture Unit1", "stone.tga"}, {"Texture Unit1 Cube Map", "1"}});
    Loaded.LoadFile("test");
    EXPECT_NE(Loaded.GetTextureUnit(1)->TextureId, First);
    EXPECT_EQ(Textures->GetNumberObject(), Before + 2);
}

TEST_F(KaCMaterialTest, ACubeMapUnitLoadsSixFacesAndIsBoundAsA2DUnit)
{
    // One 2x2 image for each of the six suffixed faces; the cube map unit is loaded from these six
    // files.
    for (const char *Face : {"_px", "_nx", "_py", "_ny", "_pz", "_nz"})
        WriteTga(std::string("Data/Base/Texture/sky") + Face + ".tga", 2, 2, 3, StripedRows(2, 2, {{9, 9, 9}}));
    KaCMaterial &Loaded = Load({{"Texture Unit1", "sky"}, {"Texture Unit1 Cube Map", "1"}});
    const KaCTexture *Sky = Textures->GetObject(Loaded.GetTextureUnit(1)->TextureId);
    ASSERT_NE(Sky, nullptr);
    // Kind 1 is a cube map from files, as against 0 for a 2D texture and 2 for the normalisation
    // cube map checked in the bump test.
    EXPECT_EQ(Sky->GetKind(), 1);
    Loaded.SetCurrent();
    const UnitState Unit0 = ReadUnit(0);
    EXPECT_TRUE(Unit0.Texture2D);
    // The 2D switch is on for unit 0, yet the texture bound there is bound on the cube map target.
    EXPECT_EQ(Unit0.BoundCube, static_cast<GLint>(Sky->GetTextureName()));
}

TEST_F(KaCMaterialTest, CoordinateArraysAreBoundOnceAndClearedByTheApply)
{
    KaCMaterial &Loaded = Load({{"Texture Unit1", "stone"}, {"Texture Unit2", "wall"}});
    float First[6] = {0, 0, 1, 0, 1, 1};
    float Second[6] = {0, 1, 1, 1, 0, 0};
    // Coordinate pointers are handed over per material unit; unit 5 is out of range, and the test
    // expects no crash and no effect.
    Loaded.SetTextureCoord(1, First);
    Loaded.SetTextureCoord(2, Second);
    Loaded.SetTextureCoord(5, Second);
    Loaded.SetCurrent();
    const UnitState Unit0 = ReadUnit(0), Unit1 = ReadUnit(1);
    EXPECT_TRUE(Unit0.CoordArray);
    EXPECT_EQ(Unit0.CoordPointer, First);
    EXPECT_EQ(Unit0.CoordSize, 2);
    EXPECT_TRUE(Unit1.CoordArray);
    EXPECT_EQ(Unit1.CoordPointer, Second);
    // SetCurrent consumes the pointers: each unit's TextureCoord is nullptr afterwards, so
    // coordinates apply to one draw only.
    for (int Unit = 1; Unit <= 4; ++Unit)
        EXPECT_EQ(Loaded.GetTextureUnit(Unit)->TextureCoord, nullptr) << Unit;

    // A drawer that hands over no coordinates must not draw with the earlier mesh's.
    Loaded.SetCurrent();
    EXPECT_FALSE(ReadUnit(0).CoordArray);
    EXPECT_FALSE(ReadUnit(1).CoordArray);
    EXPECT_TRUE(ReadUnit(1).Texture2D);
}

TEST_F(KaCMaterialTest, TheBumpPathSetsTheDot3Chain)
{
    // The light at (3,0,4) normalises to L = (0.6, 0, 0.8), which gives the 0.6 and 0.8 weights
    // below.
    UseLight(KaCVec4D(3, 0, 4, 1));
    KaCMaterial &Loaded = Load({{"Texture Unit1", "NORMALIZECUBEMAP"},
                                {"Texture Unit2", "normal"},
                                {"Texture Unit3", "stone"},
                                {"Texture Unit4", "wall"}});
    ASSERT_TRUE(Loaded.GetNormalize());
    const KaCTexture *CubeMap = Textures->GetObject(Loaded.GetTextureUnit(1)->TextureId);
    ASSERT_NE(CubeMap, nullptr);
    EXPECT_EQ(CubeMap->GetKind(), 2);

    std::vector<float> Normals = Corners(1), Tangents = Corners(-1), Binormals = Corners(0.5f);
    float NormalCoord[12] = {}, BaseCoord[12] = {};
    Loaded.SetNormalArray(Normals.data());
    Loaded.SetTangentArray(Tangents.data());
    Loaded.SetBinormalArray(Binormals.data());
    // Two triangles of three corners give 6 corners of 3 floats, so the cube coordinate array must
    // hold 18 floats.
    Loaded.SetTriangleCount(2);
    Loaded.SetTextureCoord(2, NormalCoord);
    Loaded.SetTextureCoord(3, BaseCoord);
    glEnable(GL_LIGHTING);
    Select(3);
    // OpenGL unit 3 is enabled before SetCurrent so the test can check that the bump path leaves
    // it alone.
    glEnable(GL_TEXTURE_2D);
    Select(0);
    Loaded.SetCurrent();

    const std::vector<float> &Cube = Loaded.GetCubeCoord();
    ASSERT_EQ(Cube.size(), 18u);
    for (size_t At = 0; At < 18; At += 3)
    {
        // Per corner the cube coordinate is (B·L, T·L, N·L); for the first corner x =
        // 0.6*Binormals[0] + 0.8*Binormals[2], because L has no y component.
        EXPECT_NEAR(Cube[At], 0.6f * Binormals[At] + 0.8f * Binormals[At + 2], 1e-5) << At;
        EXPECT_NEAR(Cube[At + 1], 0.6f * Tangents[At] + 0.8f * Tangents[At + 2], 1e-5) << At;
        EXPECT_NEAR(Cube[At + 2], 0.6f * Normals[At] + 0.8f * Normals[At + 2], 1e-5) << At;
    }
    // The bump path switches lighting off and leaves OpenGL unit 2 active, unlike the plain path,
    // which ends on unit 0.
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(Integer(GL_ACTIVE_TEXTURE_ARB), GL_TEXTURE2_ARB);

    const UnitState Unit0 = ReadUnit(0), Unit1 = ReadUnit(1), Unit2 = ReadUnit(2), Unit3 = ReadUnit(3);
    // Unit 0 passes the cube map sample through unchanged, and unit 1 takes its dot product with
    // the normal map via GL_DOT3_RGB_ARB.
    EXPECT_TRUE(Unit0.CubeMap);
    EXPECT_EQ(Unit0.BoundCube, static_cast<GLint>(CubeMap->GetTextureName()));
    EXPECT_EQ(Unit0.EnvMode, GL_COMBINE_ARB);
    EXPECT_EQ(Unit0.CombineRgb, GL_REPLACE);
    EXPECT_EQ(Unit0.Source0, GL_TEXTURE);
    EXPECT_TRUE(Unit0.CoordArray);
    EXPECT_EQ(Unit0.CoordSize, 3);
    EXPECT_EQ(Unit0.CoordPointer, Cube.data());

    EXPECT_TRUE(Unit1.Texture2D);
    EXPECT_EQ(Unit1.Bound2D, TextureName(Loaded.GetTextureUnit(2)->TextureId));
    EXPECT_EQ(Unit1.EnvMode, GL_COMBINE_ARB);
    EXPECT_EQ(Unit1.CombineRgb, GL_DOT3_RGB_ARB);
    EXPECT_EQ(Unit1.Source0, GL_PREVIOUS_ARB);
    EXPECT_EQ(Unit1.Source1, GL_TEXTURE);
    EXPECT_EQ(Unit1.CoordPointer, NormalCoord);
    EXPECT_EQ(Unit1.CoordSize, 2);

    // Unit 2 modulates the result with the base texture, using the coordinates handed over for
    // material unit 3.
    EXPECT_TRUE(Unit2.Texture2D);
    EXPECT_EQ(Unit2.Bound2D, TextureName(Loaded.GetTextureUnit(3)->TextureId));
    EXPECT_EQ(Unit2.EnvMode, GL_MODULATE);
    EXPECT_EQ(Unit2.CoordPointer, BaseCoord);

    EXPECT_TRUE(Unit3.Texture2D) << "OpenGL unit 3 is left as it was";
    EXPECT_EQ(Unit3.Bound2D, 0);
    // Each unit samples the one target it uses.
    EXPECT_FALSE(Unit0.Texture2D);
    EXPECT_FALSE(Unit1.CubeMap);
    EXPECT_FALSE(Unit2.CubeMap);

    // The next material, a plain one, takes the cube map off unit 0 again.
    Load({{"Texture Unit1", "stone"}}, "plain").SetCurrent();
    EXPECT_FALSE(ReadUnit(0).CubeMap);
    EXPECT_TRUE(ReadUnit(0).Texture2D);
    for (int Unit = 1; Unit < 4; ++Unit)
    {
        EXPECT_FALSE(ReadUnit(Unit).CubeMap) << Unit;
        EXPECT_FALSE(ReadUnit(Unit).Texture2D) << Unit;
    }
}

TEST_F(KaCMaterialTest, TheBumpPathsEdgeCases)
{
    KaCMaterial &Loaded = Load({{"Texture Unit1", "NORMALIZECUBEMAP"}, {"Texture Unit2", "normal"}});
    std::vector<float> Normals = Corners(1), Tangents = Corners(-1), Binormals = Corners(0.5f);
    // Hands over the same three arrays each time with a given triangle count, so only the count
    // changes between steps.
    const auto HandOver = [&](int Triangles) {
        Loaded.SetNormalArray(Normals.data());
        Loaded.SetTangentArray(Tangents.data());
        Loaded.SetBinormalArray(Binormals.data());
        Loaded.SetTriangleCount(Triangles);
    };

    // No light manager: L is (0, 0, 1), so each coordinate is the z of its vector.
    HandOver(2);
    Loaded.SetCurrent();
    ASSERT_EQ(Loaded.GetCubeCoord().size(), 18u);
    // Index 3 to 5 is the second corner, whose z component is index 5 in each source array.
    EXPECT_FLOAT_EQ(Loaded.GetCubeCoord()[3], Binormals[5]);
    EXPECT_FLOAT_EQ(Loaded.GetCubeCoord()[4], Tangents[5]);
    EXPECT_FLOAT_EQ(Loaded.GetCubeCoord()[5], Normals[5]);
    const float *const Buffer = Loaded.GetCubeCoord().data();

    // The buffer is reused while it is large enough.
    HandOver(1);
    Loaded.SetCurrent();
    // One triangle shrinks the array to 9 floats but keeps its storage, and going back to 2
    // triangles still fits that storage, so the data pointer is unchanged both times.
    EXPECT_EQ(Loaded.GetCubeCoord().size(), 9u);
    EXPECT_EQ(Loaded.GetCubeCoord().data(), Buffer);
    HandOver(2);
    Loaded.SetCurrent();
    EXPECT_EQ(Loaded.GetCubeCoord().data(), Buffer);

    // No triangles: an empty array and the combiners all the same.
    ResetMaterialState();
    // Zero triangles leave an empty coordinate array, but the cube map and dot3 combiner setup
    // still happens.
    HandOver(0);
    Loaded.SetCurrent();
    EXPECT_TRUE(Loaded.GetCubeCoord().empty());
    EXPECT_EQ(ReadUnit(1).CombineRgb, GL_DOT3_RGB_ARB);
    EXPECT_TRUE(ReadUnit(0).CubeMap);

    // Without normals there is nothing to turn into cube coordinates; unit 2 has no
    // coordinates handed over either.
    ResetMaterialState();
    Loaded.SetNormalArray(nullptr);
    Select(0);
    // The array is enabled beforehand, so the check shows SetCurrent turning it off when no
    // normals are handed over; material unit 2 never received coordinates in this test.
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    Loaded.SetCurrent();
    EXPECT_FALSE(ReadUnit(0).CoordArray);
    EXPECT_FALSE(ReadUnit(1).CoordArray);
    EXPECT_TRUE(ReadUnit(0).CubeMap);
    EXPECT_EQ(ReadUnit(1).CombineRgb, GL_DOT3_RGB_ARB);
}

TEST_F(KaCMaterialTest, ANormalisationFlagStaysSetAcrossReloads)
{
    KaCMaterial &Loaded = Load({{"Texture Unit1", "NORMALIZECUBEMAP"}});
    ASSERT_TRUE(Loaded.GetNormalize());
    // The new file names a plain texture for unit 1, yet the test expects GetNormalize to stay
    // true after the reload.
    WriteMaterial("test.KaMa", "test", {{"Texture Unit1", "stone"}});
    Loaded.LoadFile("test");
    EXPECT_TRUE(Loaded.GetNormalize());
    EXPECT_EQ(Loaded.GetTextureUnit(1)->TextureName, "stone");
}

TEST_F(KaCMaterialTest, AVideoShowsItsCurrentFrameOnUnitZero)
{
    using namespace kaavifixture;
    // The video path is registered so the manager can find intro.avi, which holds one 4x4 frame of
    // a single colour.
    Paths->AddObjectPath(Kalvadan::KAOBJECT_2D_VIDEO, "../Data/Base/Video/", "avi");
    AviContent Content;
    Content.Frames.push_back(Plain(4, 4, Colour{200, 40, 10}));
    Write("Data/Base/Video/intro.avi", MakeAvi(Content));
    KaCManagerVideo Videos;
    // The manager is put in its table slot before Init and before the material loads, so the
    // "Video" key can resolve to its id.
    ManagerTable[MANAGER_VIDEO] = &Videos;
    Videos.Init();
    ASSERT_NE(Videos.Load("intro"), -1);

    KaCMaterial &Loaded = Load({{"Video", "intro"}, {"Texture Unit1", "stone"}, {"Texture Unit2", "wall"}});
    EXPECT_EQ(Loaded.GetVideoId(), Videos.GetObjectId("intro"));
    Loaded.SetCurrent();
    // The video takes OpenGL unit 0 and SetCurrent still ends with unit 0 active; material unit 2
    // keeps its place on OpenGL unit 1.
    EXPECT_EQ(Integer(GL_ACTIVE_TEXTURE_ARB), GL_TEXTURE0_ARB);
    const UnitState Unit0 = ReadUnit(0);
    EXPECT_TRUE(Unit0.Texture2D);
    EXPECT_EQ(Unit0.Bound2D, static_cast<GLint>(Videos.GetObject(Loaded.GetVideoId())->GetTextureName()));
    const auto Texels = ReadTexture(GL_TEXTURE_2D);
    ASSERT_FALSE(Texels.empty());
    EXPECT_EQ(Texels[256][256], (RGB{200, 40, 10}));
    EXPECT_EQ(ReadUnit(1).Bound2D, TextureName(Loaded.GetTextureUnit(2)->TextureId));

    KaCMaterial &Other = Load({{"Video", "absent"}});
    // An unknown video name leaves the id at -1 instead of throwing.
    EXPECT_EQ(Other.GetVideoId(), -1);
    // The material is dropped and the slot emptied before the local manager goes out of scope, so
    // nothing later reaches a destroyed manager through the table.
    Material.reset();
    ManagerTable[MANAGER_VIDEO] = nullptr;
}

TEST_F(KaCMaterialTest, AGlslProgramGetsTheDrawValuesAndSurvivesAReloadWithNone)
{
    KaCManagerGlShader Programs;
    ManagerTable[MANAGER_GLSHADER] = &Programs;
    KaCMaterial &Loaded = Load({{"GlShader", "toon"}, {"Texture Unit1", "stone"}, {"Texture Unit3", "wall"}});
    EXPECT_TRUE(Loaded.GetGlShaderState());
    EXPECT_EQ(Loaded.GetGlShaderName(), "toon");
    // The triangle count and the texture ids of the named units must reach the program manager
    // when SetCurrent applies the program.
    Loaded.SetTriangleCount(7);
    Loaded.SetCurrent();
    EXPECT_EQ(Programs.GetElementCount(), 7);
    EXPECT_EQ(Programs.GetUnitTextureId(1), Loaded.GetTextureUnit(1)->TextureId);
    EXPECT_EQ(Programs.GetUnitTextureId(3), Loaded.GetTextureUnit(3)->TextureId);
    EXPECT_TRUE(LogHas("ADD SHADER:toon"));
    // DisableGlShader is static and is called after each use, so no program stays in use for later
    // draws or tests.
    KaCMaterial::DisableGlShader();

    // The rewritten file carries the default keys, yet the program state and name "toon" must
    // survive the reload.
    WriteMaterial("test.KaMa", "test");
    Loaded.LoadFile("test");
    EXPECT_TRUE(Loaded.GetGlShaderState());
    EXPECT_EQ(Loaded.GetGlShaderName(), "toon");
    ManagerTable[MANAGER_GLSHADER] = nullptr;
    KaCMaterial::DisableGlShader();
}

// A sky box: six materials naming one program that is nowhere, applied frame after
// frame. The program is looked for once; every face still applies its own state.
TEST_F(KaCMaterialTest, SixFacesNamingAMissingProgramLookForItOnce)
{
    KaCManagerGlShader Programs;
    ManagerTable[MANAGER_GLSHADER] = &Programs;
    // Init runs here, unlike the previous test, so the lookup for "ghost" goes through a set-up
    // manager and fails.
    Programs.Init();
    std::vector<std::unique_ptr<KaCMaterial>> Faces;
    for (int Face = 0; Face < 6; ++Face)
    {
        const std::string Name = "face" + std::to_string(Face);
        WriteMaterial(Name + ".KaMa", Name,
                      {{"GlShader", "ghost"}, {"Color", VectorValue({Face / 5.0f, 0.5f, 1.0f, 1.0f})}});
        Faces.emplace_back(new KaCMaterial());
        Faces.back()->LoadFile(Name);
    }
    std::string Records;
    for (int Frame = 0; Frame < 20; ++Frame)
    {
        for (int Face = 0; Face < 6; ++Face)
        {
            Faces[Face]->SetCurrent();
            EXPECT_EQ(Floats(GL_CURRENT_COLOR, 4)(), (std::vector<float>{Face / 5.0f, 0.5f, 1.0f, 1.0f}));
            GLint Program = -1;
            glGetIntegerv(GL_CURRENT_PROGRAM, &Program);
            // The missing program leaves no program in use, while the face's own colour is still
            // applied.
            EXPECT_EQ(Program, 0);
            KaCMaterial::DisableGlShader();
        }
        // The call-stack log is captured after the first frame; its size must not change over the
        // 19 later frames, so the failed lookup is recorded only once.
        if (Frame == 0)
            Records = Folder.Read("bin/callstack.log");
    }
    const std::vector<std::string> Lines = LogLines();
    EXPECT_EQ(CountOf(Lines, "ADD SHADER:ghost"), 1) << Log();
    // The prefix test counts log lines that begin with the not-found record; exactly one is
    // expected across all 120 applies.
    EXPECT_EQ(std::count_if(Lines.begin(), Lines.end(),
                            [](const std::string &Line) {
                                return Line.rfind("KaCManagerGlShader::KaCExpFileNotFound->", 0) == 0;
                            }),
              1)
        << Log();
    EXPECT_FALSE(Records.empty());
    EXPECT_EQ(Folder.Read("bin/callstack.log").size(), Records.size());
    ManagerTable[MANAGER_GLSHADER] = nullptr;
}

TEST_F(KaCMaterialTest, FileNamesAndObjectNames)
{
    struct Case
    {
        std::string File;
        std::string Asked;
        std::string ObjectName;
    };
    const Case Cases[] = {
        {"MATERIAL_DEFAULT.KaMa", "MATERIAL_DEFAULT", "MATERIAL_DEFAULT"},
        {"plain.KaMa", "plain.KaMa", "plain"},
        {"odd.v2", "odd.v2", "odd.v2.name"},
    };
    for (const Case &c : Cases)
    {
        WriteMaterial(c.File, c.ObjectName, {{"Color", VectorValue({0.5f, 0.5f, 0.5f, 1})}});
        KaCMaterial Loaded;
        EXPECT_TRUE(Loaded.LoadFile(c.Asked)) << c.Asked;
        EXPECT_EQ(Loaded.GetName(), c.ObjectName) << c.Asked;
        EXPECT_EQ(Loaded.GetColor(), KaCVec4D(0.5f, 0.5f, 0.5f, 1)) << c.Asked;
    }
    KaCMaterial Named;
    // SetName cuts at the first dot, unlike the name read from a file above, so "brick.wall.KaMa"
    // becomes "brick".
    Named.SetName("brick.wall.KaMa");
    EXPECT_EQ(Named.GetName(), "brick");
    // The file exists without an extension, but loading "bare" must throw, because a dotless name
    // is looked for only with .KaMa added.
    Write("Data/Base/Material/bare", MaterialText(MaterialKeys("bare")));
    EXPECT_THROW(Named.LoadFile("bare"), KaCExpFileNotFound);
}

TEST_F(KaCMaterialTest, BrokenFilesThrowAndShortFilesKeepTheRest)
{
    KaMaKeys Renamed = MaterialKeys("broken");
    // Renaming one key or deleting another from the middle of the key list must throw
    // KaCExpStringNotFound rather than load a partial material.
    Renamed[16].first = "Blendin";
    KaMaKeys Missing = MaterialKeys("broken");
    Missing.erase(Missing.begin() + 21);
    for (const KaMaKeys &Keys : {Renamed, Missing})
    {
        Write("Data/Base/Material/broken.KaMa", MaterialText(Keys));
        KaCMaterial Loaded;
        EXPECT_THROW(Loaded.LoadFile("broken"), KaCExpStringNotFound);
    }
    // The failure must leave the LoadFile signature in the call-stack log.
    EXPECT_NE(Folder.Read("bin/callstack.log").find("bool KaCMaterial::LoadFile(std::string FileName)"),
              std::string::npos);

    // A file cut after its first 10 keys still loads: index 2 sets DrawFront false, and the keys
    // not present keep their defaults.
    KaMaKeys Short = MaterialKeys("short");
    Short[2].second = "0";
    Short.resize(10);
    Write("Data/Base/Material/short.KaMa", MaterialText(Short));
    KaCMaterial Loaded;
    EXPECT_TRUE(Loaded.LoadFile("short"));
    EXPECT_EQ(Loaded.GetName(), "short");
    EXPECT_FALSE(Loaded.GetDrawFront());
    EXPECT_EQ(Loaded.GetBlendingSource(), GL_ONE);
    EXPECT_EQ(Loaded.GetTextureUnit(1)->TextureName, "NONE");
    EXPECT_TRUE(LogHas("Build Material:short"));

    KaCMaterial Absent;
    // A material name with no file must throw KaCExpFileNotFound.
    EXPECT_THROW(Absent.LoadFile("ghost"), KaCExpFileNotFound);
}
