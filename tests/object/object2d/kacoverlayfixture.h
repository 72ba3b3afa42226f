// A working tree for the 2D overlay tests: the material fixture's window (at least
// 320 x 240), id, path and texture managers, a material manager in its slot with
// "MATERIAL_DEFAULT", "MATERIAL_ERROR", "MATERIAL_WHITE" and two picture materials, search
// paths for interfaces, loading screens and sprites under Data/Base/, a published mouse
// state and screen size. Helpers write tagged-line files and capture, through feedback mode, what a
// 2D draw sends, in the window pixels of a top-left-origin view.
#ifndef TESTS_OBJECT_OBJECT2D_KACOVERLAYFIXTURE_H
#define TESTS_OBJECT_OBJECT2D_KACOVERLAYFIXTURE_H

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/kaccommon.h"
#include "manager/kacmanagerinputcommand.h"
#include "manager/managerobject/kacmanagermaterial.h"
#include "object/object2d/kacobject2d.h"
#include "object/resource/kacmaterialfixture.h"

typedef std::vector<std::pair<std::string, std::string>> TaggedLines;

inline std::string TaggedText(const TaggedLines &Lines)
{
    std::string Text;
    for (const auto &Line : Lines)
        Text += "<" + Line.first + ">" + Line.second + "<#" + Line.first + ">\n";
    return Text;
}

// One corner a draw sent: window pixels from the top-left corner, colour, texture s, t.
struct OverlayCorner
{
    float X, Y;
    float Color[4];
    float S, T;
};

// A polygon, a line (two corners) or a point, as feedback mode reports it.
struct OverlayPrimitive
{
    GLenum Token;
    std::vector<OverlayCorner> Corners;
};

class OverlayFixture : public MaterialFixture
{
protected:
    void SetUp() override
    {
        // Large enough that no overlay drawn here is clipped into more polygons.
        SDL_Surface *const Open = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetVideoSurface() : nullptr;
        if (Open == nullptr || Open->w < 320 || Open->h < 240)
        {
            ASSERT_NE(TestGLWindow(320, 240), nullptr);
        }
        MaterialFixture::SetUp();
        WriteMaterial("MATERIAL_DEFAULT.KaMa", "MATERIAL_DEFAULT");
        WriteMaterial("MATERIAL_ERROR.KaMa", "MATERIAL_ERROR", {{"Texture Unit1", "errortexturenotfound"}});
        WriteMaterial("MATERIAL_WHITE.KaMa", "MATERIAL_WHITE");
        WriteMaterial("picture.KaMa", "picture", {{"Texture Unit1", "stone"}});
        WriteMaterial("picture_MASK.KaMa", "picture_MASK", {{"Texture Unit1", "wall"}});
        Paths->AddObjectPath(Kalvadan::KAOBJECT_2D_INTERFACE, "../Data/Base/Interface/", "int");
        Paths->AddObjectPath(Kalvadan::KAOBJECT_2D_LOADING_SCREEN, "../Data/Base/LoadingScreen/", "lscr");
        Paths->AddObjectPath(Kalvadan::KAOBJECT_2D_SPRITE, "../Data/Base/Sprite/", "spr");
        Materials = KaCManagerMaterial::CreateSingleton();
        ManagerTable[MANAGER_MATERIAL] = Materials;
        Materials->Init();
        SharedData->InputInfo.SetMouseState(&Mouse);
        ResetMaterialState();
        ConsoleLines();
    }

    void TearDown() override
    {
        SharedData->InputInfo.SetMouseState(nullptr);
        ManagerTable[MANAGER_MATERIAL] = nullptr;
        delete Materials;
        MaterialFixture::TearDown();
    }

    // Relative to Data/Base/, e.g. "Interface/cockpit.int".
    void WriteContent(const std::string &Relative, const TaggedLines &Lines) const
    {
        Write("Data/Base/" + Relative, TaggedText(Lines));
    }

    // Relative to the working folder bin/.
    std::string ReadBin(const std::string &Relative) const { return Folder.Read("bin/" + Relative); }

    // The name of the material the material manager applied last.
    std::string AppliedMaterial()
    {
        KaCMaterial *Current = Materials->GetCurrentObject();
        return Current != nullptr ? Current->GetName() : std::string();
    }

