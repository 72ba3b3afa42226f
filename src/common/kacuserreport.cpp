/*
 * Reports to the person running the engine. A fatal line goes to the shared log when it is open;
 * otherwise it is appended straight to Kernel.log. The line then goes to standard error with a
 * hint about the working folder and the log's full path. KaFatalStop ends the process after that
 * report, while KaTellUser only prints.
 */
#include "common/kacuserreport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "common/kacshareddata.h"

namespace
{
const char *const LogName = "Kernel.log";
const char *const ConfigFolder = "../Config";

// Every path the engine opens is relative to bin/ of its runtime tree; started from
// anywhere else it finds none of its settings.
void TellWhereToRunFrom(void)
{
    std::error_code failure;
    // A failed check sets failure and answers false, so a folder that cannot be inspected prints
    // the hint just as a missing one does.
    if (std::filesystem::is_directory(ConfigFolder, failure))
        return;
    std::cerr << "Kalvadan runs from the bin/ folder of its runtime tree, beside Config/, Data/ and data/: "
              << std::filesystem::current_path(failure).string() << " has no " << ConfigFolder << std::endl;
}
}

std::string KaLogPath(void)
{
    std::error_code failure;
    const std::filesystem::path Path = std::filesystem::absolute(LogName, failure);
    return failure ? std::string(LogName) : Path.lexically_normal().string();
}

void KaReportFatal(const std::string &Line)
{
    if (SharedData && SharedData->Log.is_open())
        SharedData->Log << Line << std::endl;
    else
        std::ofstream(LogName, std::ios::app) << Line << std::endl;
    std::cerr << Line << std::endl;
    TellWhereToRunFrom();
    std::cerr << "The engine's log is " << KaLogPath() << std::endl;
}

void KaFatalStop(const std::string &Line)
{
    KaReportFatal(Line);
    std::exit(1);
}

void KaTellUser(const std::string &Line)
{
    std::cerr << Line << " (details in " << KaLogPath() << ")" << std::endl;
}
