#include "platform/kacglproc.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <SDL/SDL.h>

#include "common/kacrenderinfo.h"
#include "common/kacshareddata.h"

// Before the render API manager has published its mode (-1), GLX's loader serves: it
// needs no SDL video subsystem.
void *KaGetProcAddress(const char *Name)
{
    const int Mode = SharedData ? SharedData->RenderInfo.GetRenderMode() : -1;
    if (Mode == RENDERMODE_SDL)
        return SDL_GL_GetProcAddress(Name);
    return reinterpret_cast<void *>(glXGetProcAddressARB(reinterpret_cast<const GLubyte *>(Name)));
}

std::string KaGetExtensionString(void)
{
    const GLubyte *Extensions = glGetString(GL_EXTENSIONS);
    if (Extensions == nullptr)
        return std::string();
    return std::string(reinterpret_cast<const char *>(Extensions));
}

bool KaHasGLContext(void)
{
    return glXGetCurrentContext() != nullptr;
}
