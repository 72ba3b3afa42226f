// The render record of the shared data: addresses of the render API manager's window
// settings, so every reader sees the current values. The getters read through the
// addresses and answer a neutral value until the manager's Init has set them.
#ifndef KACRENDERINFO_H
#define KACRENDERINFO_H

#include <string>

constexpr int RENDERMODE_SDL = 0;
constexpr int RENDERMODE_WIN32 = 1;

class KaCRenderInfo
{
public:
    void SetRenderMode(int *Value) { RenderMode = Value; }
    void SetScreenWidth(int *Value) { ScreenWidth = Value; }
    void SetScreenHeight(int *Value) { ScreenHeight = Value; }
    void SetScreenDepth(int *Value) { ScreenDepth = Value; }
    void SetWindowLeft(int *Value) { WindowLeft = Value; }
    void SetWindowTop(int *Value) { WindowTop = Value; }
    void SetTitle(std::string *Value) { Title = Value; }

    // -1 while unset: a mode that selects neither the SDL nor the Win32 branch.
    int GetRenderMode() const { return RenderMode ? *RenderMode : -1; }
    int GetScreenWidth() const { return ScreenWidth ? *ScreenWidth : 0; }
    int GetScreenHeight() const { return ScreenHeight ? *ScreenHeight : 0; }
    int GetScreenDepth() const { return ScreenDepth ? *ScreenDepth : 0; }
    int GetWindowLeft() const { return WindowLeft ? *WindowLeft : 0; }
    int GetWindowTop() const { return WindowTop ? *WindowTop : 0; }
    std::string GetTitle() const { return Title ? *Title : std::string(); }
    // Whether the record reads the mode through this address (its owner is the manager
    // that set it).
    bool ReadsModeFrom(const int *Value) const { return RenderMode == Value; }

private:
    int *RenderMode = nullptr;
    int *ScreenWidth = nullptr;
    int *ScreenHeight = nullptr;
    int *ScreenDepth = nullptr;
    int *WindowLeft = nullptr;
    int *WindowTop = nullptr;
    std::string *Title = nullptr;
};

#endif
