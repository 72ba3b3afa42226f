/*
 * Points descriptor 2 at an anonymous temporary file and keeps a duplicate of the original.
 * Release puts the original back with dup2 and reads the file out. The destructor calls Release
 * and writes any text that was not taken; after an earlier Release it writes nothing.
 */
#include "common/kacerrorcapture.h"

#include <unistd.h>

#include <iostream>

namespace
{
// Whatever the streams buffered goes out before the descriptor changes hands.
void FlushErrorStreams(void)
{
    std::cerr.flush();
    std::fflush(stderr);
}
}

KaCErrorCapture::KaCErrorCapture()
{
    FlushErrorStreams();
    Held = std::tmpfile();
    if (Held == nullptr)
        return;
    Saved = dup(STDERR_FILENO);
    // On any failure every resource is given back, and a null Held marks the capture as inactive,
    // so Release returns an empty string.
    if (Saved < 0 || dup2(fileno(Held), STDERR_FILENO) < 0)
    {
        if (Saved >= 0)
            close(Saved);
        Saved = -1;
        std::fclose(Held);
        Held = nullptr;
    }
}

KaCErrorCapture::~KaCErrorCapture()
{
    const std::string Text = Release();
    if (!Text.empty())
        std::fwrite(Text.data(), 1, Text.size(), stderr);
}

std::string KaCErrorCapture::Release(void)
{
    if (Held == nullptr)
        return std::string();
    FlushErrorStreams();
    dup2(Saved, STDERR_FILENO);
    close(Saved);
    Saved = -1;
    std::string Text;
    std::rewind(Held);
    char Block[4096];
    while (const size_t Count = std::fread(Block, 1, sizeof(Block), Held))
        Text.append(Block, Count);
    std::fclose(Held);
    Held = nullptr;
    return Text;
}
