// Program entry: one kernel, its start-up, then its frame loop.
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "common/kacclosesignal.h"
#include "common/kacexception.h"
#include "common/kacshareddata.h"
#include "kackernel.h"

namespace
{
KaCKernel *Kernel = nullptr;

std::string Describe(std::exception_ptr failure)
{
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const KaCException &caught)
    {
        return caught.Text.empty() ? "engine exception" : caught.Text;
    }
    catch (const std::exception &caught)
    {
        return caught.what();
    }
    catch (...)
    {
        return "unknown exception";
    }
}

// One line in "Kernel.log", through the shared log when it is open.
void LogFatal(const std::string &Text)
{
    const std::string line = "KaCKernel::FATAL ERROR engine stopped: " + Text;
    if (SharedData && SharedData->Log.is_open())
        SharedData->Log << line << std::endl;
    else
        std::ofstream("Kernel.log", std::ios::app) << line << std::endl;
    std::cerr << line << std::endl;
}
}

int main(int argc, char *argv[])
{
    KaCatchCloseSignals();
    try
    {
        Kernel = new KaCKernel();
        Kernel->Init();
        const int Status = Kernel->Run();
        Kernel->DestroyManagers();
        return Status;
    }
    catch (...)
    {
        LogFatal(Describe(std::current_exception()));
        return 1;
    }
}
