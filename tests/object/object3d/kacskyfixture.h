// A working tree for the sky tests: bin/ is the working folder, an id manager and an
// object path manager whose three sky kinds search "../Data/Base/Sky/" stand in their
// slots, the material and camera slots are empty, and an OpenGL window is current.
// Helpers write tagged-line sky files and capture, through feedback mode, the polygons a
// draw sends with their world positions, colours and texture coordinates; SkyCameras
// puts a camera manager in its slot for the skies to stand around.
#ifndef TESTS_OBJECT_OBJECT3D_KACSKYFIXTURE_H
#define TESTS_OBJECT_OBJECT3D_KACSKYFIXTURE_H

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/kaobjecttype.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagercamera.h"
#include "math/kacvec3d.h"
#include "support/datapackfixture.h"
#include "support/glwindow.h"

struct SkyCorner
{
    KaCVec3D World;
    float Color[4];
    float S, T;
};

typedef std::vector<SkyCorner> SkyPolygon;

// The test program's window as another test left it, or a small one: the draws are
// read back through feedback mode, which does not depend on the window's size.
inline bool SkyWindowReady()
{
    SDL_Surface *const open = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetVideoSurface() : nullptr;
    return open != nullptr || TestGLWindow(64, 64) != nullptr;
}

// Every polygon Draw sends, under an orthographic view of -Extent..Extent on all three
// axes over a 1000 x 1000 viewport, turned back into world coordinates. The caller's
// modelview is left as it is, so Draw runs in the space the test set up.
inline std::vector<SkyPolygon> CaptureSkyPolygons(float Extent, const std::function<void()> &Draw)
{
    const float Half = 500.0f;
    glViewport(0, 0, 2 * static_cast<GLsizei>(Half), 2 * static_cast<GLsizei>(Half));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-Extent, Extent, -Extent, Extent, -Extent, Extent);
    glMatrixMode(GL_MODELVIEW);
    std::vector<GLfloat> Buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(Buffer.size()), GL_3D_COLOR_TEXTURE, Buffer.data());
    glRenderMode(GL_FEEDBACK);
    Draw();
    const GLint Count = glRenderMode(GL_RENDER);
    // Each corner: window x, y, z, then r, g, b, a, then s, t, r, q.
    const GLint CornerSize = 11;
    std::vector<SkyPolygon> Polygons;
    for (GLint i = 0; i < Count;)
    {
        const GLint Token = static_cast<GLint>(Buffer[i++]);
        if (Token != GL_POLYGON_TOKEN)
        {
            ADD_FAILURE() << "unexpected feedback token " << Token;
            break;
        }
        const GLint Corners = static_cast<GLint>(Buffer[i++]);
        SkyPolygon Polygon;
        for (GLint c = 0; c < Corners; ++c, i += CornerSize)
        {
            const GLfloat *v = &Buffer[i];
            SkyCorner Corner;
            Corner.World = KaCVec3D((v[0] / Half - 1.0f) * Extent, (v[1] / Half - 1.0f) * Extent,
                                    (1.0f - 2.0f * v[2]) * Extent);
            for (int k = 0; k < 4; ++k)
                Corner.Color[k] = v[3 + k];
            Corner.S = v[7];
            Corner.T = v[8];
            Polygon.push_back(Corner);
        }
        Polygons.push_back(Polygon);
    }
    return Polygons;
}

// A camera manager with its four built-in cameras in its slot while this lives (an id
// manager must stand in its own); the slot and the shared camera pointers come back after.
class SkyCameras
{
public:
    SkyCameras()
        : SavedSlot(ManagerTable[MANAGER_CAMERA]), SavedPosition(SharedData->CameraPosition),
          SavedView(SharedData->ViewVector), Cameras(KaCManagerCamera::CreateSingleton())
    {
        Cameras->Init();
        ManagerTable[MANAGER_CAMERA] = Cameras.get();
    }
    ~SkyCameras()
    {
        ManagerTable[MANAGER_CAMERA] = SavedSlot;
        Cameras.reset();
        SharedData->CameraPosition = SavedPosition;
        SharedData->ViewVector = SavedView;
    }
    SkyCameras(const SkyCameras &) = delete;
    SkyCameras &operator=(const SkyCameras &) = delete;

    KaCManagerCamera &Manager() { return *Cameras; }
    // Puts the current camera at At.
    void MoveCurrent(const KaCVec3D &At) { *Cameras->GetCurrentObject()->GetPosition() = At; }

private:
    KaCManager *SavedSlot;
    KaCVec3D *SavedPosition;
    KaCVec3D *SavedView;
    std::unique_ptr<KaCManagerCamera> Cameras;
};

class SkyFixture : public DataPackFixture
{
protected:
    void SetUp() override
    {
        DataPackFixture::SetUp();
        ASSERT_TRUE(SkyWindowReady());
        SavedMaterials = ManagerTable[MANAGER_MATERIAL];
        ManagerTable[MANAGER_MATERIAL] = nullptr;
        SavedCameras = ManagerTable[MANAGER_CAMERA];
        ManagerTable[MANAGER_CAMERA] = nullptr;
        const std::pair<Kalvadan::KaObject, const char *> Kinds[] = {
            {Kalvadan::KAOBJECT_3D_SKY_BOX, "skyb"},
            {Kalvadan::KAOBJECT_3D_SKY_DOME, "skyd"},
            {Kalvadan::KAOBJECT_3D_SKY_PLANE, "skyp"},
        };
        for (const auto &Kind : Kinds)
            Paths->AddObjectPath(Kind.first, "../Data/Base/Sky/", Kind.second);
        ResetSkyGL();
    }

    void TearDown() override
    {
        ManagerTable[MANAGER_CAMERA] = SavedCameras;
        ManagerTable[MANAGER_MATERIAL] = SavedMaterials;
        DataPackFixture::TearDown();
    }

    // A file of tagged lines, one (key, value) a line, in Data/Base/Sky/.
    void WriteSky(const std::string &Name, const std::vector<std::pair<std::string, std::string>> &Lines) const
    {
        std::string Content;
        for (const auto &Line : Lines)
            Content += "<" + Line.first + ">" + Line.second + "<#" + Line.first + ">\n";
        Write("Data/Base/Sky/" + Name, Content);
    }

    std::string ReadSky(const std::string &Name) const { return Folder.Read("Data/Base/Sky/" + Name); }

    static void ResetSkyGL()
    {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_CULL_FACE);
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_LIGHTING);
        glColor4f(0.2f, 0.3f, 0.4f, 0.5f);
        while (glGetError() != GL_NO_ERROR)
        {
        }
    }

    static GLint ModelviewDepth()
    {
        GLint Depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &Depth);
        return Depth;
    }

private:
    KaCManager *SavedMaterials = nullptr;
    KaCManager *SavedCameras = nullptr;
};

#endif
