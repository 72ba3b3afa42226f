/*
 * Keeps one output stream to callstack.log in the working folder, shared by Start and Record
 * through CallStackStream. Start truncates the file and reopens it. Record reopens it for
 * appending only when it is not open, then writes one framed block with the local time, the
 * signature, the line, the file and the build date and time. Record swallows any exception.
 */
#include "common/kaccallstack.h"

#include <ctime>
#include <fstream>

const char *const KaCCallStack::FileName = "callstack.log";

namespace
{
std::ofstream &CallStackStream()
{
    static std::ofstream stream;
    return stream;
}

bool OpenStream(std::ios::openmode mode)
{
    std::ofstream &stream = CallStackStream();
    if (stream.is_open())
        stream.close();
    stream.clear();
    stream.open(KaCCallStack::FileName, std::ios::out | mode);
    return stream.is_open();
}
}

void KaCCallStack::Start()
{
    OpenStream(std::ios::trunc);
}

void KaCCallStack::Record(const char *Signature, int Line, const char *File,
                          const char *BuildDate, const char *BuildTime) noexcept
{
    try
    {
        std::ofstream &stream = CallStackStream();
        if (!stream.is_open() && !OpenStream(std::ios::app))
            return;
        const std::time_t now = std::time(nullptr);
        const std::tm *local = std::localtime(&now);
        // localtime can return null; a bare line break then stands in for the date, so the block
        // keeps its lines.
        const char *date = local ? std::asctime(local) : "\n";
        stream << "*********************CALL STACK*********************" << std::endl;
        // asctime's text ends with its own line break.
        stream << "* Date   : " << date << std::flush;
        stream << "* Module : " << Signature << std::endl;
        stream << "* Line   : " << Line << std::endl;
        stream << "* File   : " << File << std::endl;
        stream << "* Make date : " << BuildDate << " " << BuildTime << std::endl;
        stream << "***************************************************" << std::endl;
    }
    catch (...)
    {
    }
}
