// A log stream: a standard output file stream in the stream family. Constructed
// closed; its owner opens it ("Kernel.log" for the shared data, "Game.log" for the game).
// A log that cannot be written (a folder, a full disk, a dangling link) says so once on
// standard error; the engine runs on without it.
#ifndef KACFLUXLOGFILE_H
#define KACFLUXLOGFILE_H

#include <fstream>
#include <streambuf>
#include <string>

#include "flux/kacflux.h"

class KaCFluxLogFile : public KaCFlux, public std::ofstream
{
public:
    KaCFluxLogFile();
    ~KaCFluxLogFile();

    // The standard open; a file that does not open is reported at once.
    void open(const std::string &FileName, std::ios_base::openmode Mode = std::ios_base::out);

private:
    // Hands everything to the file's own buffer and reports the first write it refuses.
    class KaCWatchedBuffer : public std::streambuf
    {
    public:
        KaCWatchedBuffer(std::streambuf *File, KaCFluxLogFile &Owner) : File(File), Owner(Owner) {}

    protected:
        int_type overflow(int_type Character) override;
        std::streamsize xsputn(const char *Text, std::streamsize Count) override;
        int sync() override;

    private:
        std::streambuf *File;
        KaCFluxLogFile &Owner;
    };

    // One line on standard error per opened file, naming it and the system's reason.
    void ReportFailure(void);

    KaCWatchedBuffer Watched;
    // Empty until an open: a stream never opened drops its lines silently.
    std::string FileName;
    bool Reported = false;
};

#endif
