#include "common/kacshareddata.h"

#include <iostream>

#include "common/kaccallstack.h"

KaCSharedData *SharedData = nullptr;

bool KaCSharedData::Created = false;
KaCSharedData *KaCSharedData::Instance = nullptr;

KaCSharedData *KaCSharedData::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    if (Created)
    {
        std::cout << "Error singleton already created" << std::endl;
        return Instance;
    }
    Created = true;
    Instance = new KaCSharedData();
    return Instance;
    KA_GUARD_END("KaCSharedData* KaCSharedData::CreateSingleton(void)")
}

KaCSharedData::KaCSharedData(void)
KA_GUARD_BEGIN
    Self = this;
    CameraPosition = nullptr;
    ViewVector = nullptr;
    FacesDrawn = 0;
    WriteOnScreen = nullptr;
    WriteDirectOnScreen = nullptr;
KA_GUARD_END("KaCSharedData::KaCSharedData(void)")

// A destructor cannot pass a failure on: its record is written, then the program ends.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
KaCSharedData::~KaCSharedData(void)
{
    KA_GUARD_BEGIN
    // Lets a later CreateSingleton build a new blackboard.
    Created = false;
    if (Instance == this)
        Instance = nullptr;
    KA_GUARD_END("KaCSharedData::~KaCSharedData(void)")
}
#pragma GCC diagnostic pop
