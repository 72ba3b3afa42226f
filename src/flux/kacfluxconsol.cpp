/*
 * Builds console text. Each inserter formats its value with a printf pattern and appends it to the
 * current line, Endl moves that line onto the queue of finished lines, and Pop hands them out
 * oldest first. When no finished line is waiting, Pop falls back to the unfinished line; GetSize
 * counts only finished lines.
 */
#include "flux/kacfluxconsol.h"

#include <cstdio>

#include "common/kaccallstack.h"
#include "common/kacexception.h"

namespace
{
// printf-style text of one value, sized first so nothing is cut.
template <typename Value>
std::string Format(const char *Pattern, Value value)
{
    // With a null buffer and size 0, snprintf only returns the length it would write, e.g. 3 for
    // 123 with %d; zero or a negative encoding error gives an empty text.
    const int size = std::snprintf(nullptr, 0, Pattern, value);
    if (size <= 0)
        return "";
    // One extra byte for the terminator that snprintf writes; the resize below drops it again.
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(&text[0], text.size(), Pattern, value);
    text.resize(static_cast<size_t>(size));
    return text;
}
}

KaCFluxConsol::KaCFluxConsol()
KA_GUARD_BEGIN
KA_GUARD_END("KaCFluxConsol::KaCFluxConsol(void)")

KaCFluxConsol::~KaCFluxConsol()
{
    KA_DESTRUCTOR_GUARD_BEGIN
    KA_DESTRUCTOR_GUARD_END("KaCFluxConsol::~KaCFluxConsol(void)")
}

void KaCFluxConsol::Push(std::string Message)
{
    KA_GUARD_BEGIN
    CurrentLine += Message;
    KA_GUARD_END("void KaCFluxConsol::Push(std::string Message)")
}

void KaCFluxConsol::Endl(void)
{
    KA_GUARD_BEGIN
    Lines.push_back(CurrentLine);
    CurrentLine.clear();
    KA_GUARD_END("void KaCFluxConsol::Endl(void)")
}

std::string KaCFluxConsol::Pop(void)
{
    KA_GUARD_BEGIN
    if (Lines.empty())
    {
        std::string line;
        // Swapping leaves CurrentLine empty, so a partial line is handed out only once.
        line.swap(CurrentLine);
        return line;
    }
    try
    {
        std::string line = Lines.front();
        Lines.pop_front();
        return line;
    }
    catch (...)
    {
        // If copying the front line throws, every queued line is dropped before the read error is
        // raised.
        Lines.clear();
        throw KaCExpReadFlux();
    }
    KA_GUARD_END("std::string KaCFluxConsol::Pop(void)")
}

int KaCFluxConsol::GetSize(void) const
{
    KA_GUARD_BEGIN
    return static_cast<int>(Lines.size());
    KA_GUARD_END("int KaCFluxConsol::GetSize(void)")
}

KaCFluxConsol &KaCFluxConsol::operator<<(std::string Text)
{
    Push(std::move(Text));
    return *this;
}

KaCFluxConsol &KaCFluxConsol::operator<<(short Value)
{
    // short values are widened to int so that the %d pattern matches the argument passed.
    Push(Format("%d", static_cast<int>(Value)));
    return *this;
}

KaCFluxConsol &KaCFluxConsol::operator<<(unsigned short Value)
{
    Push(Format("%d", static_cast<int>(Value)));
    return *this;
}

KaCFluxConsol &KaCFluxConsol::operator<<(int Value)
{
    Push(Format("%d", Value));
    return *this;
}

KaCFluxConsol &KaCFluxConsol::operator<<(unsigned int Value)
{
    Push(Format("%u", Value));
    return *this;
}

// long is 64-bit here: the whole value is written rather than a 32-bit cut.
KaCFluxConsol &KaCFluxConsol::operator<<(long Value)
{
    Push(Format("%ld", Value));
    return *this;
}

KaCFluxConsol &KaCFluxConsol::operator<<(unsigned long Value)
{
    Push(Format("%lu", Value));
    return *this;
}

KaCFluxConsol &KaCFluxConsol::operator<<(float Value)
{
    Push(Format("%f", static_cast<double>(Value)));
    return *this;
}

KaCFluxConsol &KaCFluxConsol::operator<<(double Value)
{
    Push(Format("%G", Value));
    return *this;
}

KaCFluxConsol &KaCFluxConsol::operator<<(long double Value)
{
    Push(Format("%LG", Value));
    return *this;
}
