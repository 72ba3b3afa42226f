// Small AVI files made in memory for the AVI reader's tests, the video tests and the
// fuzz seeds: one video stream of uncompressed DIB frames (8 bits with a palette, 24 or
// 32 bits, either row order), with the optional parts a real writer may put in (an
// audio stream, JUNK and odd-sized chunks, LIST rec, idx1 with either offset base).
// No test framework here.
#ifndef TESTS_SUPPORT_AVIFILE_H
#define TESTS_SUPPORT_AVIFILE_H

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/lebytes.h"

namespace kaavifixture
{
using kabytes::PutLe16;
using kabytes::PutLe32;
using kabytes::PatchLe16;
using kabytes::PatchLe32;
using kabytes::ReadLe32;

struct Colour
{
    uint8_t R, G, B;
    bool operator==(const Colour &o) const { return R == o.R && G == o.G && B == o.B; }
};

// Rows top first, as the picture is seen.
struct Picture
{
    int Width = 0;
    int Height = 0;
    std::vector<Colour> Pixels;

    const Colour &At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

// Every pixel of the picture the same colour.
inline Picture Plain(int Width, int Height, Colour c)
{
    Picture p;
    p.Width = Width;
    p.Height = Height;
    p.Pixels.assign(static_cast<size_t>(Width) * Height, c);
    return p;
}

// Each pixel its own colour, from x, y and a seed.
inline Picture Pattern(int Width, int Height, int Seed)
{
    Picture p;
    p.Width = Width;
    p.Height = Height;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            p.Pixels.push_back({uint8_t(40 * x + Seed), uint8_t(70 * y + 3 * Seed), uint8_t(200 - 11 * (x + y) - Seed)});
    return p;
}

struct AviContent
{
    int Bits = 24; // 8, 24 or 32
    bool TopDown = false;
    uint32_t Scale = 1;
    uint32_t Rate = 25; // 40 ms a frame
    // The stream header's length; -1 for the number of frames.
    int64_t Length = -1;
    std::vector<Picture> Frames;
    // Frames written as empty chunks (a writer's dropped frame).
    std::vector<int> EmptyFrames;
    bool Index = true;
    bool IndexAbsolute = false;
    bool RecordLists = false;
    // JUNK, odd-sized chunks and a stream name, each padded to an even size.
    bool Extras = false;
    // An audio stream ahead of the video, whose frames are then "01db".
    bool Audio = false;
    // 8 bits: the palette's colour count in the header, 0 for "all 256".
    bool PaletteCountZero = false;
};

inline std::string Chunk(const std::string &Id, const std::string &Data)
{
    std::string Out = Id;
    PutLe32(Out, static_cast<uint32_t>(Data.size()));
    Out += Data;
    if (Data.size() % 2 != 0)
        Out += '\0';
    return Out;
}

inline std::string List(const std::string &Type, const std::string &Contents)
{
    return Chunk("LIST", Type + Contents);
}

// The distinct colours of every frame, in order of first use.
inline std::vector<Colour> PaletteOf(const AviContent &Content)
{
    std::vector<Colour> Palette;
    for (const Picture &Frame : Content.Frames)
        for (const Colour &c : Frame.Pixels)
            if (std::find(Palette.begin(), Palette.end(), c) == Palette.end())
                Palette.push_back(c);
    return Palette;
}

inline uint32_t RowBytes(int Width, int Bits)
{
    return ((static_cast<uint32_t>(Width) * Bits + 31) / 32) * 4;
}

// One frame's pixel data as the file stores it: rows padded to 4 bytes.
inline std::string FrameData(const AviContent &Content, const Picture &Frame, const std::vector<Colour> &Palette)
{
    std::string Out;
    for (int Stored = 0; Stored < Frame.Height; ++Stored)
    {
        const int y = Content.TopDown ? Stored : Frame.Height - 1 - Stored;
        std::string Row;
        for (int x = 0; x < Frame.Width; ++x)
        {
            const Colour &c = Frame.At(x, y);
            if (Content.Bits == 8)
                Row += static_cast<char>(std::find(Palette.begin(), Palette.end(), c) - Palette.begin());
            else
            {
                Row += static_cast<char>(c.B);
                Row += static_cast<char>(c.G);
                Row += static_cast<char>(c.R);
                if (Content.Bits == 32)
                    Row += static_cast<char>(0x7F);
            }
        }
        Row.resize(RowBytes(Frame.Width, Content.Bits), '\0');
        Out += Row;
    }
    return Out;
}

inline std::string MainHeader(const AviContent &Content, int Streams, int Width, int Height)
{
    std::string Out;
    PutLe32(Out, Content.Rate ? static_cast<uint32_t>(1000000ull * Content.Scale / Content.Rate) : 0);
    PutLe32(Out, 0);
    PutLe32(Out, 0);
    PutLe32(Out, Content.Index ? 0x10 : 0);
    PutLe32(Out, static_cast<uint32_t>(Content.Frames.size()));
    PutLe32(Out, 0);
    PutLe32(Out, static_cast<uint32_t>(Streams));
    PutLe32(Out, 0);
    PutLe32(Out, static_cast<uint32_t>(Width));
    PutLe32(Out, static_cast<uint32_t>(Height));
    Out += std::string(16, '\0');
    return Out;
}

inline std::string StreamHeader(const std::string &Type, uint32_t Scale, uint32_t Rate, uint32_t Length, int Width,
                                int Height)
{
    std::string Out = Type;
    Out += Type == "vids" ? "DIB " : std::string(4, '\0');
    PutLe32(Out, 0);
    PutLe32(Out, 0);
    PutLe32(Out, 0);
    PutLe32(Out, Scale);
    PutLe32(Out, Rate);
    PutLe32(Out, 0);
    PutLe32(Out, Length);
    PutLe32(Out, 0);
    PutLe32(Out, 0xFFFFFFFF);
    PutLe32(Out, 0);
    PutLe16(Out, 0);
    PutLe16(Out, 0);
    PutLe16(Out, static_cast<uint16_t>(Width));
    PutLe16(Out, static_cast<uint16_t>(Height));
    return Out;
}

inline std::string BitmapFormat(const AviContent &Content, int Width, int Height, const std::vector<Colour> &Palette)
{
    std::string Out;
    PutLe32(Out, 40);
    PutLe32(Out, static_cast<uint32_t>(Width));
    PutLe32(Out, static_cast<uint32_t>(Content.TopDown ? -Height : Height));
    PutLe16(Out, 1);
    PutLe16(Out, static_cast<uint16_t>(Content.Bits));
    PutLe32(Out, 0);
    PutLe32(Out, RowBytes(Width, Content.Bits) * static_cast<uint32_t>(Height));
    PutLe32(Out, 0);
    PutLe32(Out, 0);
    const uint32_t Colours = Content.Bits == 8 ? (Content.PaletteCountZero ? 256 : static_cast<uint32_t>(Palette.size())) : 0;
    PutLe32(Out, Content.PaletteCountZero ? 0 : Colours);
    PutLe32(Out, 0);
    for (uint32_t i = 0; i < Colours; ++i)
    {
        const Colour c = i < Palette.size() ? Palette[i] : Colour{0, 0, 0};
        Out += static_cast<char>(c.B);
        Out += static_cast<char>(c.G);
        Out += static_cast<char>(c.R);
        Out += '\0';
    }
    return Out;
}

inline std::string AudioStreamList()
{
    std::string Format;
    PutLe16(Format, 1);
    PutLe16(Format, 1);
    PutLe32(Format, 8000);
    PutLe32(Format, 8000);
    PutLe16(Format, 1);
    PutLe16(Format, 8);
    PutLe16(Format, 0);
    return List("strl", Chunk("strh", StreamHeader("auds", 1, 8000, 0, 0, 0)) + Chunk("strf", Format));
}

struct IndexEntry
{
    std::string Id;
    uint32_t Flags;
    size_t Position; // of the chunk header, within the movi contents
    uint32_t Size;
};

// The movi list's contents and one index entry per chunk written.
inline std::string MoviContents(const AviContent &Content, const std::vector<Colour> &Palette, std::vector<IndexEntry> &Entries)
{
    const std::string FrameId = Content.Audio ? "01db" : "00db";
    std::string Out;
    if (Content.Extras)
        Out += Chunk("JUNK", "odd");
    for (size_t i = 0; i < Content.Frames.size(); ++i)
    {
        std::string Group;
        std::vector<IndexEntry> GroupEntries;
        if (Content.Audio)
        {
            GroupEntries.push_back({"00wb", 0, Group.size(), 3});
            Group += Chunk("00wb", "\x80\x81\x82");
        }
        const bool Empty = std::find(Content.EmptyFrames.begin(), Content.EmptyFrames.end(), int(i)) != Content.EmptyFrames.end();
        const std::string Data = Empty ? std::string() : FrameData(Content, Content.Frames[i], Palette);
        GroupEntries.push_back({FrameId, 0x10, Group.size(), static_cast<uint32_t>(Data.size())});
        Group += Chunk(FrameId, Data);
        size_t Base = Out.size();
        if (Content.RecordLists)
        {
            Entries.push_back({"rec ", 0x1, Out.size(), static_cast<uint32_t>(Group.size() + 4)});
            Out += List("rec ", Group);
            Base += 12;
        }
        else
            Out += Group;
        for (IndexEntry &Entry : GroupEntries)
        {
            Entry.Position += Base;
            Entries.push_back(Entry);
        }
    }
    return Out;
}

inline std::string MakeAvi(const AviContent &Content)
{
    const int Width = Content.Frames.empty() ? 1 : Content.Frames[0].Width;
    const int Height = Content.Frames.empty() ? 1 : Content.Frames[0].Height;
    const std::vector<Colour> Palette = PaletteOf(Content);
    const uint32_t Length = Content.Length < 0 ? static_cast<uint32_t>(Content.Frames.size()) : static_cast<uint32_t>(Content.Length);
    std::string Video = Chunk("strh", StreamHeader("vids", Content.Scale, Content.Rate, Length, Width, Height));
    if (Content.Extras)
        Video += Chunk("JUNK", std::string(5, '\0'));
    Video += Chunk("strf", BitmapFormat(Content, Width, Height, Palette));
    if (Content.Extras)
        Video += Chunk("strn", "intro");
    const std::string Header =
        List("hdrl", Chunk("avih", MainHeader(Content, Content.Audio ? 2 : 1, Width, Height)) +
                         (Content.Audio ? AudioStreamList() : std::string()) + List("strl", Video));
    std::string Body = Header;
    if (Content.Extras)
        Body += Chunk("JUNK", std::string(7, '\0'));
    std::vector<IndexEntry> Entries;
    const std::string Movi = List("movi", MoviContents(Content, Palette, Entries));
    // Offsets count from the "movi" type, or from the file's start.
    const size_t MoviType = 12 + Body.size() + 8;
    const size_t FirstChunk = MoviType + 4;
    Body += Movi;
    if (Content.Index)
    {
        std::string Index;
        for (const IndexEntry &Entry : Entries)
        {
            Index += Entry.Id;
            PutLe32(Index, Entry.Flags);
            PutLe32(Index, static_cast<uint32_t>(Entry.Position + FirstChunk - (Content.IndexAbsolute ? 0 : MoviType)));
            PutLe32(Index, Entry.Size);
        }
        Body += Chunk("idx1", Index);
    }
    std::string File = "RIFF";
    PutLe32(File, static_cast<uint32_t>(Body.size() + 4));
    return File + "AVI " + Body;
}

// Where a field of the video stream's headers lies in a file made by MakeAvi.
struct AviLayout
{
    size_t StreamHeader; // data of the video's strh
    size_t Format;       // data of the video's strf
    size_t Movi;         // the movi LIST's header
    size_t Index;        // the idx1 chunk's header, npos without one

