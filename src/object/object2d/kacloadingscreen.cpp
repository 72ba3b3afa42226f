/*
 * Keeps an ordered list of texture names and a current index, steps the index, and draws the
 * current picture over the whole screen. LoadFile reads the identity and the frame names into
 * locals through the shared 2D helpers and appends them only after all have been read. SaveFile
 * writes the count and the names back in the same order. Next, Last and SaveFile rely on
 * FrameCount, while Draw relies on the list itself.
 */
#include "object/object2d/kacloadingscreen.h"

#include <GL/gl.h>

#include "common/kaccallstack.h"
#include "common/kaccommon.h"
#include "common/kacfilein.h"
#include "common/kacfileout.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagertexture.h"

using namespace Kalvadan;

namespace
{
const char *const LoadingScreenExtension = ".lscr";
}

KaCLoadingScreen::KaCLoadingScreen()
KA_GUARD_BEGIN
    Visible = true;
    SetName("KaCLoadingScreen");
    SetType(KAOBJECT_2D_LOADING_SCREEN);
    SetId(-1);
KA_GUARD_END("KaCLoadingScreen::KaCLoadingScreen(void)")

KaCLoadingScreen::KaCLoadingScreen(std::string FileName) : KaCLoadingScreen()
{
    KA_GUARD_BEGIN
    LoadFile(FileName);
    KA_GUARD_END("KaCLoadingScreen::KaCLoadingScreen(std::string FileName)")
}

KaCLoadingScreen::~KaCLoadingScreen()
{
}

bool KaCLoadingScreen::Next()
{
    // With 3 frames, 0 to 1 and 1 to 2 answer true, then 2 goes back to 0 and answers false. With
    // no frames the limit is -1, so the index stays 0.
    if (CurrentFrame < FrameCount - 1)
    {
        ++CurrentFrame;
        return true;
    }
    CurrentFrame = 0;
    return false;
}

bool KaCLoadingScreen::Previous()
{
    if (CurrentFrame > 0)
    {
        --CurrentFrame;
        return true;
    }
    CurrentFrame = 0;
    return false;
}

void KaCLoadingScreen::First()
{
    CurrentFrame = 0;
}

void KaCLoadingScreen::Last()
{
    // With no frames this sets -1; Draw returns before using it because the list is empty.
    CurrentFrame = FrameCount - 1;
}

void KaCLoadingScreen::AddAnimationFrame(std::string TextureName)
{
    // Frames and FrameCount grow together here, and every frame is added through this method, so
    // the two stay equal.
    Frames.push_back(TextureName);
    ++FrameCount;
}

bool KaCLoadingScreen::LoadFile(std::string FileName)
{
    KA_GUARD_BEGIN
    KaCFileIn File;
    std::string Name;
    int Kind = GetType();
    OpenContentFile(File, FileName, GetType(), LoadingScreenExtension, Name, Kind);
    int Count = 0;
    Require(File.ReadInt("Number Frame", &Count), File, "Number Frame");
    if (Count <= 0)
        SharedData->Log << "KaCLoadingScreen::LoadFile Number Frame " << Count << " in " << File.FileName
                        << ": no frame is read, and a loading screen without frames shows nothing" << std::endl;
    std::vector<std::string> Read;
    for (int i = 0; i < Count; ++i)
    {
        std::string Frame;
        Require(File.ReadString("Frame", &Frame), File, "Frame");
        Read.push_back(Frame);
    }
    SetName(Name);
    SetType(static_cast<KaObject>(Kind));
    // Frames are appended to those already held, so a second load lengthens the animation rather
    // than replacing it.
    for (const std::string &Frame : Read)
        AddAnimationFrame(Frame);
    // A successful load makes the screen visible again, even if it was hidden.
    Visible = true;
    return true;
    KA_GUARD_END("bool KaCLoadingScreen::LoadFile(std::string FileName)")
}

bool KaCLoadingScreen::SaveFile(std::string FileName)
{
    KA_GUARD_BEGIN
    return SaveContentFile(FileName, LoadingScreenExtension, "KaCLoadingScreen", [this](KaCFileOut &File) {
        // The count written is FrameCount, which equals the number of names written after it.
        bool Written = File.WriteInt("Number Frame", &FrameCount);
        for (const std::string &Frame : Frames)
            Written = Written && File.WriteString("Frame", &Frame);
        return Written;
    });
    KA_GUARD_END("bool KaCLoadingScreen::SaveFile(std::string FileName)")
}

void KaCLoadingScreen::Draw()
{
    KA_GUARD_BEGIN
    if (!Visible || Frames.empty())
        return;
    // An index of -1, left by Last with no frames, converts to a huge unsigned value and is
    // clamped to the last frame.
    if (static_cast<unsigned int>(CurrentFrame) >= Frames.size())
        CurrentFrame = static_cast<int>(Frames.size()) - 1;
    const int Width = SharedData->RenderInfo.GetScreenWidth();
    const int Height = SharedData->RenderInfo.GetScreenHeight();
    // Every path out after Enter2DModeRange passes through Leave2DMode; the catch undoes it before
    // rethrowing.
    Enter2DModeRange(Width, Height, 0);
    try
    {
        DrawFrame(Frames[CurrentFrame], static_cast<float>(Width), static_cast<float>(Height));
    }
    catch (...)
    {
        Leave2DMode();
        throw;
    }
    Leave2DMode();
    KA_GUARD_END("void KaCLoadingScreen::Draw(void)")
}

// Blending and depth testing stay as the render pass has them.
void KaCLoadingScreen::DrawFrame(const std::string &TextureName, float Width, float Height)
{
    // Without a texture manager, whatever texture is bound stays in use.
    KaCManagerTexture *Textures = GET_MANAGER_TEXTURE;
    if (Textures != nullptr)
        Textures->SetCurrentObject(TextureName);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    // White, so that a modulating texture environment leaves the picture's colours as they are.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DrawPictureQuad(0.0f, 0.0f, Width, Height);
}
