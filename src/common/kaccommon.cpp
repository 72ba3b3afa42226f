/*
 * Cuts file names at their first dot, sets up and removes an orthographic 2D view, and turns GL
 * error codes and blend, depth and equation enums into text and back through fixed tables. Each
 * Enter2DMode or Enter2DModeRange call pushes both GL matrices and must be paired with one
 * Leave2DMode, which pops them again and leaves the modelview matrix current.
 */
#include "common/kaccommon.h"

#include <GL/gl.h>

std::string GetFileExtension(std::string FileName)
{
    // The first dot is used, not the last: "a.tar.gz" gives "tar.gz".
    const std::string::size_type dot = FileName.find('.');
    if (dot == std::string::npos || dot == 0)
        return "BADEXTENSION";
    return FileName.substr(dot + 1);
}

std::string GetFileNameWithoutExtension(std::string FileName)
{
    // No dot leaves the name whole, but ".hidden" becomes empty, since the cut runs from the first
    // dot even when it is at position 0.
    CutAtFirstDot(FileName);
    return FileName;
}

void CutAtFirstDot(std::string &FileName)
{
    const std::string::size_type dot = FileName.find('.');
    if (dot != std::string::npos)
        FileName.erase(dot);
}

namespace
{
// Both matrices are pushed before being reset, so Leave2DMode can bring back the caller's view;
// the modelview matrix is left current for the drawing that follows.
void PushOrtho(int Width, int Bottom, int Top, double Near, double Far)
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Near and Far depend on the caller: -1 to 1 for Enter2DMode, 0 to 1 for the range form.
    glOrtho(0, Width, Bottom, Top, Near, Far);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

struct GLErrorName
{
    GLenum Code;
    const char *Text;
};

const GLErrorName GLErrorNames[] = {
    {GL_NO_ERROR, "No Error "},
    {GL_INVALID_ENUM, "Error Invalid enum "},
    {GL_INVALID_VALUE, "Error Invalid value "},
    {GL_INVALID_OPERATION, "Error Invalid operation "},
    {GL_STACK_OVERFLOW, "Error stack overflow "},
    {GL_STACK_UNDERFLOW, "Error stack underflow "},
    {GL_OUT_OF_MEMORY, "Error out of memory"},
};

struct GLEnumName
{
    int Value;
    const char *Name;
};

// Values as the OpenGL standard gives them; GL 1.1 headers lack some of them.
const GLEnumName GLEnumNames[] = {
    {0x0000, "GL_ZERO"},
    {0x0001, "GL_ONE"},
    {0x0300, "GL_SRC_COLOR"},
    {0x0301, "GL_ONE_MINUS_SRC_COLOR"},
    {0x0302, "GL_SRC_ALPHA"},
    {0x0303, "GL_ONE_MINUS_SRC_ALPHA"},
    {0x0304, "GL_DST_ALPHA"},
    {0x0305, "GL_ONE_MINUS_DST_ALPHA"},
    {0x0306, "GL_DST_COLOR"},
    {0x0307, "GL_ONE_MINUS_DST_COLOR"},
    {0x0308, "GL_SRC_ALPHA_SATURATE"},
    {0x8001, "GL_CONSTANT_COLOR"},
    {0x8002, "GL_ONE_MINUS_CONSTANT_COLOR"},
    {0x8003, "GL_CONSTANT_ALPHA"},
    {0x8004, "GL_ONE_MINUS_CONSTANT_ALPHA"},
    {0x0200, "GL_NEVER"},
    {0x0201, "GL_LESS"},
    {0x0202, "GL_EQUAL"},
    {0x0203, "GL_LEQUAL"},
    {0x0204, "GL_GREATER"},
    {0x0205, "GL_NOTEQUAL"},
    {0x0206, "GL_GEQUAL"},
    {0x0207, "GL_ALWAYS"},
    {0x8006, "GL_FUNC_ADD"},
    {0x8007, "GL_MIN"},
    {0x8008, "GL_MAX"},
    {0x800A, "GL_FUNC_SUBTRACT"},
    {0x800B, "GL_FUNC_REVERSE_SUBTRACT"},
};
}

void Enter2DMode(int Width, int Height)
{
    PushOrtho(Width, 0, Height, -1.0, 1.0);
}

void Enter2DModeRange(int Width, int Bottom, int Top)
{
    PushOrtho(Width, Bottom, Top, 0.0, 1.0);
}

void DrawTopDownQuad(float Width, float Height)
{
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, Height);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(Width, Height);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(Width, 0.0f);
    glEnd();
}

void Leave2DMode()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

std::string GLErrorText()
{
    // glGetError takes one stored error flag and clears it, so each call reports at most one
    // error; a code outside the table gets the fallback text.
    const GLenum error = glGetError();
    for (const GLErrorName &entry : GLErrorNames)
        if (entry.Code == error)
            return entry.Text;
    return "Uknow error ?";
}

std::string GLEnumToName(int Value)
{
    // A linear search; the table's values are all distinct, so at most one entry matches.
    for (const GLEnumName &entry : GLEnumNames)
        if (entry.Value == Value)
            return entry.Name;
    return "Unknown";
}

int GLEnumFromName(std::string Name)
{
    // Names must match exactly, case included: "gl_one" gives -1.
    for (const GLEnumName &entry : GLEnumNames)
        if (Name == entry.Name)
            return entry.Value;
    return -1;
}
