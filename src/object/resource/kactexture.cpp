/*
 * Turns image files into OpenGL textures: a 2D texture from the first data path whose image loads,
 * a cube map from six suffixed face files, or a generated 32 x 32 normalisation cube map; it also
 * captures the front buffer for saving. Uploads pick a rule by image type, rescale sides to powers
 * of two and build mipmaps with GLU, while DDS records hand their precompressed levels straight to
 * the driver. Kind, set by each loader, chooses what SetActive binds, and the compression flag,
 * set by some rules, makes LoadFile read the driver's compressed level back. The GL calls need a
 * current context.
 */
#include "object/resource/kactexture.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <cstdint>
#include <new>
#include <vector>

#include "common/kaccallstack.h"
#include "common/kaccommon.h"
#include "common/kacshareddata.h"
#include "loader/kacimageloader.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerobjectpath.h"
#include "math/kacvec3d.h"
#include "platform/kacglproc.h"

using namespace Kalvadan;

namespace
{
// Image rows are packed one after another: without an unpack alignment of 1, a row whose
// byte count is no multiple of 4 (an odd width of 3-byte pixels) would be read skewed.
// The previous pixel-store state comes back when the scope ends.
class KaCPackedRows
{
public:
    KaCPackedRows()
    {
        // Saves the caller's whole pixel-store state, so the pop in the destructor restores both
        // alignments and any other store setting.
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Pack alignment serves the glReadPixels in SaveFile.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
    }
    ~KaCPackedRows() { glPopClientAttrib(); }
    KaCPackedRows(const KaCPackedRows &) = delete;
    KaCPackedRows &operator=(const KaCPackedRows &) = delete;
};

// How an image type is uploaded with gluBuild2DMipmaps. A format of 0 is chosen by the
// image's component count (4: RGBA, else RGB).
struct KaCUploadRule
{
    int Type;
    // Passed to gluBuild2DMipmaps as is; 3 asks for three uncompressed components.
    GLint InternalFormat;
    GLenum DataFormat;
    // True takes ScaledWidth and ScaledHeight from the record instead of Width and Height.
    bool ScaledSize;
    // After the upload: -1 unchanged, 1 set.
    int CompressionAfter;
};

// An image type with no rule here, other than DDS, uploads nothing and leaves the texture without
// images. BMP and TGA, with CompressionAfter 1, make LoadFile ask whether the driver compressed
// level 0.
const KaCUploadRule TextureRules[] = {
    {IMAGE_BMP, 3, GL_RGB, false, 1},
    {IMAGE_JPG, 3, GL_RGB, false, -1},
    {IMAGE_PCX, GL_COMPRESSED_RGBA_ARB, GL_RGBA, true, -1},
    {IMAGE_PPM, GL_COMPRESSED_RGB_ARB, GL_RGB, false, -1},
    {IMAGE_TGA, 0, 0, false, 1},
};

// The cube-map faces take BMP as RGBA and leave JPEG out.
const KaCUploadRule CubeFaceRules[] = {
    {IMAGE_BMP, GL_RGBA, GL_RGB, false, 1},
    {IMAGE_PCX, GL_COMPRESSED_RGBA_ARB, GL_RGBA, true, -1},
    {IMAGE_PPM, GL_COMPRESSED_RGB_ARB, GL_RGB, false, -1},
    {IMAGE_TGA, 0, 0, false, 1},
};

// Linear search returning the first match, or null when Type has no rule; Count is deduced, so
// both tables share it.
template <size_t Count>
const KaCUploadRule *FindRule(const KaCUploadRule (&Rules)[Count], int Type)
{
    for (const KaCUploadRule &Rule : Rules)
        if (Rule.Type == Type)
            return &Rule;
    return nullptr;
}

struct KaCCubeFace
{
    const char *Suffix;
    GLenum Target;
};

// The order +X, -X, +Y, -Y, +Z, -Z is shared by index with NormalizeFaces and with the face loop
// in LoadNormalizeCubeMap.
const KaCCubeFace CubeFaces[] = {
    {"_px", GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB}, {"_nx", GL_TEXTURE_CUBE_MAP_NEGATIVE_X_ARB},
    {"_py", GL_TEXTURE_CUBE_MAP_POSITIVE_Y_ARB}, {"_ny", GL_TEXTURE_CUBE_MAP_NEGATIVE_Y_ARB},
    {"_pz", GL_TEXTURE_CUBE_MAP_POSITIVE_Z_ARB}, {"_nz", GL_TEXTURE_CUBE_MAP_NEGATIVE_Z_ARB},
};

// The direction of a normalisation cube-map texel, per face in the order of CubeFaces:
// each component is the half size (16), a (the column's offset) or b (the row's), signed.
enum KaCDirectionSource
{
    // The values 0, 1, 2 index the Values array in FillNormalizeFace, so this order must match it:
    // half size, column offset, row offset.
    HALF,
    COLUMN,
    ROW
};

struct KaCNormalizeFace
{
    KaCDirectionSource Source[3];
    float Sign[3];
};

// Face 0 (+X) at row 0, column 0: Values are {16, -15.5, -15.5}, Source picks 16, -15.5, -15.5,
// and Sign turns that into the direction (16, 15.5, 15.5).
const KaCNormalizeFace NormalizeFaces[] = {
    {{HALF, ROW, COLUMN}, {1.0f, -1.0f, -1.0f}},  {{HALF, ROW, COLUMN}, {-1.0f, -1.0f, 1.0f}},
    {{COLUMN, HALF, ROW}, {1.0f, 1.0f, 1.0f}},    {{COLUMN, HALF, ROW}, {1.0f, -1.0f, -1.0f}},
    {{COLUMN, ROW, HALF}, {1.0f, -1.0f, 1.0f}},   {{COLUMN, ROW, HALF}, {-1.0f, -1.0f, -1.0f}},
};

// 32 texels a side; the 0.5 offset aims at a texel's centre and 16 is half the side.
const int NormalizeSize = 32;
const float NormalizeOffset = 0.5f;
const float NormalizeHalfSize = 16.0f;
// One RGB face: 32 x 32 x 3 = 3072 bytes, one buffer reused for all six faces.
const size_t NormalizeBytes = NormalizeSize * NormalizeSize * 3;

// Acts on the cube map bound at the time, so callers bind first. The min filter uses no mipmaps,
// so only level 0 of each face is sampled; clamping all three coordinates stops lookups near a
// seam from wrapping to the far edge.
void SetCubeMapParameters(void)
{
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
}

// Empty when there is no path manager; then Paths.at(0) in LoadFile throws std::out_of_range and
// LoadCubeMap returns false.
std::vector<std::string> TexturePaths(void)
{
    KaCManagerObjectPath *Paths = GET_MANAGER_OBJECTPATH;
    if (Paths == nullptr)
        return std::vector<std::string>();
    return Paths->GetObjectPathList(KAOBJECT_RESSOURCE_TEXTURE);
}

// Truncates: 1.0 gives 255, 0.5 gives 127.
uint8_t ColorByte(float Value)
{
    return static_cast<uint8_t>(Value * 255.0f);
}

// The power of two gluBuild2DMipmaps rescales a side to: the nearest one, a side of
// 3 x 2^k going up (3 gives 4, 5 gives 4, 6 gives 8). The engine scales the image itself
// first, since GLU's own rescale inside gluBuild2DMipmaps loses the last row whenever
// only the width changes.
int NearestPower(int Value)
{
    // Each shift halves Rest and doubles Power; meeting 3 means the top two bits are set, so it
    // rounds up. Value 12: Rest 12, 6, then 3 with Power 4, giving 16. Value 1 or less gives 1.
    int Power = 1;
    for (unsigned int Rest = static_cast<unsigned int>(Value); Rest > 1; Rest >>= 1)
    {
        if (Rest == 3)
            return Power * 4;
        Power *= 2;
    }
    return Power;
}
}