    // What Draw sends inside a Width x Height view with its origin at the top-left corner
    // (as the overlay managers set it up); Draw may also set up that view itself.
    std::vector<OverlayPrimitive> Capture(const std::function<void()> &Draw)
    {
        glViewport(0, 0, Width, Height);
        Enter2DModeRange(Width, Height, 0);
        std::vector<GLfloat> Buffer(1 << 16);
        glFeedbackBuffer(static_cast<GLsizei>(Buffer.size()), GL_3D_COLOR_TEXTURE, Buffer.data());
        glRenderMode(GL_FEEDBACK);
        Draw();
        const GLint Count = glRenderMode(GL_RENDER);
        Leave2DMode();
        std::vector<OverlayPrimitive> Sent;
        for (GLint i = 0; i < Count;)
        {
            OverlayPrimitive Primitive;
            Primitive.Token = static_cast<GLenum>(Buffer[i++]);
            GLint Corners = 1;
            if (Primitive.Token == GL_POLYGON_TOKEN)
                Corners = static_cast<GLint>(Buffer[i++]);
            else if (Primitive.Token == GL_LINE_TOKEN || Primitive.Token == GL_LINE_RESET_TOKEN)
                Corners = 2;
            for (GLint c = 0; c < Corners && i + 11 <= Count; ++c, i += 11)
            {
                const GLfloat *v = &Buffer[i];
                OverlayCorner Corner = {v[0], static_cast<float>(Height) - v[1], {v[3], v[4], v[5], v[6]}, v[7], v[8]};
                Primitive.Corners.push_back(Corner);
            }
            Sent.push_back(Primitive);
        }
        return Sent;
    }

    // The corners of every polygon sent (the driver may split a quad into triangles).
    static std::vector<OverlayCorner> PolygonCorners(const std::vector<OverlayPrimitive> &Sent)
    {
        std::vector<OverlayCorner> Corners;
        for (const OverlayPrimitive &Primitive : Sent)
            if (Primitive.Token == GL_POLYGON_TOKEN)
                Corners.insert(Corners.end(), Primitive.Corners.begin(), Primitive.Corners.end());
        return Corners;
    }

    static std::vector<OverlayPrimitive> Only(const std::vector<OverlayPrimitive> &Sent, GLenum Token)
    {
        std::vector<OverlayPrimitive> Kept;
        for (const OverlayPrimitive &Primitive : Sent)
            if (Primitive.Token == Token || (Token == GL_LINE_TOKEN && Primitive.Token == GL_LINE_RESET_TOKEN))
                Kept.push_back(Primitive);
        return Kept;
    }

    // How many polygons one picture quad becomes.
    size_t PolygonsPerQuad()
    {
        return Capture([] { KaCObject2D::DrawPictureQuad(0.0f, 0.0f, 10.0f, 10.0f); }).size();
    }

    // Every corner sent is one of Expected (position and texture coordinates) and every
    // one of Expected is sent.
    static void ExpectQuadCorners(const std::vector<OverlayCorner> &Sent, const std::vector<OverlayCorner> &Expected,
                                  const std::string &What)
    {
        auto Same = [](const OverlayCorner &a, const OverlayCorner &b) {
            return std::fabs(a.X - b.X) < 0.01f && std::fabs(a.Y - b.Y) < 0.01f && a.S == b.S && a.T == b.T;
        };
        EXPECT_FALSE(Sent.empty()) << What;
        for (const OverlayCorner &c : Sent)
        {
            bool Known = false;
            for (const OverlayCorner &e : Expected)
                Known = Known || Same(c, e);
            EXPECT_TRUE(Known) << What << ": corner (" << c.X << ", " << c.Y << ") st (" << c.S << ", " << c.T << ")";
        }
        for (const OverlayCorner &e : Expected)
        {
            bool Found = false;
            for (const OverlayCorner &c : Sent)
                Found = Found || Same(c, e);
            EXPECT_TRUE(Found) << What << ": missing (" << e.X << ", " << e.Y << ")";
        }
    }

    static GLint MatrixDepth(GLenum Stack)
    {
        GLint Depth = 0;
        glGetIntegerv(Stack, &Depth);
        return Depth;
    }

    static GLint AttribDepth()
    {
        GLint Depth = 0;
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &Depth);
        return Depth;
    }

    KaCManagerMaterial *Materials = nullptr;
    KaCMouseState Mouse;
};

#endif
