// A screenshot of a window on a private X server, read back as RGB pixels: ImageMagick's
// import writes it as a binary PPM, which Read parses.
#ifndef TESTS_SUPPORT_SCREENSHOT_H
#define TESTS_SUPPORT_SCREENSHOT_H

#include <fstream>
#include <string>
#include <vector>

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
};

#endif
