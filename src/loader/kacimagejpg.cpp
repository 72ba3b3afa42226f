// JPEG decoder through libjpeg: red, green, blue pixels whatever the file's colour
// space, first scan line as the last row. Our own error manager turns every libjpeg
// error, and every warning that means lost image data, into a failed load.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <iterator>
#include <new>

#include "common/kacfileread.h"
#include "loader/kacimageloader.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
#include <jerror.h>

namespace
{
struct KaJpegError
{
    // First, so that libjpeg's pointer to its manager is a pointer to this record.
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Text[JMSG_LENGTH_MAX];
};

// Warnings after which the decoded pixels are not the file's image.
const int DataLostWarnings[] = {JWRN_JPEG_EOF, JWRN_HIT_MARKER, JWRN_HUFF_BAD_CODE, JWRN_ARITH_BAD_CODE,
                                JWRN_MUST_RESYNC};

[[noreturn]] void ErrorExit(j_common_ptr Info)
{
    KaJpegError *error = reinterpret_cast<KaJpegError *>(Info->err);
    error->Manager.format_message(Info, error->Text);
    std::longjmp(error->Jump, 1);
}

// Replaces libjpeg's printing to the standard error stream.
void EmitMessage(j_common_ptr Info, int Level)
{
    if (Level >= 0)
        return;
    const int code = Info->err->msg_code;
    if (std::find(std::begin(DataLostWarnings), std::end(DataLostWarnings), code) != std::end(DataLostWarnings))
        ErrorExit(Info);
}

void OutputMessage(j_common_ptr)
{
}

// A size up to this many times the file's, or up to the floor, is believed and the
// buffer taken at once; a larger claim may be a lie, found out on the missing data.
const size_t BelievedRatio = 1024;
const size_t BelievedFloor = size_t(64) << 20;

// Lines land bottom-up in a buffer of the final size, scan line k in row height - 1 - k.
// False when libjpeg stops handing out lines.
bool ReadLinesBottomUp(jpeg_decompress_struct &Info, KaPixelBuffer &Pixels, size_t RowSize)
{
    const size_t height = Info.output_height;
    Pixels.resize(height * RowSize);
    JSAMPROW rows[16];
    while (Info.output_scanline < Info.output_height)
    {
        const JDIMENSION first = Info.output_scanline;
        const JDIMENSION wanted = std::min<JDIMENSION>(16, Info.output_height - first);
        for (JDIMENSION i = 0; i < wanted; ++i)
            rows[i] = Pixels.data() + (height - 1 - first - i) * RowSize;
        if (jpeg_read_scanlines(&Info, rows, wanted) == 0)
            return false;
    }
    return true;
}

// Lines land top-down in a buffer that grows as they arrive, so a file that claims a
// huge size fails on its missing data before that size is ever allocated. False when
// libjpeg stops handing out lines.
bool ReadLinesGrowing(jpeg_decompress_struct &Info, KaPixelBuffer &Pixels, size_t RowSize)
{
    JSAMPROW rows[16];
    while (Info.output_scanline < Info.output_height)
    {
        const JDIMENSION first = Info.output_scanline;
        const JDIMENSION wanted = std::min<JDIMENSION>(16, Info.output_height - first);
        Pixels.resize((size_t(first) + wanted) * RowSize);
        for (JDIMENSION i = 0; i < wanted; ++i)
            rows[i] = Pixels.data() + (size_t(first) + i) * RowSize;
        if (jpeg_read_scanlines(&Info, rows, wanted) == 0)
            return false;
    }
    return true;
}

void FlipRows(KaPixelBuffer &Pixels, size_t RowSize, size_t Height)
{
    if (Height < 2)
        return;
    for (size_t top = 0, bottom = Height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(Pixels.begin() + top * RowSize, Pixels.begin() + (top + 1) * RowSize,
                         Pixels.begin() + bottom * RowSize);
}

// The rows bottom row first, whichever way they were read.
bool ReadLines(jpeg_decompress_struct &Info, KaPixelBuffer &Pixels, size_t FileSize)
{
    const size_t rowSize = size_t(Info.output_width) * Info.output_components;
    const size_t size = rowSize * Info.output_height;
    if (size <= BelievedFloor || size / BelievedRatio <= FileSize)
        return ReadLinesBottomUp(Info, Pixels, rowSize);
    if (!ReadLinesGrowing(Info, Pixels, rowSize))
        return false;
    FlipRows(Pixels, rowSize, Info.output_height);
    return true;
}

// Runs the decompression; a libjpeg error comes back here through the jump, and only
// libjpeg's own frames lie in between, so nothing of ours is skipped.
bool Decompress(jpeg_decompress_struct &Info, KaJpegError &Error, const KaByteBuffer &Bytes,
                KaPixelBuffer &Pixels)
{
    if (setjmp(Error.Jump) != 0)
        return false;
    jpeg_create_decompress(&Info);
    // No bytes at all fail here with libjpeg's own "Empty input file".
    jpeg_mem_src(&Info, Bytes.data(), static_cast<unsigned long>(Bytes.size()));
    jpeg_read_header(&Info, TRUE);
    Info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&Info);
    if (!ReadLines(Info, Pixels, Bytes.size()))
    {
        std::snprintf(Error.Text, sizeof Error.Text, "no scan line decoded");
        return false;
    }
    jpeg_finish_decompress(&Info);
    return true;
}

} // namespace

bool KaCImage::DecodeJPG(KaCImage *Image, const KaByteBuffer &Bytes, std::string &ErrorText)
{
    // Zeroed, so that destroying it is safe whenever its creation fails.
    jpeg_decompress_struct info = {};
    KaJpegError error;
    info.err = jpeg_std_error(&error.Manager);
    error.Manager.error_exit = ErrorExit;
    error.Manager.emit_message = EmitMessage;
    error.Manager.output_message = OutputMessage;
    error.Text[0] = '\0';
    bool decoded = false;
    try
    {
        decoded = Decompress(info, error, Bytes, Image->Pixels);
        ErrorText = error.Text;
    }
    catch (const std::bad_alloc &)
    {
        ErrorText = "out of memory";
    }
    if (decoded)
    {
        Image->Width = static_cast<int>(info.output_width);
        Image->Height = static_cast<int>(info.output_height);
    }
    jpeg_destroy_decompress(&info);
    return decoded;
}

void KaCImage::LoadJPG(KaCImage *Image)
{
    const std::string &name = Image->FileName;
    KaByteBuffer bytes;
    // A file that opens but cannot be read (a folder) goes to the decoder empty.
    if (ReadFileBytes(name, bytes) == FILE_NOT_OPENED)
        return Image->Fail("KaCImage::LoadJPG ==>Unable to load JPG File! " + name);
    std::string error;
    const bool decoded = DecodeJPG(Image, bytes, error);
    if (!decoded)
        Image->Fail("KaCImage::LoadJPG ==>Error in JPG File (" + error + ") : " + name);
}
