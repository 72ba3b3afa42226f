// The font manager (slot MANAGER_FONT): owns the engine's one bitmap font and the queue of
// on-screen texts. WriteOnScreen queues a text for the font step of the render pass
// (Draw), WriteDirectOnScreen draws at once; Init installs both in the shared data. It
// answers no message.
#ifndef KACMANAGERFONT_H
#define KACMANAGERFONT_H

#include <string>
#include <vector>

#include "manager/managerobject/kacmanagerobject.h"
#include "math/kacvec2d.h"
#include "math/kacvec3d.h"
#include "object/resource/kacfont.h"

// A queued text: lower left corner in 2D-mode units, glyph scale, character set, the
// characters, the font's name (carried, not used to choose a font) and the colour.
struct KaCFontText
{
    KaCVec2D Position;
    float Size;
    int Set;
    std::string Text;
    std::string FontType;
    KaCVec3D Color;
};

class KaCManagerFont : public KaCManagerObject<KaCFont *>
{
public:
    // A later call throws KaCExpSingletonCreation.
    static KaCManagerFont *CreateSingleton(void);

    KaCManagerFont();

    void Init() override;
    void Reset() override;
    void Reload() override;
    // The font step: draws the queued texts over the scene and empties the queue, also
    // when it fails (KaCExpDraw), so that no text waits longer than one frame.
    void Draw() override;

    // Both do nothing while no font manager exists.
    static void WriteOnScreen(KaCVec2D &Position, std::string StringToWrite, int Set, float Size,
                              std::string FontType, KaCVec3D FontColor);
    static void WriteDirectOnScreen(KaCVec2D &Position, std::string StringToWrite, int Set, float Size,
                                    std::string FontType, KaCVec3D FontColor);

    // The state text is drawn in: additive blending, alpha above 0, 2D texturing, no
    // depth test and no lighting.
    static void SetTextState(void);

    // Builds and registers the font; FileName plays no part (the glyphs are the texture
    // "font").
    bool Load(std::string FileName);

    const std::vector<KaCFontText> &GetQueue() const { return Queue; }

private:
    static KaCManagerFont *Instance(void);
    void DrawQueue(void);

    std::vector<KaCFontText> Queue;
};

#endif
