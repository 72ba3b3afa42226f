// Free helpers shared across the engine: file-name cutting, the orthographic 2D view
// every 2D drawer works in, and OpenGL values as text and back.
#ifndef KACCOMMON_H
#define KACCOMMON_H

#include <string>

// Everything after the first ".", or "BADEXTENSION" when there is no dot or the
// name starts with it.
std::string GetFileExtension(std::string FileName);
std::string GetFileNameWithoutExtension(std::string FileName);
void CutAtFirstDot(std::string &FileName);

// Origin at the bottom left, one unit a pixel for the screen size.
void Enter2DMode(int Width, int Height);
// The engine calls it with (width, height, 0): origin at the top left, y downward.
void Enter2DModeRange(int Width, int Bottom, int Top);
// Restores both matrices that either Enter function pushed.
void Leave2DMode();
// A Width x Height quad from the origin in the top-left view, the picture upright: its
// top row (texture t = 1) along y = 0.
void DrawTopDownQuad(float Width, float Height);

std::string GLErrorText();
std::string GLEnumToName(int Value);
// -1 for a name outside the table (GL_ZERO is 0, so callers test for -1).
int GLEnumFromName(std::string Name);

#endif
