// The test program's OpenGL window at the engine's default size, for the scene tests
// that read OpenGL state back: SharedGLContext() says whether it is ready.
// Also: a feedback capture of the lines a drawing call sends.
#ifndef TESTS_OBJECT_OBJECT3D_KACGLCONTEXT_H
#define TESTS_OBJECT_OBJECT3D_KACGLCONTEXT_H

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include <stdlib.h>


#include "support/glwindow.h"

inline bool OpenGLWindow(int Width, int Height)
{
    return TestGLWindow(Width, Height) != nullptr;
}

// 1024 x 768, the engine's default screen.
inline bool SharedGLContext()
{
    return OpenGLWindow(1024, 768);
}

// Puts the matrices and the light state back to OpenGL's start.
inline void ResetGLState()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    for (int i = 0; i < 8; ++i)
        glDisable(GL_LIGHT0 + i);
    while (glGetError() != GL_NO_ERROR)
    {
    }
}

struct FeedbackLine
{
    float From[3];
    float To[3];
    float Color[4];
};

// The lines Draw sends, in window coordinates, under an orthographic view of
// -50..50 on every axis over a 100 x 100 viewport: window x = world x + 50, and so on
// (z runs 0..1 for -50..50 in front of the eye, i.e. reversed).
inline std::vector<FeedbackLine> CaptureLines(const std::function<void()> &Draw)
{
    glViewport(0, 0, 100, 100);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-50.0, 50.0, -50.0, 50.0, -50.0, 50.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    std::vector<GLfloat> Buffer(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(Buffer.size()), GL_3D_COLOR, Buffer.data());
    glRenderMode(GL_FEEDBACK);
    Draw();
    const GLint Count = glRenderMode(GL_RENDER);
    std::vector<FeedbackLine> Lines;
    // A line token, then two vertices of x, y, z and r, g, b, a.
    for (GLint i = 0; i + 15 <= Count;)
    {
        const GLfloat Token = Buffer[i];
        if (Token != GL_LINE_TOKEN && Token != GL_LINE_RESET_TOKEN)
            break;
        FeedbackLine Line;
        for (int k = 0; k < 3; ++k)
        {
            Line.From[k] = Buffer[i + 1 + k];
            Line.To[k] = Buffer[i + 8 + k];
        }
        for (int k = 0; k < 4; ++k)
            Line.Color[k] = Buffer[i + 4 + k];
        Lines.push_back(Line);
        i += 15;
    }
    return Lines;
}

#endif
