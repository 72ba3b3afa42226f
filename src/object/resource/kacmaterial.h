// A material: the whole drawing state of a surface (colours, polygon modes, culling,
// blending, alpha test, four texture units, a video frame, a GLSL program, the DOT3 bump
// path), read from a .KaMa file and applied to OpenGL by SetCurrent just before a draw.
#ifndef KACMATERIAL_H
#define KACMATERIAL_H

#include <GL/gl.h>

#include <string>
#include <vector>

#include "math/kacvec4d.h"
#include "object/resource/kacresource.h"
#include "object/resource/kactextureunit.h"

class KaCFileIn;
class KaCManagerTexture;

class KaCMaterial : public KaCResource
{
public:
    static const int TextureUnitCount = 4;

    KaCMaterial();
    explicit KaCMaterial(std::string FileName);
    // Textures, video and GLSL program stay with their managers.
    ~KaCMaterial() override {}

    // The name up to its first ".".
    void SetName(std::string Name);
    // Throws what the path lookup or the reader throws; true otherwise.
    bool LoadFile(std::string FileName) override;
    void Build(void);
    void SetVideo(std::string FileName);
    virtual void SetCurrent(int Param);
    virtual void SetCurrent(void);
    static void DisableGlShader(void);

    // Per-draw input written by a mesh just before it applies the material; the
    // material does not own the arrays.
    void SetVertexArray(float *Array) { VertexArray = Array; }
    void SetNormalArray(float *Array) { NormalArray = Array; }
    void SetTangentArray(float *Array) { TangentArray = Array; }
    void SetBinormalArray(float *Array) { BinormalArray = Array; }
    void SetTriangleCount(int Count) { TriangleCount = Count; }
    // Unit is 1 to 4; any other unit is ignored.
    void SetTextureCoord(int Unit, float *Array);

    // Unit is 1 to 4; null for any other unit.
    const KaCTextureUnit *GetTextureUnit(int Unit) const;
    const KaCVec4D &GetColor() const { return Color; }
    const KaCVec4D &GetAmbient() const { return Ambient; }
    const KaCVec4D &GetDiffuse() const { return Diffuse; }
    const KaCVec4D &GetSpecular() const { return Specular; }
    const KaCVec4D &GetEmissive() const { return Emissive; }
    float GetShininess() const { return Shininess; }
    bool GetShininessState() const { return ShininessState; }
    int GetPolygonFrontMode() const { return PolygonFrontMode; }
    int GetPolygonBackMode() const { return PolygonBackMode; }
    bool GetDrawFront() const { return DrawFront; }
    bool GetDrawBack() const { return DrawBack; }
    bool GetBlending() const { return Blending; }
    bool GetBlendingEquationState() const { return BlendingEquationState; }
    int GetBlendingSource() const { return BlendingSource; }
    int GetBlendingDestination() const { return BlendingDestination; }
    int GetBlendingEquation() const { return BlendingEquation; }
    bool GetAlpha() const { return Alpha; }
    bool GetAlphaFunctionState() const { return AlphaFunctionState; }
    int GetAlphaFunction() const { return AlphaFunction; }
    float GetAlphaParam() const { return AlphaParam; }
    Kalvadan::KaId GetVideoId() const { return VideoId; }
    bool GetGlShaderState() const { return GlShaderState; }
    const std::string &GetGlShaderName() const { return GlShaderName; }
    bool GetNormalize() const { return Normalize; }
    // The cube coordinates of the last bump apply (3 floats a corner).
    const std::vector<float> &GetCubeCoord() const { return CubeCoord; }

private:
    // One key of the file that sets a field of the material; one member pointer is set.
    struct KaCFieldKey;
    static const KaCFieldKey FieldKeys[];
    // One fixed-function material colour with its switch.
    struct KaCColourStep;
    static const KaCColourStep ColourSteps[];

    void ReadKeys(KaCFileIn &File);
    void ReadField(KaCFileIn &File, const KaCFieldKey &Field);
    void ReadUnit(KaCFileIn &File, KaCTextureUnit &Unit, int Number);
    void BuildFirstUnit(void);
    void BuildOtherUnit(KaCTextureUnit &Unit) const;
    void HandOverGlShader(void) const;
    void ApplyColours(void) const;
    void ApplyFaces(void) const;
    void ApplyBlendAndAlpha(void) const;
    void ApplyVideo(void) const;
    // Makes the OpenGL unit Number active with TextureCoord as its coordinate array, or
    // with none when it is null.
    static void SelectUnit(KaCManagerTexture &Manager, int Number, float *TextureCoord);
    void ApplyTextureUnits(void) const;
    void ApplyBump(void);
    void BindBumpUnits(void) const;
    void FillCubeCoord(void);

    KaCVec4D Color{1.0f, 1.0f, 1.0f, 1.0f};
    KaCVec4D Ambient;
    KaCVec4D Diffuse;
    KaCVec4D Specular;
    KaCVec4D Emissive;
    float Shininess = 0.0f;
    bool AmbientState = false;
    bool DiffuseState = false;
    bool SpecularState = false;
    bool EmissiveState = false;
    // Follows the specular switch: shininess only shows with a specular colour.
    bool ShininessState = false;
    int PolygonFrontMode = GL_FILL;
    int PolygonBackMode = GL_LINE;
    bool DrawFront = true;
    bool DrawBack = false;
    bool Blending = false;
    // The equation and its switch are kept, not applied.
    bool BlendingEquationState = false;
    int BlendingSource = GL_ONE;
    int BlendingDestination = GL_ZERO;
    int BlendingEquation = GL_FUNC_ADD;
    bool Alpha = false;
    bool AlphaFunctionState = false;
    int AlphaFunction = GL_ALWAYS;
    float AlphaParam = 0.0f;
    Kalvadan::KaId VideoId = -1;
    bool GlShaderState = false;
    std::string GlShaderName = "NONE";
    KaCTextureUnit Units[TextureUnitCount];
    bool Normalize = false;
    float *VertexArray = nullptr;
    float *NormalArray = nullptr;
    float *TangentArray = nullptr;
    float *BinormalArray = nullptr;
    int TriangleCount = 0;
    // Grown when needed and reused; read by the draw that follows the apply.
    std::vector<float> CubeCoord;
};

#endif
