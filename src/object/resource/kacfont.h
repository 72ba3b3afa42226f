// The engine's bitmap font: 256 display lists, one textured quad a glyph of the 16 x 16
// glyph sheet "font", each moving the pen 10 units to the right. Built once by the font
// manager; Print draws a text under the caller's projection.
#ifndef KACFONT_H
#define KACFONT_H

#include <string>

#include "object/resource/kacresource.h"

class KaCFont : public KaCResource
{
public:
    KaCFont();
    // The display lists stay: the context may already be gone.
    ~KaCFont() override {}

    void BuildFont(void);
    // Set above 1 draws with the second half of the sheet. The text ends at its first
    // zero byte; characters that have no glyph in the chosen set are skipped.
    void Print(int x, int y, float size, std::string text, int set);

    unsigned int GetListBase() const { return ListBase; }

private:
    void BuildGlyph(int Glyph) const;

    unsigned int ListBase = 0;
};

#endif
