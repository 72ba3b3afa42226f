// A working tree for the material tests: the resource fixture's window and managers, a
// material search path "../Data/Base/Material/" (kind 105), a texture manager started in
// its slot with four one-colour textures, a writer of .KaMa files (the default material's
// 51 keys, any of them changed) and readers of the per-unit OpenGL state.
#ifndef TESTS_OBJECT_RESOURCE_KACMATERIALFIXTURE_H
#define TESTS_OBJECT_RESOURCE_KACMATERIALFIXTURE_H

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "manager/managerobject/kacmanagertexture.h"
#include "object/resource/kacresourcefixture.h"

// "<X>x<#X><Y>y<#Y>..." for a vector value.
inline std::string VectorValue(const std::vector<float> &Components)
{
    static const char *const Tags[] = {"X", "Y", "Z", "W"};
    std::string Text;
    for (size_t i = 0; i < Components.size() && i < 4; ++i)
    {
        std::ostringstream Number;
        Number << Components[i];
        Text += std::string("<") + Tags[i] + ">" + Number.str() + "<#" + Tags[i] + ">";
    }
    return Text;
}

typedef std::vector<std::pair<std::string, std::string>> KaMaKeys;

// The 51 keys of a material file in order, with the values of a default material.
inline KaMaKeys MaterialKeys(const std::string &Name)
{
    const std::string Black = VectorValue({0, 0, 0, 0});
    KaMaKeys Keys = {
        {"Object name", Name},
        {"Object type", "105"},
        {"Polygon Draw Front", "1"},
        {"Polygon Front Mode", "6914"},
        {"Polygon Draw Back", "0"},
        {"Polygon Back Mode", "6914"},
        {"Shininess", "0"},
        {"Color", VectorValue({1, 1, 1, 1})},
        {"Ambiant State", "0"},
        {"Ambiant", Black},
        {"Diffuse State", "0"},
        {"Diffuse", Black},
        {"Specular State", "0"},
        {"Specular", Black},
        {"Emissive State", "0"},
        {"Emissive", Black},
        {"Blending", "0"},
        {"Blending Equation State", "0"},
        {"Blending Source", "GL_ONE"},
        {"Blending Destination", "GL_ZERO"},
        {"Blending Equation", "GL_FUNC_ADD"},
        {"Alpha", "0"},
        {"Alpha Function State", "0"},
        {"Alpha Function", "GL_ALWAYS"},
        {"Alpha Param", "0"},
        {"Video", "NONE"},
    };
    for (int Unit = 1; Unit <= 4; ++Unit)
    {
        const std::string Prefix = "Texture Unit" + std::to_string(Unit);
        Keys.push_back({Prefix, "NONE"});
        Keys.push_back({Prefix + " Cube Map", "0"});
        for (const char *Suffix : {" Position", " Position Speed", " Rotation", " Rotation Speed"})
            Keys.push_back({Prefix + Suffix, VectorValue({0, 0})});
    }
    Keys.push_back({"GlShader", "NONE"});
    return Keys;
}

// The file text of the keys, each with the value Changes gives it, if any.
inline std::string MaterialText(const KaMaKeys &Keys, const std::map<std::string, std::string> &Changes = {})
{
    std::string Text;
    for (const auto &Key : Keys)
    {
        const auto Changed = Changes.find(Key.first);
        const std::string &Value = Changed != Changes.end() ? Changed->second : Key.second;
        Text += "<" + Key.first + ">" + Value + "<#" + Key.first + ">\n";
    }
    return Text;
}

