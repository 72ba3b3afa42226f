// A working tree for the mesh tests: the material fixture's window, texture manager and
// material search path, a material manager started in its slot with the default, error
// and test materials and one plain colour material a texture, the mesh search paths of
// the shipped pack ("../Data/Base/Mesh/" for models, effects and billboards), and
// a reader of the GL state a draw must leave as it found it (what a draw sends is read
// with the sky tests' feedback capture).
#ifndef TESTS_OBJECT_OBJECT3D_MESH_KACMESHFIXTURE_H
#define TESTS_OBJECT_OBJECT3D_MESH_KACMESHFIXTURE_H

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <functional>
#include <string>
#include <vector>

#include "common/kaobjecttype.h"
#include "manager/managerobject/kacmanagermaterial.h"
#include "math/kacvec3d.h"
#include "object/object3d/mesh/kacmeshbillboardface.h"
#include "object/object3d/kacskyfixture.h"
#include "object/resource/kacmaterialfixture.h"

// The client arrays, stack depths and matrix mode a draw is to leave as it found them.
struct MeshGLState
{
    bool Arrays[4 + 3] = {};
    GLint ModelviewDepth = 0;
    GLint ProjectionDepth = 0;
    GLint TextureDepth = 0;
    GLint AttribDepth = 0;
    GLint ClientAttribDepth = 0;
    GLint MatrixMode = 0;
    GLint ClientActiveUnit = 0;
    bool operator==(const MeshGLState &o) const
    {
        for (int i = 0; i < 7; ++i)
            if (Arrays[i] != o.Arrays[i])
                return false;
        return ModelviewDepth == o.ModelviewDepth && ProjectionDepth == o.ProjectionDepth &&
               TextureDepth == o.TextureDepth && AttribDepth == o.AttribDepth &&
               ClientAttribDepth == o.ClientAttribDepth && MatrixMode == o.MatrixMode &&
               ClientActiveUnit == o.ClientActiveUnit;
    }
};

inline std::ostream &operator<<(std::ostream &out, const MeshGLState &s)
{
    out << "arrays(texcoord 0-3, vertex, normal, colour)";
    for (bool On : s.Arrays)
        out << " " << On;
    return out << " depths mv " << s.ModelviewDepth << " proj " << s.ProjectionDepth << " tex " << s.TextureDepth
               << " attrib " << s.AttribDepth << " client " << s.ClientAttribDepth << " mode " << s.MatrixMode
               << " client unit " << s.ClientActiveUnit;
}

inline MeshGLState ReadMeshGLState()
{
    MeshGLState State;
    GLint ClientUnit = 0;
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE_ARB, &ClientUnit);
    for (int Unit = 0; Unit < 4; ++Unit)
    {
        glClientActiveTexture(GL_TEXTURE0 + Unit);
        State.Arrays[Unit] = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
    }
    glClientActiveTexture(static_cast<GLenum>(ClientUnit));
    State.Arrays[4] = glIsEnabled(GL_VERTEX_ARRAY);
    State.Arrays[5] = glIsEnabled(GL_NORMAL_ARRAY);
    State.Arrays[6] = glIsEnabled(GL_COLOR_ARRAY);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &State.ModelviewDepth);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &State.ProjectionDepth);
    glGetIntegerv(GL_TEXTURE_STACK_DEPTH, &State.TextureDepth);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &State.AttribDepth);
    glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &State.ClientAttribDepth);
    glGetIntegerv(GL_MATRIX_MODE, &State.MatrixMode);
    State.ClientActiveUnit = ClientUnit;
    return State;
}

class MeshFixture : public MaterialFixture
{
protected:
    void SetUp() override
    {
        MaterialFixture::SetUp();
        WriteMaterial("MATERIAL_DEFAULT.KaMa", "MATERIAL_DEFAULT");
        WriteMaterial("MATERIAL_ERROR.KaMa", "MATERIAL_ERROR", {{"Color", VectorValue({1, 0, 1, 1})}});
        WriteMaterial("MATERIAL_TEST.KaMa", "MATERIAL_TEST", {{"Texture Unit1", "stone"}, {"Texture Unit2", "wall"}});
        for (const auto &Texture : TextureColours())
            WriteMaterial("M" + Texture.first + ".KaMa", "M" + Texture.first, {{"Texture Unit1", Texture.first}});
        const std::pair<Kalvadan::KaObject, const char *> Kinds[] = {{Kalvadan::KAOBJECT_3D_MESH, "3ds"},
            {Kalvadan::KAOBJECT_3D_MESH_SUMMON_CYLENDER_EFFECT, "sucy"},
            {Kalvadan::KAOBJECT_3D_MESH_WATER_DISQUE_EFFECT, "wadi"},
            {KaCMeshBillboardFace::BillboardKind, "bbf"}};
        for (const auto &Kind : Kinds)
            Paths->AddObjectPath(Kind.first, "../Data/Base/Mesh/", Kind.second);
        Materials = new KaCManagerMaterial();
        ManagerTable[MANAGER_MATERIAL] = Materials;
        Materials->Init();
        ConsoleLines();
    }

    void TearDown() override
    {
        ManagerTable[MANAGER_MATERIAL] = nullptr;
        delete Materials;
        MaterialFixture::TearDown();
    }

    // Tagged lines, one (key, value) a line, at Data/Base/Mesh/<Relative>.
    void WriteTagged(const std::string &Relative, const std::vector<std::pair<std::string, std::string>> &Lines) const
    {
        std::string Content;
        for (const auto &Line : Lines)
            Content += "<" + Line.first + ">" + Line.second + "<#" + Line.first + ">\n";
        Write("Data/Base/Mesh/" + Relative, Content);
    }

    std::string MeshPath(const std::string &Relative) const
    {
        return (Folder.GetPath() / "Data/Base/Mesh" / Relative).string();
    }

    KaCManagerMaterial *Materials = nullptr;
};

#endif
