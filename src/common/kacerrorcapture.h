// Holds what is written to standard error while it lives, so that a library's own lines
// can be kept in the log instead of the terminal. Standard error comes back at Release
// or when the capture ends; a capture that cannot be set up lets everything through.
#ifndef KACERRORCAPTURE_H
#define KACERRORCAPTURE_H

#include <cstdio>
#include <string>

class KaCErrorCapture
{
public:
    KaCErrorCapture();
    // What was not taken is written to standard error.
    ~KaCErrorCapture();
    KaCErrorCapture(const KaCErrorCapture &) = delete;
    KaCErrorCapture &operator=(const KaCErrorCapture &) = delete;

    // Gives standard error back and returns what was written to it since the capture began.
    std::string Release(void);

private:
    std::FILE *Held = nullptr;
    int Saved = -1;
};

#endif
