// The texture manager (slot MANAGER_TEXTURE): owns every texture of the run, probes the
// driver's texturing extensions at start-up, keeps the error texture
// "errortexturenotfound" and binds textures by name (loading on first use) or by id. It
// answers no message and has no step of its own in the render pass.
#ifndef KACMANAGERTEXTURE_H
#define KACMANAGERTEXTURE_H

#include <memory>
#include <set>
#include <string>

#include "common/kaobjecttype.h"
#include "manager/managerobject/kacmanagerobject.h"
#include "object/resource/kactexture.h"

class KaCManagerTexture : public KaCManagerObject<KaCTexture *>
{
public:
    // A later call says so on standard output and returns the existing manager.
    static KaCManagerTexture *CreateSingleton(void);

    KaCManagerTexture();

    void Init() override;
    // Textures live for the whole run: a reset keeps them and the current id.
    void Reset() override;
    void Reload() override;

    // -1 when creating, loading or registering throws; a file that is not found is no
    // such failure: the empty texture is registered all the same.
    Kalvadan::KaId Add(std::string FileName);
    // Options 1: a cube map of six faces; 2: the normalisation cube map; else an image.
    Kalvadan::KaId Add(std::string FileName, int Options);
    // Binds the texture of that name (cut at its first "."), loading it on first use;
    // a name that could not be added binds the error texture until ForgetFailedNames.
    bool SetCurrentObject(std::string Name);
    // Binds the texture with that id, or the error texture (false) when there is none;
    // such an id is logged once until ForgetFailedNames.
    bool SetCurrentObject(Kalvadan::KaId id);
    // The id of the texture of that name, -1 when no texture bears it.
    Kalvadan::KaId CheckExist(std::string name);
    // The texture manager hears no kernel message: the material manager passes it on.
    void ForgetFailedNames(void) override;

    void ResetMultitexture(void);
    // On the active unit: Target on (none when 0) and every other texture target off, so
    // the unit samples only what its caller binds.
    void UseTextureTarget(unsigned int Target);
    // What 2D drawing starts from: on every unit no texture target, no coordinate
    // generation and no coordinate array; unit 0 active in GL_MODULATE.
    void PlainTextureState(void);
    // Number is the unit enumerant (0x84C0 + unit), not an index.
    void SetTextureCoord(int Number, float CoordU, float CoordV);
    void ActiveTextureUnit(int Number);
    void ActiveTextureUnitArray(int Number, float *TextureCoord);
    void ActiveTextureUnitArrayCube(int Number, float *TextureCoord);

    Kalvadan::KaId GetErrorTextureId() const { return ErrorTextureId; }
    int GetTextureUnitCount() const { return TextureUnitCount; }
    int GetMaximumAnisotropy() const { return MaximumAnisotropy; }
    bool GetAnisotropySupported() const { return AnisotropySupported; }
    bool GetMipmapGenerationSupported() const { return MipmapGenerationSupported; }
    bool GetMultitextureSupported() const { return MultitextureSupported; }
    bool GetCompressionSupported() const { return CompressionSupported; }
    bool GetDot3Supported() const { return Dot3Supported; }
    bool GetCombineSupported() const { return CombineSupported; }
    bool GetCubeMapSupported() const { return CubeMapSupported; }

protected:
    // One console line per probed extension; throws KaCExpMultitexturing when
    // GL_ARB_multitexture is not in Extensions.
    void ProbeExtensions(const std::string &Extensions);

    // The driver's unit count; ResetMultitexture touches no unit at or past it.
    int TextureUnitCount = 0;

private:
    // One extension of the start-up probe, in probe order.
    struct KaCExtensionProbe
    {
        const char *Extension;
        bool KaCManagerTexture::*Flag;
        const char *FoundLine;
        // Null: no line.
        const char *MissingLine;
        // Run before the found line; the value appended to it, when there is one.
        void (KaCManagerTexture::*OnFound)(void);
        int KaCManagerTexture::*FoundValue;
        // Run after the missing line.
        void (KaCManagerTexture::*OnMissing)(void);
    };
    static const KaCExtensionProbe ExtensionProbes[];

    void ReadAnisotropy(void);
    void FetchMultitexture(void);
    void ThrowMultitexturing(void);
    void ConsoleLine(const std::string &Text);
    void ConsoleLine(const std::string &Text, int Value);

    std::unique_ptr<KaCTexture> NewTexture(const std::string &FileName) const;
    // A texture read from the image file FileName; throws when it cannot be made.
    std::unique_ptr<KaCTexture> LoadObject(const std::string &FileName) override;
    // The id of the texture registered under Name; -1 when none is, also when the name
    // belongs to an object of another kind.
    Kalvadan::KaId FindTexture(const std::string &Name);
    // Binds the current texture; false when there is none (no error texture either).
    bool BindCurrent(void);
    void SelectUnit(int Number) const;

    typedef void (*KaActiveTextureFunction)(unsigned int Texture);
    typedef void (*KaMultiTexCoord2fFunction)(unsigned int Target, float S, float T);

    Kalvadan::KaId ErrorTextureId = -1;
    KaMultiTexCoord2fFunction MultiTexCoord2f = nullptr;
    KaActiveTextureFunction ActiveTexture = nullptr;
    KaActiveTextureFunction ClientActiveTexture = nullptr;
    int AnisotropyLevel = 0;
    int MaximumAnisotropy = 0;
    bool AnisotropySupported = false;
    bool MipmapGenerationSupported = false;
    bool MultitextureSupported = false;
    bool CompressionSupported = false;
    bool Dot3Supported = false;
    bool CombineSupported = false;
    bool CubeMapSupported = false;
    // Ids whose bind failed, logged once: a draw without textures asks every frame.
    std::set<Kalvadan::KaId> FailedIds;
};

#endif
