// A video texture: the first video stream of an AVI file behind a 512 x 512 OpenGL
// texture. GrabFrame decodes one frame, stretches it over the texture's 512 x 512 BGR
// picture (bottom row first) and replaces the texture with it; the video keeps its own
// clock, advanced 20 ms by each Update, for the materials that show it.
#ifndef KACVIDEO_H
#define KACVIDEO_H

#include <cstdint>
#include <string>
#include <vector>

#include "loader/kacavireader.h"
#include "object/object2d/kacobject2d.h"

class KaCVideo : public KaCObject2D
{
public:
    static constexpr int TextureSize = 512;

    // Name "KaCVideo", kind KAOBJECT_2D_VIDEO, no stream.
    KaCVideo();
    // The same, then LoadFile(FileName); throws what LoadFile throws.
    explicit KaCVideo(std::string FileName);
    // The OpenGL texture stays.
    ~KaCVideo() override;

    void Draw() override;
    // ".avi" is appended to a name without a "."; the file is looked up in the video
    // search paths (KaCExpFileNotFound) and must hold a video stream this engine
    // decodes (KaCExpFileReadError with the reader's text).
    bool LoadFile(std::string FileName) override;
    bool SaveFile(std::string FileName) override;

    // Shows that frame in the texture, which is left bound with 2D texturing on. An
    // index outside the stream, or a frame that cannot be decoded, keeps the previous
    // picture. False from the last frame (length - 1) on.
    bool GrabFrame(int Frame);
    bool GrabCurrentFrame();
    // The video's own clock: 20 ms more; back to frame 0 past the last frame.
    void Update();
    // Never 0: a video whose frames last under a millisecond counts 1.
    int GetMsPerFrame() const { return MsPerFrame > 0 ? MsPerFrame : 1; }

    int GetLength() const { return Length; }
    int GetCurrentFrame() const { return CurrentFrame; }
    int GetElapsedTime() const { return ElapsedTime; }
    unsigned int GetTextureName() const { return TextureName; }
    int GetSourceWidth() const { return SourceWidth; }
    int GetSourceHeight() const { return SourceHeight; }

private:
    void OpenStream(const std::string &Path);
    void BuildStretchMaps();
    void CreateTexture();
    void StretchFrame();

    int ElapsedTime = 0;
    // Stands for the stream and its frame decoder.
    KaCAviReader Stream;
    int SourceWidth = 0;
    int SourceHeight = 0;
    // Byte offset, within a decoded frame, of the source pixel that each column and row
    // of the stretched picture shows.
    std::vector<size_t> ColumnOffsets;
    std::vector<size_t> RowOffsets;
    // TextureSize x TextureSize x 3 bytes, blue, green, red, bottom row first.
    std::vector<uint8_t> BitmapPixels;
    int CurrentFrame = 0;
    int Length = 0;
    int MsPerFrame = 0;
    unsigned int TextureName = 0;
};

#endif
