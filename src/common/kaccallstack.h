// The call-stack guard. A guarded method runs its body between KA_GUARD_BEGIN and
// KA_GUARD_END("signature"): whatever leaves the body appends one record to
// "callstack.log" and is thrown on unchanged, so a failure leaves one record per
// guarded method it passes, innermost first.
//
//   void KaCFluxConsol::Push(std::string Message)
//   {
//       KA_GUARD_BEGIN
//       CurrentLine += Message;
//       KA_GUARD_END("void KaCFluxConsol::Push(std::string Message)")
//   }
//
// Constructors use the pair as a function-try-block so that member construction is
// guarded too:  KaCSharedData::KaCSharedData(void) KA_GUARD_BEGIN ... KA_GUARD_END(...)
// A constructor that hands its bases arguments opens it with them:
//   KaCManagerSky::KaCManagerSky() KA_GUARD_BEGIN_WITH(KaCManagerObject("KaCManagerSky"))
//
// Destructors use KA_DESTRUCTOR_GUARD_BEGIN / KA_DESTRUCTOR_GUARD_END(...) inside their
// body: a destructor cannot pass a failure on, so its record is written and then the
// program ends; the pair says that this is meant.
#ifndef KACCALLSTACK_H
#define KACCALLSTACK_H

#include <string>

class KaCCallStack
{
public:
    static const char *const FileName; // "callstack.log"

    // Empties the file; the kernel calls it once when the engine starts.
    static void Start();
    // Appends one record. Never throws: a record that cannot be written is lost.
    static void Record(const char *Signature, int Line, const char *File,
                       const char *BuildDate, const char *BuildTime) noexcept;
};

#define KA_GUARD_BEGIN try {
#define KA_GUARD_BEGIN_WITH(...) try : __VA_ARGS__ {
#define KA_GUARD_END(Signature)                                                   \
    }                                                                             \
    catch (...)                                                                   \
    {                                                                             \
        KaCCallStack::Record(Signature, __LINE__, __FILE__, __DATE__, __TIME__);  \
        throw;                                                                    \
    }

#define KA_DESTRUCTOR_GUARD_BEGIN                                                 \
    _Pragma("GCC diagnostic push")                                                \
    _Pragma("GCC diagnostic ignored \"-Wterminate\"")                             \
    KA_GUARD_BEGIN
#define KA_DESTRUCTOR_GUARD_END(Signature)                                        \
    KA_GUARD_END(Signature)                                                       \
    _Pragma("GCC diagnostic pop")

#endif
