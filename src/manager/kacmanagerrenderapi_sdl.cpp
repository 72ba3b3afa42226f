// Render mode 0: an SDL 1.2 OpenGL video mode. A failed video-info query or video mode
// at start-up ends the program, saying why on standard error too; a failed resize is
// only logged.
#include "manager/kacmanagerrenderapi_backend.h"

#include <SDL/SDL.h>

#include <cstdint>

#include "common/kaccallstack.h"
#include "common/kacshareddata.h"
#include "common/kacuserreport.h"

namespace
{
const char *const SDLTitleSuffix = " SDL OpenGl Rendering";

void WriteLog(const std::string &Text)
{
    SharedData->Log << Text << std::endl;
}

// Quits SDL and ends the program with status 1, Text and SDL's error text as the reason.
[[noreturn]] void FatalSDLFailure(const char *Text)
{
    const std::string Line = std::string(Text) + SDL_GetError();
    SDL_Quit();
    KaFatalStop(Line);
}
}

class KaCManagerRenderAPI::SDLBackEnd : public KaCManagerRenderAPI::BackEnd
{
public:
    using BackEnd::BackEnd;

    void Open(void) override;
    void Resize(int Width, int Height) override;
    void SetCaption(const std::string &Caption) override;
    void SwapBuffers(void) override;
    void Leave(void) override;

private:
    void SetupPixelFormat(void);
    void CreateRenderWindow(void);

    uint32_t VideoFlags = 0;
    SDL_Surface *Screen = nullptr;
};

std::unique_ptr<KaCManagerRenderAPI::BackEnd> KaCManagerRenderAPI::MakeSDLBackEnd(KaCManagerRenderAPI &Manager)
{
    return std::make_unique<SDLBackEnd>(Manager);
}

void KaCManagerRenderAPI::SDLBackEnd::Open(void)
{
    KA_GUARD_BEGIN
    // A failed start is only logged: the video-info query that follows ends the run.
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        WriteLog(std::string("Failed initializing SDL Video : ") + SDL_GetError());
    SetupPixelFormat();
    CreateRenderWindow();
    Manager.ReSizeScreen();
    KA_GUARD_END("void KaCManagerRenderAPI::SDLBackEnd::Open(void)")
}

void KaCManagerRenderAPI::SDLBackEnd::SetupPixelFormat(void)
{
    KA_GUARD_BEGIN
    if (!SDL_GetVideoInfo())
        FatalSDLFailure("Failed getting Video Info : ");
    VideoFlags = SDL_OPENGL;
    static const struct
    {
        SDL_GLattr Attribute;
        bool IsDepth;
        int Value;
    } Attributes[] = {
        {SDL_GL_DOUBLEBUFFER, false, 1},     {SDL_GL_DEPTH_SIZE, true, 0},
        {SDL_GL_STENCIL_SIZE, false, 0},     {SDL_GL_ACCUM_RED_SIZE, false, 0},
        {SDL_GL_ACCUM_GREEN_SIZE, false, 0}, {SDL_GL_ACCUM_BLUE_SIZE, false, 0},
        {SDL_GL_ACCUM_ALPHA_SIZE, false, 0},
    };
    for (const auto &attribute : Attributes)
        SDL_GL_SetAttribute(attribute.Attribute, attribute.IsDepth ? Manager.ScreenDepth : attribute.Value);
    KA_GUARD_END("void KaCManagerRenderAPI::SDLBackEnd::SetupPixelFormat(void)")
}

void KaCManagerRenderAPI::SDLBackEnd::CreateRenderWindow(void)
{
    KA_GUARD_BEGIN
    Manager.Title += SDLTitleSuffix;
    Screen = SDL_SetVideoMode(Manager.ScreenWidth, Manager.ScreenHeight, Manager.ScreenDepth, VideoFlags);
    if (!Screen)
        FatalSDLFailure("Failed to Create Window : ");
    // SDL gives a side of 0 the screen's: the engine draws into the window it got.
    Manager.ScreenWidth = Screen->w;
    Manager.ScreenHeight = Screen->h;
    SDL_WM_SetCaption(Manager.Title.c_str(), Manager.Title.c_str());
    KA_GUARD_END("void KaCManagerRenderAPI::SDLBackEnd::CreateRenderWindow(void)")
}

// The screen size takes the new values even when the video mode fails.
void KaCManagerRenderAPI::SDLBackEnd::Resize(int Width, int Height)
{
    KA_GUARD_BEGIN
    Screen = SDL_SetVideoMode(Width, Height, Manager.ScreenDepth, VideoFlags);
    Manager.ReSizeScreen(Width, Height);
    if (!Screen)
        WriteLog(std::string(" Failed resizing SDL window : ") + SDL_GetError());
    KA_GUARD_END("void KaCManagerRenderAPI::SDLBackEnd::Resize(int Width, int Height)")
}

void KaCManagerRenderAPI::SDLBackEnd::SetCaption(const std::string &Caption)
{
    KA_GUARD_BEGIN
    SDL_WM_SetCaption(Caption.c_str(), nullptr);
    KA_GUARD_END("void KaCManagerRenderAPI::SDLBackEnd::SetCaption(const std::string &Caption)")
}

// Without a video surface (SDL quit at KERNEL_QUIT, or a failed resize) there is
// nothing to swap, and SDL would dereference its missing screen.
void KaCManagerRenderAPI::SDLBackEnd::SwapBuffers(void)
{
    KA_GUARD_BEGIN
    if (Screen && SDL_WasInit(SDL_INIT_VIDEO))
        SDL_GL_SwapBuffers();
    KA_GUARD_END("void KaCManagerRenderAPI::SDLBackEnd::SwapBuffers(void)")
}

void KaCManagerRenderAPI::SDLBackEnd::Leave(void)
{
    KA_GUARD_BEGIN
    SDL_Quit();
    Screen = nullptr;
    KA_GUARD_END("void KaCManagerRenderAPI::SDLBackEnd::Leave(void)")
}
