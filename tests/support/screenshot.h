// A screenshot of a window on a private X server, read back as RGB pixels from the
// binary PPM that ImageMagick's import writes, with the pixel counts the end-to-end
// tests check.
#ifndef TESTS_SUPPORT_SCREENSHOT_H
#define TESTS_SUPPORT_SCREENSHOT_H

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/waituntil.h"

struct ScreenPixel
{
    int R = 0, G = 0, B = 0;
    bool Lit() const { return R + G + B > 60; }
};

struct Screenshot
{
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Rgb;

    bool Empty() const { return Rgb.empty(); }

    // (0, 0) is the top-left pixel; outside the picture reads black.
    ScreenPixel At(int X, int Y) const
    {
        ScreenPixel p;
        if (X < 0 || Y < 0 || X >= Width || Y >= Height)
            return p;
        const size_t i = (static_cast<size_t>(Y) * Width + X) * 3;
        p.R = Rgb[i];
        p.G = Rgb[i + 1];
        p.B = Rgb[i + 2];
        return p;
    }

    // "P6", width, height, 255, the samples: what import writes at depth 8.
    static Screenshot Read(const std::string &Path)
    {
        Screenshot Shot;
        std::ifstream In(Path, std::ios::binary);
        std::string Magic;
        int Max = 0;
        In >> Magic >> Shot.Width >> Shot.Height >> Max;
        In.get();
        if (!In || Magic != "P6" || Max != 255 || Shot.Width <= 0 || Shot.Height <= 0 || Shot.Width > 8192 ||
            Shot.Height > 8192)
            return Screenshot();
        Shot.Rgb.resize(static_cast<size_t>(Shot.Width) * Shot.Height * 3);
        In.read(reinterpret_cast<char *>(Shot.Rgb.data()), static_cast<std::streamsize>(Shot.Rgb.size()));
        if (In.gcount() != static_cast<std::streamsize>(Shot.Rgb.size()))
            return Screenshot();
        return Shot;
    }

    // The whole screen of the X server Display, kept at Path; empty when import failed.
    static Screenshot OfDisplay(const std::string &Display, const std::string &Path)
    {
        const std::string Command = "import -display " + Display + " -window root -depth 8 ppm:'" + Path + "' 2>/dev/null";
        return std::system(Command.c_str()) == 0 ? Read(Path) : Screenshot();
    }

    bool operator==(const Screenshot &o) const { return Width == o.Width && Height == o.Height && Rgb == o.Rgb; }

    // Pixels of one pure colour of the grid: the wanted channels bright, the others dark.
    int Count(bool r, bool g, bool b) const
    {
        int n = 0;
        for (size_t i = 0; i + 2 < Rgb.size(); i += 3)
            if ((Rgb[i] > 200) == r && (Rgb[i + 1] > 200) == g && (Rgb[i + 2] > 200) == b &&
                (r || Rgb[i] < 60) && (g || Rgb[i + 1] < 60) && (b || Rgb[i + 2] < 60))
                ++n;
        return n;
    }
    // Pixels that are not the black the frame is cleared to.
    int Lit() const { return CountLit(0, 0, Width, Height); }
    int GridPixels() const { return Count(true, false, false) + Count(false, true, false) + Count(false, false, true); }

    // Pixels of the rectangle (parts outside the picture left out) that pass Test(r, g, b).
    template <class Test>
    int CountWhere(int X, int Y, int W, int H, Test test) const
    {
        int n = 0;
        for (int y = Y < 0 ? 0 : Y; y < Y + H && y < Height; ++y)
            for (int x = X < 0 ? 0 : X; x < X + W && x < Width; ++x)
            {
                const unsigned char *p = &Rgb[(static_cast<size_t>(y) * Width + x) * 3];
                if (test(p[0], p[1], p[2]))
                    ++n;
            }
        return n;
    }
    int CountLit(int X, int Y, int W, int H) const
    {
        return CountWhere(X, Y, W, H, [](int r, int g, int b) { return r + g + b > 30; });
    }
    // Pixels within 60 of (R, G, B) on every channel.
    int CountIn(int X, int Y, int W, int H, int R, int G, int B) const
    {
        return CountWhere(X, Y, W, H, [=](int r, int g, int b) {
            return std::abs(r - R) <= 60 && std::abs(g - G) <= 60 && std::abs(b - B) <= 60;
        });
    }
    // The pixel is within 24 of (R, G, B) on every channel.
    bool IsColor(int X, int Y, int R, int G, int B) const
    {
        return CountWhere(X, Y, 1, 1, [=](int r, int g, int b) {
                   return std::abs(r - R) <= 24 && std::abs(g - G) <= 24 && std::abs(b - B) <= 24;
               }) == 1;
    }
};

// Screenshots from Take until one passes Shows, for at most Seconds: that one, or the last
// taken when time ran out (Shown tells which). What a test checks in a picture is there
// only once the engine has drawn it, however slow the machine.
inline Screenshot ShootUntil(const std::function<Screenshot()> &Take,
                             const std::function<bool(const Screenshot &)> &Shows, bool &Shown,
                             int Seconds = WaitSeconds)
{
    Screenshot Shot;
    // A screenshot holds the server while it reads the window: the pause leaves the
    // engine time to draw between two.
    Shown = WaitUntil([&] { return !(Shot = Take()).Empty() && Shows(Shot); }, Seconds,
                      std::chrono::milliseconds(100));
    return Shot;
}

#endif
