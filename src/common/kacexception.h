// The engine's exception family. Every engine exception is a KaCException that
// carries one failure text; the derived classes only tell the kind of failure.
#ifndef KACEXCEPTION_H
#define KACEXCEPTION_H

#include <string>

class KaCException
{
public:
    std::string Text;

    KaCException() {}
    explicit KaCException(const std::string &text) : Text(text) {}
};

#define KA_DECLARE_EXCEPTION(Name, Base)                               \
    class Name : public Base                                           \
    {                                                                  \
    public:                                                            \
        Name() {}                                                      \
        explicit Name(const std::string &text) : Base(text) {}         \
    };

KA_DECLARE_EXCEPTION(KaCExpFileNotFound, KaCException)
KA_DECLARE_EXCEPTION(KaCExpFileReadError, KaCException)
KA_DECLARE_EXCEPTION(KaCExpStringNotFound, KaCException)
KA_DECLARE_EXCEPTION(KaCExpExtensionNotFound, KaCException)
KA_DECLARE_EXCEPTION(KaCExpMultitexturing, KaCExpExtensionNotFound)
KA_DECLARE_EXCEPTION(KaCExpRecordObject, KaCException)
KA_DECLARE_EXCEPTION(KaCExpInitObjectError, KaCException)
KA_DECLARE_EXCEPTION(KaCExpReadFlux, KaCException)
KA_DECLARE_EXCEPTION(KaCExpDraw, KaCException)
KA_DECLARE_EXCEPTION(KaCExpSingletonCreation, KaCException)

#undef KA_DECLARE_EXCEPTION

// Called inside a catch by a drawing step: the failure being handled, as the render
// pass counts it (KaCExpDraw with the failure's text; Fallback when it has none).
[[noreturn]] void KaRethrowAsDrawFailure(const char *Fallback);

#endif
