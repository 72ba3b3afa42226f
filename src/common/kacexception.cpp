/*
 * Turns the exception being handled into KaCExpDraw, keeping the failure text of engine and
 * standard exceptions.
 */
#include "common/kacexception.h"

#include <exception>

void KaRethrowAsDrawFailure(const char *Fallback)
{
    try
    {
        // If no exception is active, this bare throw calls std::terminate.
        throw;
    }
    catch (const KaCExpDraw &)
    {
        throw;
    }
    catch (const KaCException &Failure)
    {
        throw KaCExpDraw(Failure.Text);
    }
    catch (const std::exception &Failure)
    {
        throw KaCExpDraw(Failure.what());
    }
    catch (...)
    {
        throw KaCExpDraw(Fallback);
    }
}
