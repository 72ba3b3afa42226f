/*
 * Wraps the file stream's own buffer in a watching buffer that passes every write through. When
 * the file refuses a write, or when open fails, it prints a single line on standard error naming
 * the file and the system reason. Open resets that once-only flag for each new file name.
 */
#include "flux/kacfluxlogfile.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "common/kaccallstack.h"

// Every write goes through the watch to the file's buffer, which open and close still
// drive directly.
KaCFluxLogFile::KaCFluxLogFile() : Watched(std::ofstream::rdbuf(), *this)
{
    KA_GUARD_BEGIN
    std::ios::rdbuf(&Watched);
    KA_GUARD_END("KaCFluxLogFile::KaCFluxLogFile()")
}

KaCFluxLogFile::~KaCFluxLogFile()
{
    KA_DESTRUCTOR_GUARD_BEGIN
    KA_DESTRUCTOR_GUARD_END("KaCFluxLogFile::~KaCFluxLogFile()")
}

void KaCFluxLogFile::open(const std::string &Name, std::ios_base::openmode Mode)
{
    KA_GUARD_BEGIN
    FileName = Name;
    Reported = false;
    std::ofstream::open(Name, Mode);
    if (!is_open())
        ReportFailure();
    KA_GUARD_END("void KaCFluxLogFile::open(const std::string &FileName, std::ios_base::openmode Mode)")
}

void KaCFluxLogFile::ReportFailure(void)
{
    // errno is taken first, before the stream or the string checks below can change it.
    const int Reason = errno;
    if (Reported || FileName.empty())
        return;
    Reported = true;
    std::cerr << "KaCFluxLogFile::ERROR unable to write " << FileName << ": " << std::strerror(Reason)
              << ", going on without it" << std::endl;
}

KaCFluxLogFile::KaCWatchedBuffer::int_type KaCFluxLogFile::KaCWatchedBuffer::overflow(int_type Character)
{
    // An eof argument carries no character to store; not_eof answers success without touching the
    // file.
    if (traits_type::eq_int_type(Character, traits_type::eof()))
        return traits_type::not_eof(Character);
    if (traits_type::eq_int_type(File->sputc(traits_type::to_char_type(Character)), traits_type::eof()))
    {
        Owner.ReportFailure();
        return traits_type::eof();
    }
    return Character;
}

std::streamsize KaCFluxLogFile::KaCWatchedBuffer::xsputn(const char *Text, std::streamsize Count)
{
    const std::streamsize Written = File->sputn(Text, Count);
    // A short write, e.g. 7 of 10 characters, reports once and passes the shorter count on, so the
    // output stream sees the failure and marks itself bad.
    if (Written < Count)
        Owner.ReportFailure();
    return Written;
}

int KaCFluxLogFile::KaCWatchedBuffer::sync()
{
    if (File->pubsync() == 0)
        return 0;
    Owner.ReportFailure();
    return -1;
}
