// A loading screen: full-screen pictures (texture names) shown one at a time while
// content loads, each loading step moving to the next, read from ".lscr" files.
#ifndef KACLOADINGSCREEN_H
#define KACLOADINGSCREEN_H

#include <string>
#include <vector>

#include "object/object2d/kacobject2d.h"

class KaCLoadingScreen : public KaCObject2D
{
public:
    // Frame 0 of no frames, visible; name "KaCLoadingScreen", kind
    // KAOBJECT_2D_LOADING_SCREEN.
    KaCLoadingScreen();
    // The same, then LoadFile(FileName); throws what LoadFile throws.
    explicit KaCLoadingScreen(std::string FileName);
    ~KaCLoadingScreen() override;

    // The current frame over the whole screen in its own top-left-origin view, textured,
    // unlit and white; 2D texturing stays on and lighting off. A screen without frames
    // draws nothing and pushes nothing.
    void Draw() override;
    // ".lscr" is appended to a name without a "."; the file comes from the loading-screen
    // search paths (KaCExpFileNotFound). A file that ends before its last frame throws
    // KaCExpFileReadError, a line without its key KaCExpStringNotFound; either way the
    // screen keeps what it held. A frame count of 0 or less reads as none, with a log
    // line naming the file.
    bool LoadFile(std::string FileName) override;
    bool SaveFile(std::string FileName) override;

    // Next: one frame on, true; from the last frame back to 0, false. Previous: one
    // frame back, true; at frame 0 it stays there, false.
    bool Next();
    bool Previous();
    void First();
    void Last();
    void AddAnimationFrame(std::string TextureName);

    int GetCurrentFrame() const { return CurrentFrame; }
    int GetFrameCount() const { return FrameCount; }
    const std::vector<std::string> &GetFrames() const { return Frames; }

private:
    void DrawFrame(const std::string &TextureName, float Width, float Height);

    int CurrentFrame = 0;
    int FrameCount = 0;
    std::vector<std::string> Frames;
};

#endif
