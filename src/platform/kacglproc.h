// The one way the engine reaches OpenGL entry points beyond GL 1.1 and reads what the
// driver offers: SDL's loader in render mode 0, GLX's in render mode 1. Whether an
// extension is there is read from the extension string, never from a non-null pointer.
#ifndef KACGLPROC_H
#define KACGLPROC_H

#include <string>

// The entry point named Name for the current render mode; null when the loader has
// none. The caller casts it to the entry point's own type.
void *KaGetProcAddress(const char *Name);

// The driver's extension string; empty without a current context.
std::string KaGetExtensionString(void);

// Whether an OpenGL context is current on this thread. Both render modes make their
// context current through GLX here.
bool KaHasGLContext(void);

#endif
