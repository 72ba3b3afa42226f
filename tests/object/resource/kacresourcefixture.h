// A working tree for the texture and font tests: bin/ is the working folder, a fresh id
// manager and an object path manager whose texture search path is "../Data/Base/Texture/"
// stand in their slots, and an OpenGL window (SDL on a private X server, or the one the
// test program already opened) is current. Helpers write tiny TGA files and read
// textures and the screen back.
#ifndef TESTS_OBJECT_RESOURCE_KACRESOURCEFIXTURE_H
#define TESTS_OBJECT_RESOURCE_KACRESOURCEFIXTURE_H

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <stdlib.h>


#include "common/kacshareddata.h"
#include "manager/kacmanagerid.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerobjectpath.h"
#include "support/enginetree.h"
#include "support/glwindow.h"

// The test program's window as another test left it, or a small one.
inline SDL_Surface *ResourceWindow()
{
    SDL_Surface *const open = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetVideoSurface() : nullptr;
    return open != nullptr ? open : TestGLWindow(320, 240);
}

struct RGB
{
    int R, G, B;
    bool operator==(const RGB &o) const { return R == o.R && G == o.G && B == o.B; }
};

inline std::ostream &operator<<(std::ostream &out, const RGB &c)
{
    return out << "(" << c.R << ", " << c.G << ", " << c.B << ")";
}

// Within Tolerance on every channel: texture compression rounds colours to 5/6 bits.
inline bool Near(const RGB &a, const RGB &b, int Tolerance)
{
    return std::abs(a.R - b.R) <= Tolerance && std::abs(a.G - b.G) <= Tolerance && std::abs(a.B - b.B) <= Tolerance;
}

class ResourceFixture : public EngineTreeFixture
{
protected:
    void SetUp() override
    {
        EngineTreeFixture::SetUp();
        Window = ResourceWindow();
        ASSERT_NE(Window, nullptr);
        Width = Window->w;
        Height = Window->h;
        for (int Slot = 0; Slot < MANAGER_COUNT; ++Slot)
        {
            Saved[Slot] = ManagerTable[Slot];
            ManagerTable[Slot] = nullptr;
        }
        Ids.reset(new KaCManagerId());
        Ids->Init();
        ManagerTable[MANAGER_ID] = Ids.get();
        Paths.reset(new KaCManagerObjectPath());
        ManagerTable[MANAGER_OBJECTPATH] = Paths.get();
        SharedData->RenderInfo.SetScreenWidth(&Width);
        SharedData->RenderInfo.SetScreenHeight(&Height);
        ResetGL();
        ConsoleLines();
    }

    void TearDown() override
    {
        Paths.reset();
        Ids.reset();
        for (int Slot = 0; Slot < MANAGER_COUNT; ++Slot)
            ManagerTable[Slot] = Saved[Slot];
        SharedData->RenderInfo = KaCRenderInfo();
        SharedData->WriteOnScreen = nullptr;
        SharedData->WriteDirectOnScreen = nullptr;
        EngineTreeFixture::TearDown();
    }

    void AddTexturePath(const std::string &Path) { Paths->AddObjectPath(Kalvadan::KAOBJECT_RESSOURCE_TEXTURE, Path, "tga"); }

    // An uncompressed TGA whose rows are stored as given (the loader uploads them in file
    // order, the first as the bottom row of the texture); Pixels are red, green, blue
    // (alpha) per pixel.
    void WriteTga(const std::string &Relative, int W, int H, int Components, const std::vector<uint8_t> &Pixels) const
    {
        std::string File = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        File += static_cast<char>(W & 255);
        File += static_cast<char>(W >> 8);
        File += static_cast<char>(H & 255);
        File += static_cast<char>(H >> 8);
        File += static_cast<char>(Components * 8);
        File += '\0';
        for (size_t i = 0; i + Components <= Pixels.size(); i += Components)
        {
            File += static_cast<char>(Pixels[i + 2]);
            File += static_cast<char>(Pixels[i + 1]);
            File += static_cast<char>(Pixels[i]);
            if (Components == 4)
                File += static_cast<char>(Pixels[i + 3]);
        }
        Write(Relative, File);
    }

    // A W x H RGB picture whose row y is Rows[y % Rows.size()] all along.
    static std::vector<uint8_t> StripedRows(int W, int H, const std::vector<RGB> &Rows)
    {
        std::vector<uint8_t> Pixels;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
            {
                const RGB &c = Rows[y % Rows.size()];
                Pixels.insert(Pixels.end(), {uint8_t(c.R), uint8_t(c.G), uint8_t(c.B)});
            }
        return Pixels;
    }

    static GLint LevelValue(GLenum Target, int Level, GLenum Name)
    {
        GLint Value = 0;
        glGetTexLevelParameteriv(Target, Level, Name, &Value);
        return Value;
    }

    static GLint Integer(GLenum Name)
    {
        GLint Value = 0;
        glGetIntegerv(Name, &Value);
        return Value;
    }

    // Level 0 of the texture bound to Target as rows of RGB texels, bottom row first.
    static std::vector<std::vector<RGB>> ReadTexture(GLenum Target)
    {
        const int W = LevelValue(Target, 0, GL_TEXTURE_WIDTH);
        const int H = LevelValue(Target, 0, GL_TEXTURE_HEIGHT);
        std::vector<uint8_t> Bytes(static_cast<size_t>(W) * H * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        if (!Bytes.empty())
            glGetTexImage(Target, 0, GL_RGB, GL_UNSIGNED_BYTE, Bytes.data());
        std::vector<std::vector<RGB>> Rows(H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
            {
                const uint8_t *p = &Bytes[(static_cast<size_t>(y) * W + x) * 3];
                Rows[y].push_back({p[0], p[1], p[2]});
            }
        return Rows;
    }

    // A window pixel of the back buffer, y from the bottom.
    static RGB ScreenPixel(int x, int y)
    {
        uint8_t p[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }

    // How many pixels of the rectangle are not black.
    static int LitPixels(int x, int y, int W, int H)
    {
        int Count = 0;
        for (int j = y; j < y + H; ++j)
            for (int i = x; i < x + W; ++i)
            {
                const RGB c = ScreenPixel(i, j);
                if (c.R + c.G + c.B > 60)
                    ++Count;
            }
        return Count;
    }

    // A black frame under a one-unit-a-pixel view, as the render pass leaves it.
    void ResetGL()
    {
        glViewport(0, 0, Width, Height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
        glBindTexture(GL_TEXTURE_2D, 0);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        while (glGetError() != GL_NO_ERROR)
        {
        }
    }

    SDL_Surface *Window = nullptr;
    int Width = 0;
    int Height = 0;
    std::unique_ptr<KaCManagerId> Ids;
    std::unique_ptr<KaCManagerObjectPath> Paths;

private:
    KaCManager *Saved[MANAGER_COUNT] = {};
};

#endif
