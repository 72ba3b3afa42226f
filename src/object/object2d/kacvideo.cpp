/*
 * Plays the first video stream of an AVI file into a 512 x 512 OpenGL texture. LoadFile finds the
 * file and hands it to OpenStream, which takes the frame size, length and frame duration and
 * builds the stretch tables and a black pixel buffer; CreateTexture then uploads that buffer.
 * GrabFrame decodes one frame, StretchFrame copies it through the tables into the buffer, and the
 * buffer replaces the texture's picture. Update moves a clock of the video's own, from which the
 * frame that GrabCurrentFrame shows is worked out.
 */
#include "object/object2d/kacvideo.h"

#include <GL/gl.h>

#include <cstring>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacshareddata.h"
#include "manager/managerobject/kacmanagerobjectpath.h"

using namespace Kalvadan;

namespace
{
// Milliseconds added by each Update call, however much time has really passed.
const int FrameStep = 20;
}

KaCVideo::KaCVideo()
KA_GUARD_BEGIN
    SetName("KaCVideo");
    SetType(KAOBJECT_2D_VIDEO);
    SetId(-1);
KA_GUARD_END("KaCVideo::KaCVideo(void)")

KaCVideo::KaCVideo(std::string FileName)
KA_GUARD_BEGIN
    SetName("KaCVideo");
    SetType(KAOBJECT_2D_VIDEO);
    SetId(-1);
    LoadFile(FileName);
KA_GUARD_END("KaCVideo::KaCVideo(std::string FileName)")

KaCVideo::~KaCVideo()
{
}

void KaCVideo::Draw()
{
}

bool KaCVideo::SaveFile(std::string FileName)
{
    return true;
}

bool KaCVideo::LoadFile(std::string FileName)
{
    KA_GUARD_BEGIN
    if (FileName.find('.') == std::string::npos)
        FileName += ".avi";
    OpenStream(KaCManagerObjectPath::FindObjectFile(KAOBJECT_2D_VIDEO, FileName));
    CreateTexture();
    return true;
    KA_GUARD_END("bool KaCVideo::LoadFile(std::string FileName)")
}

// A file that fails leaves the video as it was.
void KaCVideo::OpenStream(const std::string &Path)
{
    KaCAviReader Opened;
    if (!Opened.Open(Path))
    {
        SharedData->Log << "KaCVideo::LoadFile ERROR " << Path << " : " << Opened.GetError() << std::endl;
        throw KaCExpFileReadError(Opened.GetError());
    }
    // The new stream is assigned only after Open has succeeded, so a file that fails leaves the
    // old stream, sizes and tables in place.
    Stream = std::move(Opened);
    Length = Stream.GetLength();
    SourceWidth = Stream.GetWidth();
    SourceHeight = Stream.GetHeight();
    // The average duration of a frame: the stream's time at sample Length divided by Length. For
    // example, 1000 ms at sample 25 gives 40.
    MsPerFrame = Stream.SampleToTime(Length) / Length;
    BuildStretchMaps();
    BitmapPixels.assign(static_cast<size_t>(TextureSize) * TextureSize * 3, 0);
}

// Nearest source pixel for each texel: the whole frame covers the whole texture.
void KaCVideo::BuildStretchMaps()
{
    ColumnOffsets.resize(TextureSize);
    RowOffsets.resize(TextureSize);
    const size_t SourceRow = static_cast<size_t>(SourceWidth) * 3;
    for (int i = 0; i < TextureSize; ++i)
    {
        // Multiplying before dividing keeps the fraction. For example, with a source 640 pixels
        // wide, texel 256 maps to pixel 256 * 640 / 512 = 320, which is byte 960.
        ColumnOffsets[i] = static_cast<size_t>(i) * SourceWidth / TextureSize * 3;
        RowOffsets[i] = static_cast<size_t>(i) * SourceHeight / TextureSize * SourceRow;
    }
}

void KaCVideo::CreateTexture()
{
    // A texture name is made only once, so a later LoadFile reuses the same texture.
    if (TextureName == 0)
        glGenTextures(1, &TextureName);
    glBindTexture(GL_TEXTURE_2D, TextureName);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, TextureSize, TextureSize, 0, GL_BGR, GL_UNSIGNED_BYTE,
                 BitmapPixels.data());
}

bool KaCVideo::GrabFrame(int Frame)
{
    KA_GUARD_BEGIN
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, TextureName);
    glEnable(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    if (Stream.DecodeFrame(Frame))
    {
        StretchFrame();
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, TextureSize, TextureSize, GL_BGR, GL_UNSIGNED_BYTE,
                        BitmapPixels.data());
    }
    // For example, with a length of 100, frames 0 to 98 give true and frame 99 gives false.
    return Frame < Length - 1;
    KA_GUARD_END("bool KaCVideo::GrabFrame(int Frame)")
}

bool KaCVideo::GrabCurrentFrame()
{
    KA_GUARD_BEGIN
    return GrabFrame(CurrentFrame);
    KA_GUARD_END("bool KaCVideo::GrabCurrentFrame(void)")
}

void KaCVideo::StretchFrame()
{
    const uint8_t *Source = Stream.GetPixels().data();
    uint8_t *Out = BitmapPixels.data();
    for (int y = 0; y < TextureSize; ++y)
    {
        const uint8_t *Row = Source + RowOffsets[y];
        for (int x = 0; x < TextureSize; ++x, Out += 3)
            std::memcpy(Out, Row + ColumnOffsets[x], 3);
    }
}

void KaCVideo::Update()
{
    KA_GUARD_BEGIN
    ElapsedTime += FrameStep;
    // For example, at 40 ms per frame an elapsed time of 100 gives frame 2.
    CurrentFrame = ElapsedTime / GetMsPerFrame();
    if (CurrentFrame >= Length)
    {
        CurrentFrame = 0;
        // Both are reset so that counting starts again from frame 0 on the next Update.
        ElapsedTime = 0;
    }
    KA_GUARD_END("void KaCVideo::Update(void)")
}
