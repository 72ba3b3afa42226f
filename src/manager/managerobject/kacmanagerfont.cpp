/*
 * Draws text for the engine through one bitmap font. Init installs the two static writers in the
 * shared data and loads the font; WriteOnScreen only appends to the queue, and Draw, once per
 * frame, sets the text state, prints every queued text in 2D mode and empties the queue.
 * WriteDirectOnScreen prints at once in whatever state the caller has set. Both writers find the
 * manager through the singleton state, so they need no object.
 */
#include "manager/managerobject/kacmanagerfont.h"

#include <GL/gl.h>

#include <memory>

#include "common/kaccallstack.h"
#include "common/kaccommon.h"
#include "common/kacexception.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagertexture.h"

using namespace Kalvadan;

// Additive: the dark background of a glyph cell adds nothing to the scene.
void KaCManagerFont::SetTextState(void)
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_ALPHA_TEST);
    // Texels with alpha 0 are discarded, so only the glyph strokes are written.
    glAlphaFunc(GL_GREATER, 0.0f);
    glEnable(GL_TEXTURE_2D);
    // With depth testing off, text lands over the scene whatever was drawn before it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
}

KaCManagerFont *KaCManagerFont::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerFont>(KaSingletonForm::Throw);
    KA_GUARD_END("KaCManagerFont* KaCManagerFont::CreateSingleton(void)")
}

KaCManagerFont::KaCManagerFont()
KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerFont"))
KA_GUARD_END("KaCManagerFont::KaCManagerFont(void)")

KaCManagerFont *KaCManagerFont::Instance(void)
{
    // Null while no font manager has been created.
    return KaCSingletonState<KaCManagerFont>::Instance;
}

void KaCManagerFont::Init()
{
    KA_GUARD_BEGIN
    KaCManagerObject<KaCFont *>::Init();
    SetPriority(2);
    // The writers are static, so they fit in the shared data as plain function pointers.
    SharedData->WriteOnScreen = WriteOnScreen;
    SharedData->WriteDirectOnScreen = WriteDirectOnScreen;
    Load("Font.bmp");
    WriteInitLine(KaInitLine::ConsoleOnly);
    KA_GUARD_END("void KaCManagerFont::Init(void)")
}

void KaCManagerFont::Reset()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerFont::Reset(void)")
}

void KaCManagerFont::Reload()
{
    KA_GUARD_BEGIN
    KA_GUARD_END("void KaCManagerFont::Reload(void)")
}

// A font the registry refused is freed; its display lists stay unused.
bool KaCManagerFont::Load(std::string FileName)
{
    KA_GUARD_BEGIN
    std::unique_ptr<KaCFont> Font(new KaCFont());
    Font->BuildFont();
    const KaId id = AddOwned(std::move(Font));
    if (id == -1)
        return false;
    // On success the new font becomes current, replacing any earlier current font.
    SetCurrentObject(id);
    return true;
    KA_GUARD_END("bool KaCManagerFont::Load(std::string FileName)")
}

void KaCManagerFont::WriteOnScreen(KaCVec2D &Position, std::string StringToWrite, int Set, float Size,
                                   std::string FontType, KaCVec3D FontColor)
{
    KA_GUARD_BEGIN
    KaCManagerFont *Manager = Instance();
    if (Manager == nullptr)
        return;
    // Position, text and colour are copied into the queue, so the caller may change its values
    // before the frame is drawn.
    Manager->Queue.push_back(KaCFontText{Position, Size, Set, StringToWrite, FontType, FontColor});
    KA_GUARD_END("void KaCManagerFont::WriteOnScreen(KaCVec2D &Position, std::string StringToWrite, int Set, "
                 "float Size, std::string FontType, KaCVec3D FontColor)")
}

// The caller has set up the projection, blending, depth and lighting.
void KaCManagerFont::WriteDirectOnScreen(KaCVec2D &Position, std::string StringToWrite, int Set, float Size,
                                         std::string FontType, KaCVec3D FontColor)
{
    KA_GUARD_BEGIN
    KaCManagerFont *Manager = Instance();
    KaCFont *Font = Manager ? Manager->GetCurrentObject() : nullptr;
    if (Font == nullptr)
        return;
    // Only the colour is set here, with no alpha; FontType is not used.
    glColor3f(FontColor.GetX(), FontColor.GetY(), FontColor.GetZ());
    // Positions are truncated to whole units: 12.7 becomes 12.
    Font->Print(static_cast<int>(Position.GetX()), static_cast<int>(Position.GetY()), Size, StringToWrite, Set);
    KA_GUARD_END("void KaCManagerFont::WriteDirectOnScreen(KaCVec2D &Position, std::string StringToWrite, "
                 "int Set, float Size, std::string FontType, KaCVec3D FontColor)")
}

// Whatever happens, the attributes and matrices pushed here are popped and the queue is
// emptied: a step failing every frame must neither leave state behind nor pile texts up.
void KaCManagerFont::Draw()
{
    KA_GUARD_BEGIN
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    try
    {
        DrawQueue();
    }
    catch (...)
    {
        glPopAttrib();
        Queue.clear();
        KaRethrowAsDrawFailure("KaCManagerFont::Draw failed");
    }
    glPopAttrib();
    Queue.clear();
    KA_GUARD_END("void KaCManagerFont::Draw(void)")
}

void KaCManagerFont::DrawQueue(void)
{
    KaCManagerTexture *const Textures = GET_MANAGER_TEXTURE;
    if (Textures != nullptr)
        Textures->PlainTextureState();
    SetTextState();
    // The texture and text state are set even for an empty queue; Draw's attribute pop undoes
    // them.
    if (Queue.empty())
        return;
    KaCFont *Font = GetCurrentObject();
    // A non-empty queue with no current font is a failure; Draw passes it on as a draw failure
    // after clearing the queue.
    if (Font == nullptr)
        throw KaCExpDraw("KaCManagerFont::No current font");
    Enter2DMode(SharedData->RenderInfo.GetScreenWidth(), SharedData->RenderInfo.GetScreenHeight());
    try
    {
        for (const KaCFontText &Text : Queue)
        {
            // Alpha is forced to 1 for each queued text; only red, green and blue come from the
            // caller.
            glColor4f(Text.Color.GetX(), Text.Color.GetY(), Text.Color.GetZ(), 1.0f);
            Font->Print(static_cast<int>(Text.Position.GetX()), static_cast<int>(Text.Position.GetY()), Text.Size,
                        Text.Text, Text.Set);
        }
    }
    catch (...)
    {
        // Leave2DMode stays paired with Enter2DMode when printing fails, before the failure goes
        // on to Draw.
        Leave2DMode();
        throw;
    }
    Leave2DMode();
}