KaCTexture::KaCTexture()
{
    SetName("KaCTexture");
    SetType(KAOBJECT_RESSOURCE_TEXTURE);
    SetId(-1);
}

// LoadFile's result is not kept: a failed load leaves a texture with no image record.
KaCTexture::KaCTexture(std::string FileName) : KaCTexture()
{
    LoadFile(FileName);
}

KaCTexture::~KaCTexture()
{
}

void KaCTexture::SetName(std::string Name)
{
    KA_GUARD_BEGIN
    CutAtFirstDot(Name);
    KaCResource::SetName(Name);
    KA_GUARD_END("void KaCTexture::SetName(std::string Name)")
}

// Level lasts only until SetImageParameters, which puts the driver's maximum in its place whenever
// anisotropy is on.
void KaCTexture::SetAnisotropy(bool On, int Level)
{
    Anisotropy = On;
    AnisotropyLevel = Level;
}

// Read by SetImageParameters, so it counts only when set before LoadFile.
void KaCTexture::SetMipmapGeneration(bool On)
{
    MipmapGeneration = On;
}

// The upload also writes it: BMP and TGA set it, DDS clears it, and LoadFile reads it afterwards
// to decide on the readback.
void KaCTexture::SetCompression(bool On)
{
    Compression = On;
}