class MaterialFixture : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        AddTexturePath("../Data/Base/Texture/");
        Paths->AddObjectPath(Kalvadan::KAOBJECT_RESSOURCE_MATERIAL, "../Data/Base/Material/", "KaMa");
        for (const auto &Texture : TextureColours())
            WriteTga("Data/Base/Texture/" + Texture.first + ".tga", 2, 2, 3, StripedRows(2, 2, {Texture.second}));
        Textures = KaCManagerTexture::CreateSingleton();
        ManagerTable[MANAGER_TEXTURE] = Textures;
        Textures->Init();
        ResetMaterialState();
        ConsoleLines();
    }

    void TearDown() override
    {
        ResetMaterialState();
        delete Textures;
        ResourceFixture::TearDown();
    }

    static std::vector<std::pair<std::string, RGB>> TextureColours()
    {
        return {{"errortexturenotfound", {255, 0, 255}},
                {"stone", {0, 255, 0}},
                {"wall", {0, 0, 255}},
                {"normal", {128, 128, 255}}};
    }

    // Data/Base/Material/<File> with the default keys named Name, changed by Changes.
    void WriteMaterial(const std::string &File, const std::string &Name,
                       const std::map<std::string, std::string> &Changes = {}) const
    {
        Write("Data/Base/Material/" + File, MaterialText(MaterialKeys(Name), Changes));
    }

    // Everything a material or these tests switch, back to OpenGL's start values.
    void ResetMaterialState()
    {
        for (int Unit = 3; Unit >= 0; --Unit)
        {
            Select(Unit);
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_TEXTURE_CUBE_MAP_ARB);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            glBindTexture(GL_TEXTURE_2D, 0);
            glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, 0);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        }
        glDisable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_ALPHA_TEST);
        glAlphaFunc(GL_ALWAYS, 0.0f);
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
        glDisable(GL_LIGHTING);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glColor4f(1, 1, 1, 1);
        while (glGetError() != GL_NO_ERROR)
        {
        }
    }

    // Makes OpenGL unit Unit (0..3) active for both texture state and arrays.
    static void Select(int Unit)
    {
        glActiveTexture(GL_TEXTURE0 + Unit);
        glClientActiveTexture(GL_TEXTURE0 + Unit);
    }

    // The state of one OpenGL unit; leaves the unit that was active active again.
    struct UnitState
    {
        bool Texture2D = false;
        bool CubeMap = false;
        bool CoordArray = false;
        GLint Bound2D = 0;
        GLint BoundCube = 0;
        GLint EnvMode = 0;
        GLint CombineRgb = 0;
        GLint Source0 = 0;
        GLint Source1 = 0;
        GLint CoordSize = 0;
        void *CoordPointer = nullptr;
    };

    static UnitState ReadUnit(int Unit)
    {
        const GLint Active = Integer(GL_ACTIVE_TEXTURE_ARB);
        const GLint ClientActive = Integer(GL_CLIENT_ACTIVE_TEXTURE_ARB);
        Select(Unit);
        UnitState State;
        State.Texture2D = glIsEnabled(GL_TEXTURE_2D);
        State.CubeMap = glIsEnabled(GL_TEXTURE_CUBE_MAP_ARB);
        State.CoordArray = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
        State.Bound2D = Integer(GL_TEXTURE_BINDING_2D);
        State.BoundCube = Integer(GL_TEXTURE_BINDING_CUBE_MAP_ARB);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &State.EnvMode);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, &State.CombineRgb);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_SOURCE0_RGB_ARB, &State.Source0);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_SOURCE1_RGB_ARB, &State.Source1);
        State.CoordSize = Integer(GL_TEXTURE_COORD_ARRAY_SIZE);
        glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &State.CoordPointer);
        glActiveTexture(static_cast<GLenum>(Active));
        glClientActiveTexture(static_cast<GLenum>(ClientActive));
        return State;
    }

    // The OpenGL name of the texture registered under Id, 0 when none is.
    GLint TextureName(Kalvadan::KaId Id)
    {
        const KaCTexture *const Texture = Textures->GetObject(Id);
        return Texture == nullptr ? 0 : static_cast<GLint>(Texture->GetTextureName());
    }

    KaCManagerTexture *Textures = nullptr;
};

#endif
