// What the grid-map tests share: an OpenGL window, the view frustum built from the
// identity or from a perspective camera looking along +z, the camera position in the
// shared data, and the texts the map queues, caught in place of the font manager.
#ifndef TESTS_OBJECT_OBJECT3D_KACMAPFIXTURE_H
#define TESTS_OBJECT_OBJECT3D_KACMAPFIXTURE_H

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <string>
#include <vector>

#include "common/kacshareddata.h"
#include "math/kacvec3d.h"
#include "object/object3d/kacglcontext.h"
#include "support/enginetree.h"

class MapFixture : public EngineTreeFixture
{
protected:
    void SetUp() override
    {
        EngineTreeFixture::SetUp();
        ASSERT_TRUE(SharedGLContext());
        ResetGLState();
        Texts().clear();
        SharedData->WriteOnScreen = Catch;
        SharedData->CameraPosition = &Camera;
    }

    void TearDown() override
    {
        SharedData->WriteOnScreen = nullptr;
        SharedData->CameraPosition = nullptr;
        EngineTreeFixture::TearDown();
    }

    static std::vector<std::string> &Texts()
    {
        static std::vector<std::string> Caught;
        return Caught;
    }

    static void Catch(KaCVec2D &Position, std::string Text, int Set, float Size, std::string Font, KaCVec3D Color)
    {
        Texts().push_back(Text);
    }

    // The identity view: the frustum is the cube -1..1, so only area 0's bounding sphere
    // (centre (25, 25, 25), radius 43.3) reaches it.
    static void IdentityView()
    {
        const float Identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        SharedData->Frustum.Update(Identity, Identity);
    }

    // A 45-degree 4:3 perspective from Eye looking along +z, as the camera step sets it.
    static void RealView(const KaCVec3D &Eye)
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, 1024.0 / 768.0, 1.0, 20000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(Eye.x, Eye.y, Eye.z, Eye.x, Eye.y, Eye.z + 100.0, 0.0, 1.0, 0.0);
        float Projection[16];
        float Modelview[16];
        glGetFloatv(GL_PROJECTION_MATRIX, Projection);
        glGetFloatv(GL_MODELVIEW_MATRIX, Modelview);
        SharedData->Frustum.Update(Projection, Modelview);
    }

    static int StackDepth(GLenum Which)
    {
        GLint Depth = 0;
        glGetIntegerv(Which, &Depth);
        return Depth;
    }

    KaCVec3D Camera;
};

#endif