// Stores whatever KaGetProcAddress returns, cast to the member's pointer type; the uses check
// CompressedTexImage2D and GetCompressedTexImage for null before calling.
template <class Function>
static void FetchEntryPoint(Function &Target, const char *Name)
{
    Target = reinterpret_cast<Function>(KaGetProcAddress(Name));
}

// Run again by every LoadFile and LoadCubeMap, so the pointers come from the context current at
// load time.
void KaCTexture::FetchCompressionEntryPoints(void)
{
    FetchEntryPoint(CompressedTexImage3D, "glCompressedTexImage3DARB");
    FetchEntryPoint(CompressedTexImage2D, "glCompressedTexImage2DARB");
    FetchEntryPoint(CompressedTexImage1D, "glCompressedTexImage1DARB");
    FetchEntryPoint(CompressedTexSubImage3D, "glCompressedTexSubImage3DARB");
    FetchEntryPoint(CompressedTexSubImage2D, "glCompressedTexSubImage2DARB");
    FetchEntryPoint(CompressedTexSubImage1D, "glCompressedTexSubImage1DARB");
    FetchEntryPoint(GetCompressedTexImage, "glGetCompressedTexImageARB");
}

// Releases the previous record; each path or face tried replaces it.
void KaCTexture::TakeImage(KaCImage *Record)
{
    Image.reset(Record);
}

bool KaCTexture::LoadFile(std::string FileName)
{
    KA_GUARD_BEGIN
    Kind = 0;
    FetchCompressionEntryPoints();
    const std::vector<std::string> Paths = TexturePaths();
    const std::string &FirstPath = Paths.at(0);
    SharedData->Log << "PATH GIVE 1:" << FirstPath << std::endl;
    // Each data pack's path, with the extension the image loader found, names the file in
    // the failure line.
    std::string Tried;
    // Paths are tried in order, and the first whose image loads ends the search.
    for (const std::string &Path : Paths)
    {
        TakeImage(KaCImage::Load(Path + FileName));
        if (Image->Status == -1)
        {
            Tried += (Tried.empty() ? "" : " or ") + Image->FileName;
            continue;
        }
        SetName(FileName);
        glGenTextures(1, &TextureName);
        glBindTexture(GL_TEXTURE_2D, TextureName);
        {
            KaCPackedRows Packed;
            UploadImage();
            SetImageParameters();
            if (Compression)
                CompressedReadBack();
        }
        // Swapping with an empty buffer drops the pixels the driver now holds; the record keeps
        // its sizes and type.
        KaPixelBuffer().swap(Image->Pixels);
        return true;
    }
    // Every path failed: the message names each file tried, joined by "or", goes to the console
    // and the log, and the record is dropped.
    const std::string Failure = "KaCTexture Exception::unable to load file " + Tried;
    SharedData->FluxConsol << Failure;
    SharedData->FluxConsol.Endl();
    SharedData->Log << Failure << std::endl;
    Image.reset();
    return false;
    KA_GUARD_END("bool KaCTexture::LoadFile(std::string FileName)")
}

