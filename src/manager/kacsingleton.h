// The single-instance rule of the managers. A class's CreateSingleton calls
// KaCreateSingleton<Class>(form) inside its call-stack guard: the first call builds the
// instance with new (constructor only); a later call either throws
// KaCExpSingletonCreation or says so on standard output and returns the instance.
#ifndef KACSINGLETON_H
#define KACSINGLETON_H

#include <iostream>

#include "common/kacexception.h"

enum class KaSingletonForm
{
    Throw,
    Return
};

template <class Class>
struct KaCSingletonState
{
    static inline bool Created = false;
    static inline Class *Instance = nullptr;
};

template <class Class>
Class *KaCreateSingleton(KaSingletonForm form)
{
    typedef KaCSingletonState<Class> State;
    if (State::Created)
    {
        if (form == KaSingletonForm::Throw)
            throw KaCExpSingletonCreation();
        std::cout << "Error singleton already created" << std::endl;
        return State::Instance;
    }
    State::Created = true;
    State::Instance = new Class();
    return State::Instance;
}

// A destroyed instance frees its class for a later CreateSingleton (tests build several).
template <class Class>
void KaForgetSingleton(const Class *Destroyed)
{
    typedef KaCSingletonState<Class> State;
    if (State::Instance == Destroyed)
    {
        State::Created = false;
        State::Instance = nullptr;
    }
}

#endif
