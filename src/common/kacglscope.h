// Scopes that push OpenGL state and put it back when they end, also when a draw inside
// them fails, so that no attribute or matrix stays pushed behind an exception.
#ifndef KACGLSCOPE_H
#define KACGLSCOPE_H

#include <GL/gl.h>

#include "common/kaccommon.h"

// Every drawing attribute.
class KaCAttribScope
{
public:
    KaCAttribScope() { glPushAttrib(GL_ALL_ATTRIB_BITS); }
    ~KaCAttribScope() { glPopAttrib(); }
    KaCAttribScope(const KaCAttribScope &) = delete;
    KaCAttribScope &operator=(const KaCAttribScope &) = delete;
};

// The current matrix, which must still be the current one when the scope ends.
class KaCMatrixScope
{
public:
    KaCMatrixScope() { glPushMatrix(); }
    ~KaCMatrixScope() { glPopMatrix(); }
    KaCMatrixScope(const KaCMatrixScope &) = delete;
    KaCMatrixScope &operator=(const KaCMatrixScope &) = delete;
};

// Enter2DMode (Width, Height) or Enter2DModeRange (Width, Bottom, Top), then Leave2DMode.
class KaC2DModeScope
{
public:
    KaC2DModeScope(int Width, int Height) { Enter2DMode(Width, Height); }
    KaC2DModeScope(int Width, int Bottom, int Top) { Enter2DModeRange(Width, Bottom, Top); }
    ~KaC2DModeScope() { Leave2DMode(); }
    KaC2DModeScope(const KaC2DModeScope &) = delete;
    KaC2DModeScope &operator=(const KaC2DModeScope &) = delete;
};

#endif
