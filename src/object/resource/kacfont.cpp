#include "object/resource/kacfont.h"

#include <GL/gl.h>

#include <cstring>

#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagertexture.h"

namespace
{
const int GlyphCount = 256;
const int GlyphsPerRow = 16;
const float CellSize = 1.0f / 16.0f;
const int GlyphSize = 12;
const double Advance = 10.0;
// Each set holds the codes 32 to 159.
const int FirstCode = 32;
const int SetSize = 128;

// Unit 0's coordinates through the core call, which sets the same state as the texture
// manager's SetTextureCoord with GL_TEXTURE0: Mesa, given the multitexture entry point
// inside a display list, keeps an allocation past SDL_Quit that no leak check can
// attribute, and the font is built in every run.
void GlyphCorner(float U, float V, int X, int Y)
{
    glTexCoord2f(U, V);
    glVertex2i(X, Y);
}

bool HasGlyph(unsigned char Code)
{
    return Code >= FirstCode && Code < FirstCode + SetSize;
}
}

KaCFont::KaCFont()
{
    SetName("KaCFont");
    SetType(Kalvadan::KAOBJECT_RESSOURCE_FONT);
    SetId(-1);
}

void KaCFont::BuildFont(void)
{
    ListBase = glGenLists(GlyphCount);
    for (int Glyph = 0; Glyph < GlyphCount; ++Glyph)
        BuildGlyph(Glyph);
}

// Row 0 of the sheet is its top, at texture coordinate v near 1.
void KaCFont::BuildGlyph(int Glyph) const
{
    const float Left = static_cast<float>(Glyph % GlyphsPerRow) / GlyphsPerRow;
    const float Right = Left + CellSize;
    const float Top = 1.0f - static_cast<float>(Glyph / GlyphsPerRow) / GlyphsPerRow;
    const float Bottom = Top - CellSize;
    glNewList(ListBase + Glyph, GL_COMPILE);
    glBegin(GL_QUADS);
    GlyphCorner(Left, Bottom, 0, 0);
    GlyphCorner(Right, Bottom, GlyphSize, 0);
    GlyphCorner(Right, Top, GlyphSize, GlyphSize);
    GlyphCorner(Left, Top, 0, GlyphSize);
    glEnd();
    glTranslated(Advance, 0.0, 0.0);
    glEndList();
}

// A character outside the set would run a display list that is not the font's, maybe
// another object's: runs of drawable characters are called, the rest skipped.
void KaCFont::Print(int x, int y, float size, std::string text, int set)
{
    set = set > 1 ? 1 : 0;
    KaCManagerTexture *Textures = GET_MANAGER_TEXTURE;
    if (Textures != nullptr)
        Textures->SetCurrentObject(std::string("font"));
    glEnable(GL_TEXTURE_2D);
    glPushMatrix();
    glTranslated(x, y, 0.0);
    glScalef(size, size, 1.0f);
    glListBase(ListBase + SetSize * set - FirstCode);
    const unsigned char *Characters = reinterpret_cast<const unsigned char *>(text.c_str());
    const size_t Length = std::strlen(text.c_str());
    size_t RunStart = 0;
    for (size_t i = 0; i <= Length; ++i)
    {
        if (i < Length && HasGlyph(Characters[i]))
            continue;
        if (i > RunStart)
            glCallLists(static_cast<GLsizei>(i - RunStart), GL_UNSIGNED_BYTE, Characters + RunStart);
        RunStart = i + 1;
    }
    glPopMatrix();
}
