// Program entry: one kernel, its start-up, then its frame loop.
#include <stdexcept>
#include <string>

#include "common/kacclosesignal.h"
#include "common/kacexception.h"
#include "common/kacuserreport.h"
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
    // The reader's exception carries the bare name of the file it could not open.
    catch (const KaCExpFileNotFound &caught)
    {
        return caught.Text.empty() ? "file not found" : "File not found: " + caught.Text;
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
        KaReportFatal("KaCKernel::FATAL ERROR engine stopped: " + Describe(std::current_exception()));
        return 1;
    }
}
