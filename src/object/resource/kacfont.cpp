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

// The quad's corners, anticlockwise from the lower left, as the glyph lists draw them.
const GLint Corners[8] = {0, 0, GlyphSize, 0, GlyphSize, GlyphSize, 0, GlyphSize};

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

// The glyph quads are compiled from vertex arrays, the same corners as glBegin/glEnd
// would give. A list of glBegin/glEnd calls also sets the current texture coordinate each
// time it runs, and Mesa's software driver answers that change with a fresh 64 KB vertex
// buffer before its next draw, many times what the glyph's own draw costs; a list made
// from arrays leaves the current coordinate alone. The coordinates go to the client's
// active unit, unit 0 while the font manager starts.
void KaCFont::BuildFont(void)
{
    ListBase = glGenLists(GlyphCount);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_INT, 0, Corners);
    for (int Glyph = 0; Glyph < GlyphCount; ++Glyph)
        BuildGlyph(Glyph);
    glPopClientAttrib();
}

// Row 0 of the sheet is its top, at texture coordinate v near 1.
void KaCFont::BuildGlyph(int Glyph) const
{
    const float Left = static_cast<float>(Glyph % GlyphsPerRow) / GlyphsPerRow;
    const float Right = Left + CellSize;
    const float Top = 1.0f - static_cast<float>(Glyph / GlyphsPerRow) / GlyphsPerRow;
    const float Bottom = Top - CellSize;
    const GLfloat Coords[8] = {Left, Bottom, Right, Bottom, Right, Top, Left, Top};
    // The list keeps the values the arrays hold now, not the pointers.
    glTexCoordPointer(2, GL_FLOAT, 0, Coords);
    glNewList(ListBase + Glyph, GL_COMPILE);
    glDrawArrays(GL_QUADS, 0, 4);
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
