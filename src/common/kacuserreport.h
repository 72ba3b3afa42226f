// Lines for the person who started the engine, on standard error, where a terminal shows
// them: the reason of a fatal stop, and a run that goes on without its window or its
// sound. Each names "Kernel.log" by its full path, since it holds the details.
#ifndef KACUSERREPORT_H
#define KACUSERREPORT_H

#include <string>

// The full path of "Kernel.log", which the kernel opens in the working folder.
std::string KaLogPath(void);

// Line goes to the log (appended to "Kernel.log" while the shared log is not open) and
// to standard error, followed there by where the engine must run from when "../Config"
// is missing, and by the log's path.
void KaReportFatal(const std::string &Line);

// KaReportFatal, then the program ends with status 1.
[[noreturn]] void KaFatalStop(const std::string &Line);

// Line on standard error, with the log's path; the log is not written.
void KaTellUser(const std::string &Line);

#endif
