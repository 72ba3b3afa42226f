// GDI pixel formats and WGL of the platform layer, over GLX. A pixel format is one of
// the screen's GLX frame-buffer configurations, numbered from 1 in the server's order,
// and ChoosePixelFormat answers the one closest to a descriptor; a context is a GLX
// context of the window's format, drawing into the window's drawing child.
#ifndef KACWGL_H
#define KACWGL_H

#include "platform/kacwin32types.h"

struct PIXELFORMATDESCRIPTOR
{
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "a pixel format descriptor is 40 bytes");

constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
constexpr DWORD PFD_STEREO = 0x00000002;
constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
constexpr BYTE PFD_TYPE_RGBA = 0;
constexpr BYTE PFD_TYPE_COLORINDEX = 1;
constexpr BYTE PFD_MAIN_PLANE = 0;

typedef void (*PROC)(void);

// 0 when no format can draw to a window with OpenGL as asked (no GLX, a bad device context).
int ChoosePixelFormat(HDC DeviceContext, const PIXELFORMATDESCRIPTOR *Descriptor);
// A window's format is set once; setting the same one again succeeds, another fails.
BOOL SetPixelFormat(HDC DeviceContext, int Format, const PIXELFORMATDESCRIPTOR *Descriptor);
// Null until the device context's window has a pixel format.
HGLRC wglCreateContext(HDC DeviceContext);
// A null context releases the current one.
BOOL wglMakeCurrent(HDC DeviceContext, HGLRC Context);
BOOL wglDeleteContext(HGLRC Context);
// The render mode's loader (KaGetProcAddress); null for a name it does not know.
PROC wglGetProcAddress(LPCSTR Name);
// Swaps through the context current on the device context; FALSE when none is.
BOOL SwapBuffers(HDC DeviceContext);

#endif
