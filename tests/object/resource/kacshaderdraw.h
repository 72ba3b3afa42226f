// What the shader tests draw and read back: a quad over an 8 x 8 viewport with identity
// matrices, its centre pixel, and the program the GL holds current.
#ifndef TESTS_OBJECT_RESOURCE_KACSHADERDRAW_H
#define TESTS_OBJECT_RESOURCE_KACSHADERDRAW_H

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>
#include <ostream>

struct Pixel
{
    int Red, Green, Blue;
};

inline std::ostream &operator<<(std::ostream &Stream, const Pixel &Value)
{
    return Stream << "(" << Value.Red << ", " << Value.Green << ", " << Value.Blue << ")";
}

// Within two steps on each channel: the rasteriser may round half values either way.
inline bool Near(const Pixel &Actual, int Red, int Green, int Blue)
{
    return std::abs(Actual.Red - Red) <= 2 && std::abs(Actual.Green - Green) <= 2 && std::abs(Actual.Blue - Blue) <= 2;
}

// The quad takes the current colour, so a fixed-function draw shows it unchanged.
inline Pixel DrawQuad(float Red = 1.0f, float Green = 1.0f, float Blue = 1.0f)
{
    glViewport(0, 0, 8, 8);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(Red, Green, Blue);
    glBegin(GL_QUADS);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glEnd();
    unsigned char Read[4] = {0, 0, 0, 0};
    glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, Read);
    return {Read[0], Read[1], Read[2]};
}

inline GLint CurrentProgram()
{
    GLint Program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &Program);
    return Program;
}

inline void ClearGLErrors()
{
    while (glGetError() != GL_NO_ERROR)
    {
    }
}

#endif
