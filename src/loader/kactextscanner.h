// Formatted reading from a text held in memory, with the rules of the C library's
// formatted input: a blank in a format skips any run of white space, "%d" and "%f"
// skip white space and read a number, any other character must come next. A failed
// directive ends the format and leaves the text at the character that did not match.
#ifndef KACTEXTSCANNER_H
#define KACTEXTSCANNER_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/kacnofillallocator.h"

// Where one "%d" or "%f" of a format goes.
struct KaScanTarget
{
    int *Int = nullptr;
    float *Float = nullptr;

    KaScanTarget(int *Value) : Int(Value) {}
    KaScanTarget(float *Value) : Float(Value) {}
};

class KaCTextScanner
{
public:
    void Open(KaByteBuffer Text);
    void Close();

    void Rewind() { Position = 0; }
    void Seek(size_t Offset) { Position = Offset < Text.size() ? Offset : Text.size(); }
    size_t Tell() const { return Position; }
    size_t Size() const { return Text.size(); }

    // "%Ns": skips white space, then takes up to MaxLength non-white characters; a
    // longer word is left for the next read. False at the end of the text.
    bool ReadWord(std::string_view &Word, size_t MaxLength);
    // Runs a format made of blanks, literal characters, "%d" and "%f"; each number goes
    // to the next target (its type must match). True when the whole format matched.
    bool Scan(const char *Format, std::initializer_list<KaScanTarget> Targets);
    // A line read into a 100-byte buffer: at most 99 characters, up to and including
    // the line end; the rest of a longer line stays to be read.
    void SkipLine();
    void SkipSpace();
    // The byte at the reading place; 0 at the end of the text.
    uint8_t Peek() const { return Position < Text.size() ? Text[Position] : 0; }
    // Where SkipLine would leave a reader at Offset, known without looking: the end of
    // the line it found last, when Offset lies on that line within its reach; 0 else.
    size_t SkippedLineEnd(size_t Offset) const { return Offset >= SkippedFrom && Offset < SkippedTo ? SkippedTo : 0; }

private:
    bool ReadInt(int &Value);
    bool ReadFloat(float &Value);

    KaByteBuffer Text;
    size_t Position = 0;
    // The last line end SkipLine found: from any place in [SkippedFrom, SkippedTo) the
    // same line end is within reach, so several readers skipping one line look once.
    size_t SkippedFrom = 0;
    size_t SkippedTo = 0;
    // The last byte that is no white space, and the last that is no digit, plus one:
    // a run of either class that starts before it ends by it.
    size_t SpaceStop = 0;
    size_t DigitStop = 0;
};

#endif
