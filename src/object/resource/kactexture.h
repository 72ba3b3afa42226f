// One OpenGL texture object: a 2D texture read from an image file of the texture search
// paths, a cube map read from six face images, or the computed normalisation cube map.
// Created, named and bound only by the texture manager; never reloaded.
#ifndef KACTEXTURE_H
#define KACTEXTURE_H

#include <memory>
#include <string>

#include "object/resource/kacresource.h"

class KaCImage;

class KaCTexture : public KaCResource
{
public:
    KaCTexture();
    explicit KaCTexture(std::string FileName);
    // The OpenGL texture object stays: the context may already be gone.
    ~KaCTexture() override;

    // The name cut at its first ".": stone.tga names the texture stone.
    void SetName(std::string Name);
    void SetAnisotropy(bool On, int Level);
    void SetMipmapGeneration(bool On);
    void SetCompression(bool On);

    // False, with a console and a log line, when no search path yields an image; leaves
    // by std::out_of_range when no texture search path is registered.
    bool LoadFile(std::string FileName) override;
    // Faces FileName + "_px", "_nx", "_py", "_ny", "_pz", "_nz" of the first search
    // path; a face that cannot be read stays empty.
    bool LoadCubeMap(std::string FileName);
    bool LoadNormalizeCubeMap(void);
    // Binds by kind; the texture unit and the enabling of texturing are the caller's.
    void SetActive(void);
    using KaCResource::SaveFile;
    // Captures the front buffer into an image record and hands it to the image writers.
    bool SaveFile(std::string FileName, int width, int height);

    unsigned int GetTextureName() const { return TextureName; }
    int GetKind() const { return Kind; }
    int GetAnisotropyLevel() const { return AnisotropyLevel; }
    bool GetCompression() const { return Compression; }
    bool GetCubeMapLoaded() const { return CubeMapLoaded; }
    // The record of the last file read; null when none stays.
    const KaCImage *GetImage() const { return Image.get(); }

private:
    typedef void (*KaCompressedTexImage3D)(unsigned int, int, unsigned int, int, int, int, int, int, const void *);
    typedef void (*KaCompressedTexImage2D)(unsigned int, int, unsigned int, int, int, int, int, const void *);
    typedef void (*KaCompressedTexImage1D)(unsigned int, int, unsigned int, int, int, int, const void *);
    typedef void (*KaCompressedTexSubImage3D)(unsigned int, int, int, int, int, int, int, int, unsigned int, int,
                                              const void *);
    typedef void (*KaCompressedTexSubImage2D)(unsigned int, int, int, int, int, int, unsigned int, int,
                                              const void *);
    typedef void (*KaCompressedTexSubImage1D)(unsigned int, int, int, int, unsigned int, int, const void *);
    typedef void (*KaGetCompressedTexImage)(unsigned int, int, void *);

    void FetchCompressionEntryPoints(void);
    void TakeImage(KaCImage *Record);
    void UploadImage(void);
    void UploadCubeFace(unsigned int Target);
    void UploadCompressedLevels(unsigned int Target);
    void SetImageParameters(void);
    void CompressedReadBack(void);
    void FillNormalizeFace(int Face, unsigned char *Texels) const;

    KaCompressedTexImage3D CompressedTexImage3D = nullptr;
    KaCompressedTexImage2D CompressedTexImage2D = nullptr;
    KaCompressedTexImage1D CompressedTexImage1D = nullptr;
    KaCompressedTexSubImage3D CompressedTexSubImage3D = nullptr;
    KaCompressedTexSubImage2D CompressedTexSubImage2D = nullptr;
    KaCompressedTexSubImage1D CompressedTexSubImage1D = nullptr;
    KaGetCompressedTexImage GetCompressedTexImage = nullptr;
    int AnisotropyLevel = -1;
    bool Anisotropy = true;
    bool MipmapGeneration = true;
    bool Compression = true;
    std::unique_ptr<KaCImage> Image;
    bool CubeMapLoaded = false;
    // 0 2D texture, 1 cube map, 2 normalisation cube map.
    int Kind = 0;
    unsigned int TextureName = 0;
};

#endif
