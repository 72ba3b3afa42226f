// The single-instance rule of the managers and the shared data. A class's
// CreateSingleton calls KaCreateSingleton<Class>(form) inside its call-stack guard: the
// first call builds the instance with new (constructor only); a later call either throws
// KaCExpSingletonCreation or says so on standard output and returns the instance. The
// physics manager's form carries its own lines instead: one for a later call, one for a
// construction that fails. Destroying the instance frees the class for a later
// CreateSingleton (tests build several); managers have their base do it, other classes
// call KaForgetSingleton.
#ifndef KACSINGLETON_H
#define KACSINGLETON_H

#include <iostream>

#include "common/kacexception.h"

enum class KaSingletonForm
{
    Throw,
    Return,
    // A later call throws KaCExpSingletonCreation holding LaterText; a failed
    // construction leaves no instance and throws it holding FatalText, which the kernel
    // writes to the log as it stands.
    ThrowFatal
};

template <class Class>
struct KaCSingletonState
{
    static inline bool Created = false;
    static inline Class *Instance = nullptr;

    static void Forget()
    {
        Created = false;
        Instance = nullptr;
    }
};

template <class Class>
Class *KaCreateSingleton(KaSingletonForm form, const char *FatalText = "", const char *LaterText = "")
{
    typedef KaCSingletonState<Class> State;
    if (State::Created)
    {
        if (form == KaSingletonForm::ThrowFatal)
            throw KaCExpSingletonCreation(LaterText);
        if (form == KaSingletonForm::Throw)
            throw KaCExpSingletonCreation();
        std::cout << "Error singleton already created" << std::endl;
        return State::Instance;
    }
    State::Created = true;
    if (form != KaSingletonForm::ThrowFatal)
    {
        State::Instance = new Class();
        return State::Instance;
    }
    try
    {
        State::Instance = new Class();
    }
    catch (...)
    {
        State::Created = false;
        State::Instance = nullptr;
        throw KaCExpSingletonCreation(FatalText);
    }
    return State::Instance;
}

// An object that is not the instance (one a test built with new) frees nothing.
template <class Class>
void KaForgetSingleton(const Class *Destroyed)
{
    if (KaCSingletonState<Class>::Instance == Destroyed)
        KaCSingletonState<Class>::Forget();
}

#endif