// Uploads the current image to Target by Rule; a record whose pixels are fewer than its
// size needs uploads nothing.
static void UploadByRule(const KaCImage &Picture, const KaCUploadRule &Rule, GLenum Target, bool &Compression)
{
    // When the rule's formats are 0, four components choose RGBA and any other count RGB.
    const bool Alpha = Picture.Components == 4;
    const GLint InternalFormat =
        Rule.InternalFormat != 0 ? Rule.InternalFormat : (Alpha ? GL_COMPRESSED_RGBA_ARB : GL_COMPRESSED_RGB_ARB);
    const GLenum DataFormat = Rule.DataFormat != 0 ? Rule.DataFormat : (Alpha ? GL_RGBA : GL_RGB);
    const int Width = Rule.ScaledSize ? Picture.ScaledWidth : Picture.Width;
    const int Height = Rule.ScaledSize ? Picture.ScaledHeight : Picture.Height;
    // Bytes per pixel follow the data format, not the internal one: the cube BMP rule sends GL_RGB
    // into GL_RGBA, so 3.
    const uint64_t PixelBytes = DataFormat == GL_RGBA ? 4 : 3;
    // The 64-bit product cannot overflow for int sides. A 3 x 2 RGB image needs 18 bytes; fewer,
    // or a side of 0, and nothing is uploaded or flagged.
    if (Width <= 0 || Height <= 0 ||
        static_cast<uint64_t>(Width) * static_cast<uint64_t>(Height) * PixelBytes > Picture.Pixels.size())
        return;
    // A 3 x 2 image becomes 4 x 2: only the width changes, the case GLU's own rescale gets wrong.
    const int PowerWidth = NearestPower(Width);
    const int PowerHeight = NearestPower(Height);
    const void *Data = Picture.Pixels.data();
    std::vector<uint8_t> Scaled;
    if (PowerWidth != Width || PowerHeight != Height)
    {
        Scaled.resize(static_cast<size_t>(PowerWidth) * static_cast<size_t>(PowerHeight) * PixelBytes);
        gluScaleImage(DataFormat, Width, Height, GL_UNSIGNED_BYTE, Picture.Pixels.data(), PowerWidth, PowerHeight,
                      GL_UNSIGNED_BYTE, Scaled.data());
        Data = Scaled.data();
    }
    gluBuild2DMipmaps(Target, InternalFormat, PowerWidth, PowerHeight, DataFormat, GL_UNSIGNED_BYTE, Data);
    // Reached only after an upload, so a skipped image leaves the flag as it was.
    if (Rule.CompressionAfter == 1)
        Compression = true;
}

void KaCTexture::UploadImage(void)
{
    // DDS records carry precompressed levels; clearing Compression keeps LoadFile from reading
    // them back.
    if (Image->Type == IMAGE_DDS)
    {
        UploadCompressedLevels(GL_TEXTURE_2D);
        Compression = false;
        return;
    }
    const KaCUploadRule *Rule = FindRule(TextureRules, Image->Type);
    if (Rule != nullptr)
        UploadByRule(*Image, *Rule, GL_TEXTURE_2D, Compression);
}

void KaCTexture::UploadCubeFace(unsigned int Target)
{
    if (Image->Type == IMAGE_DDS)
    {
        UploadCompressedLevels(Target);
        Compression = false;
        return;
    }
    // JPEG has no cube rule, so a JPEG face uploads nothing.
    const KaCUploadRule *Rule = FindRule(CubeFaceRules, Image->Type);
    if (Rule != nullptr)
        UploadByRule(*Image, *Rule, Target, Compression);
}