    size_t Scale() const { return StreamHeader + 20; }
    size_t Rate() const { return StreamHeader + 24; }
    size_t Length() const { return StreamHeader + 32; }
    size_t FormatSize() const { return Format - 4; }
    size_t BitmapSize() const { return Format; }
    size_t Width() const { return Format + 4; }
    size_t Height() const { return Format + 8; }
    size_t BitCount() const { return Format + 14; }
    size_t Compression() const { return Format + 16; }
    size_t ColoursUsed() const { return Format + 32; }
    size_t IndexEntry(int k) const { return Index + 8 + 16 * static_cast<size_t>(k); }
};

inline AviLayout Locate(const std::string &File)
{
    AviLayout Layout;
    Layout.StreamHeader = File.find("vids");
    Layout.Format = File.find("strf", Layout.StreamHeader) + 8;
    Layout.Movi = File.find("movi") - 8;
    Layout.Index = File.rfind("idx1");
    return Layout;
}

// What the reader must give for a picture: blue, green, red, bottom row first.
inline std::vector<uint8_t> BottomUpBgr(const Picture &Frame)
{
    std::vector<uint8_t> Out;
    for (int y = Frame.Height - 1; y >= 0; --y)
        for (int x = 0; x < Frame.Width; ++x)
        {
            const Colour &c = Frame.At(x, y);
            Out.insert(Out.end(), {c.B, c.G, c.R});
        }
    return Out;
}
} // namespace kaavifixture

#endif
