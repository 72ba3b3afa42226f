// The console text stream: finished lines waiting for the console, plus the line
// being written. Writers chain << and finish with Endl; the console pops finished
// lines only.
#ifndef KACFLUXCONSOL_H
#define KACFLUXCONSOL_H

#include <deque>
#include <string>

#include "flux/kacflux.h"

class KaCFluxConsol : public KaCFlux
{
public:
    KaCFluxConsol();
    ~KaCFluxConsol();

    // Line breaks inside the text stay inside the current line.
    void Push(std::string Message);
    // Finishes the current line, an empty one included.
    void Endl(void);
    // The oldest finished line; with none, the current line, which is then emptied.
    std::string Pop(void);
    // Finished lines only.
    int GetSize(void) const;

    // No bool or character-pointer inserter: a literal text arrives as a std::string.
    KaCFluxConsol &operator<<(std::string Text);
    KaCFluxConsol &operator<<(short Value);
    KaCFluxConsol &operator<<(unsigned short Value);
    KaCFluxConsol &operator<<(int Value);
    KaCFluxConsol &operator<<(unsigned int Value);
    KaCFluxConsol &operator<<(long Value);
    KaCFluxConsol &operator<<(unsigned long Value);
    KaCFluxConsol &operator<<(float Value);
    KaCFluxConsol &operator<<(double Value);
    KaCFluxConsol &operator<<(long double Value);

private:
    std::deque<std::string> Lines;
    std::string CurrentLine;
};

#endif