// Each level's blocks follow the previous level's. A level the data does not hold in
// full is not handed to the driver, nor any after it.
void KaCTexture::UploadCompressedLevels(unsigned int Target)
{
    // Bytes per 4 x 4 block: 8 for the DXT1 RGBA format, 16 for any other.
    const uint64_t BlockSize = Image->CompressedFormat == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT ? 8 : 16;
    uint64_t Offset = 0;
    for (int Level = 0; Level < Image->MipMapCount; ++Level)
    {
        // Both sides halved to 0 ends the chain even if MipMapCount says more.
        if (Image->Width == 0 && Image->Height == 0)
            break;
        // A side that reaches 0 first is held at 1: a 4 x 1 base goes 4 x 1, 2 x 1, 1 x 1.
        if (Image->Width == 0)
            Image->Width = 1;
        if (Image->Height == 0)
            Image->Height = 1;
        if (Image->Width < 0 || Image->Height < 0)
            break;
        // Block rows times block columns times block size: an 8 x 2 level is 1 x 2 blocks, 32
        // bytes at 16 a block; its next levels 4 x 1, 2 x 1 and 1 x 1 take 16 each, 80 in all.
        const uint64_t Size = ((static_cast<uint64_t>(Image->Height) + 3) / 4) *
                              ((static_cast<uint64_t>(Image->Width) + 3) / 4) * BlockSize;
        // Stops before reading past the pixel data or calling a missing entry point; the levels
        // already given stay.
        if (Offset + Size > Image->Pixels.size() || CompressedTexImage2D == nullptr)
            break;
        CompressedTexImage2D(Target, Level, Image->CompressedFormat, Image->Width, Image->Height, 0,
                             static_cast<int>(Size), Image->Pixels.data() + Offset);
        Offset += Size;
        // The record's own Width and Height are halved in place, so after the loop they no longer
        // hold level 0's size.
        Image->Width >>= 1;
        Image->Height >>= 1;
    }
}

void KaCTexture::SetImageParameters(void)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (MipmapGeneration)
    {
        glHint(GL_GENERATE_MIPMAP_HINT_SGIS, GL_NICEST);
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP_SGIS, 1);
    }
    // Trilinear filtering uses the levels gluBuild2DMipmaps or the DDS chain supplied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    if (Anisotropy)
    {
        glGetIntegerv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &AnisotropyLevel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, AnisotropyLevel);
    }
}

// The driver compressed level 0 itself: its own blocks are read back and handed over again.
void KaCTexture::CompressedReadBack(void)
{
    // A driver that kept level 0 uncompressed ends the readback here.
    GLint Compressed = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_ARB, &Compressed);
    if (Compressed != GL_TRUE)
        return;
    GLint Format = 0, Size = 0, Width = 0, Height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &Format);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE_ARB, &Size);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &Width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &Height);
    if (Size <= 0 || GetCompressedTexImage == nullptr || CompressedTexImage2D == nullptr)
        return;
    std::vector<uint8_t> Blocks(static_cast<size_t>(Size));
    GetCompressedTexImage(GL_TEXTURE_2D, 0, Blocks.data());
    // Only level 0 is given again, with the format, size and sides the driver reported.
    CompressedTexImage2D(GL_TEXTURE_2D, 0, static_cast<unsigned int>(Format), Width, Height, 0, Size, Blocks.data());
}

bool KaCTexture::LoadCubeMap(std::string FileName)
{
    KA_GUARD_BEGIN
    Kind = 1;
    SharedData->Log << "LOAD CUBE MAP:" << FileName << std::endl;
    const std::vector<std::string> Paths = TexturePaths();
    // Only the first path is used, unlike LoadFile's search through all of them.
    if (Paths.empty())
        return false;
    const std::string Base = Paths[0] + FileName;
    FetchCompressionEntryPoints();
    glGenTextures(1, &TextureName);
    glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, TextureName);
    SetName(FileName);
    KaCPackedRows Packed;
    // For a base name sky the faces are sky_px, sky_nx, sky_py, sky_ny, sky_pz and sky_nz, each
    // with the extension the loader finds.
    for (const KaCCubeFace &Face : CubeFaces)
    {
        const std::string FaceFile = Base + Face.Suffix;
        SharedData->Log << "LOAD CUBE MAP:" << FaceFile << std::endl;
        TakeImage(KaCImage::Load(FaceFile));
        // A face that fails to load is skipped and left undefined; the map is still marked loaded
        // and true is returned.
        if (Image->Status == -1)
            continue;
        UploadCubeFace(Face.Target);
    }
    SetCubeMapParameters();
    CubeMapLoaded = true;
    return true;
    KA_GUARD_END("bool KaCTexture::LoadCubeMap(std::string FileName)")
}

