// The Win32 base types, handles and word helpers that the engine's render mode 1 is
// written with. Handles point at records of this platform layer (built on Xlib and
// GLX); the numeric values of constants are the layer's own.
#ifndef KACWIN32TYPES_H
#define KACWIN32TYPES_H

#include <cstdint>

#define CALLBACK
#define WINAPI

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef unsigned int UINT;
typedef int32_t HRESULT;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef uint16_t ATOM;
typedef void *LPVOID;
typedef void *LPUNKNOWN;
typedef const char *LPCSTR;

class KaCWin32Window;
class KaCWin32DeviceContext;
class KaCWGLContext;
struct KaCWin32Module;
struct KaCWin32Resource;

typedef KaCWin32Window *HWND;
typedef KaCWin32DeviceContext *HDC;
typedef KaCWGLContext *HGLRC;
typedef KaCWin32Module *HINSTANCE;
typedef HINSTANCE HMODULE;
typedef KaCWin32Resource *HICON;
typedef KaCWin32Resource *HCURSOR;
typedef KaCWin32Resource *HBRUSH;
typedef KaCWin32Resource *HMENU;

struct RECT
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct POINT
{
    LONG x;
    LONG y;
};

inline WORD LOWORD(uintptr_t Value)
{
    return static_cast<WORD>(Value & 0xFFFF);
}

inline WORD HIWORD(uintptr_t Value)
{
    return static_cast<WORD>((Value >> 16) & 0xFFFF);
}

inline LPARAM MAKELPARAM(WORD Low, WORD High)
{
    return static_cast<LPARAM>(static_cast<DWORD>(Low) | (static_cast<DWORD>(High) << 16));
}

inline bool FAILED(HRESULT Result)
{
    return Result < 0;
}

inline bool SUCCEEDED(HRESULT Result)
{
    return Result >= 0;
}

#endif