// Texels hold the direction from the cube's centre through them, packed to 0..255.
void KaCTexture::FillNormalizeFace(int Face, unsigned char *Texels) const
{
    // Texels must hold NormalizeBytes; rows outer and columns inner give the row-major order
    // glTexImage2D reads.
    const KaCNormalizeFace &Rule = NormalizeFaces[Face];
    for (int Row = 0; Row < NormalizeSize; ++Row)
        for (int Column = 0; Column < NormalizeSize; ++Column)
        {
            // Column 0 gives 0 + 0.5 - 16 = -15.5 and column 31 gives 15.5, symmetric about the
            // face centre.
            const float Values[3] = {NormalizeHalfSize, Column + NormalizeOffset - NormalizeHalfSize,
                                     Row + NormalizeOffset - NormalizeHalfSize};
            KaCVec3D Direction(Rule.Sign[0] * Values[Rule.Source[0]], Rule.Sign[1] * Values[Rule.Source[1]],
                               Rule.Sign[2] * Values[Rule.Source[2]]);
            Direction.Normalize();
            Direction.PackToColor();
            *Texels++ = ColorByte(Direction.GetX());
            *Texels++ = ColorByte(Direction.GetY());
            *Texels++ = ColorByte(Direction.GetZ());
        }
}

bool KaCTexture::LoadNormalizeCubeMap(void)
{
    KA_GUARD_BEGIN
    Kind = 2;
    // The Kind 2 set above makes SetActive bind nothing for this map.
    glGenTextures(1, &TextureName);
    glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, TextureName);
    // nothrow new yields null instead of throwing, so a failed allocation becomes a logged false.
    std::unique_ptr<unsigned char[]> Texels(new (std::nothrow) unsigned char[NormalizeBytes]);
    if (!Texels)
    {
        SharedData->Log << "Unable to allocate memory for texture data for cube map" << std::endl;
        return false;
    }
    KaCPackedRows Packed;
    // Face indexes CubeFaces and NormalizeFaces alike, so both tables must keep one order.
    for (int Face = 0; Face < 6; ++Face)
    {
        FillNormalizeFace(Face, Texels.get());
        // glTexImage2D copies the texels at the call, so the buffer can be refilled for the next
        // face; RGB data stored as GL_RGBA8 gets full alpha.
        glTexImage2D(CubeFaces[Face].Target, 0, GL_RGBA8, NormalizeSize, NormalizeSize, 0, GL_RGB, GL_UNSIGNED_BYTE,
                     Texels.get());
    }
    SetCubeMapParameters();
    return true;
    KA_GUARD_END("bool KaCTexture::LoadNormalizeCubeMap(void)")
}

void KaCTexture::SetActive(void)
{
    // Kind 1 binds the cube map and logs every bind, Kind 2 binds nothing, and any other kind
    // binds as 2D.
    KA_GUARD_BEGIN
    if (Kind == 1)
    {
        glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, TextureName);
        SharedData->Log << "KaCTexture Enable cube map:" << GetName() << TextureName << std::endl;
    }
    else if (Kind != 2)
        glBindTexture(GL_TEXTURE_2D, TextureName);
    KA_GUARD_END("void KaCTexture::SetActive(void)")
}

// The image writers write nothing; the capture keeps the read buffer and pixel-store
// state of the caller.
bool KaCTexture::SaveFile(std::string FileName, int width, int height)
{
    KA_GUARD_BEGIN
    std::unique_ptr<KaCImage> Capture(new KaCImage());
    // A side of 0 or less leaves the capture empty, yet the save still runs and true is returned.
    if (width > 0 && height > 0)
    {
        // Three bytes a pixel: 1280 x 720 needs 2,764,800 bytes.
        Capture->Pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
        glPushAttrib(GL_PIXEL_MODE_BIT);
        // glReadPixels starts at the bottom-left corner of the front buffer.
        glReadBuffer(GL_FRONT);
        {
            KaCPackedRows Packed;
            glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, Capture->Pixels.data());
        }
        glPopAttrib();
    }
    // Tagged TGA whatever extension FileName has.
    Capture->Type = IMAGE_TGA;
    Capture->FileName = FileName;
    KaCImage::Save(Capture.get());
    return true;
    KA_GUARD_END("bool KaCTexture::SaveFile(std::string FileName, int width, int height)")
}
