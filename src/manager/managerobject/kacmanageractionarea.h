// The action-area manager (slot MANAGER_ACTION_AREA): loads action areas (the load
// manager's kind KAOBJECT_3D_ACTION_AREA, MANAGER_ACTIONAREA_LOAD), owns them, and tests
// each against the camera once a frame in the render pass, after the animations (Draw).
// Answers the kernel messages and the MANAGER_ACTIONAREA_* messages; resets forget nothing.
#ifndef KACMANAGERACTIONAREA_H
#define KACMANAGERACTIONAREA_H

#include <string>

#include "manager/managerobject/kacmanagerobject.h"
#include "object/object3d/kacactionarea.h"

class KaCManagerActionArea : public KaCManagerObject<KaCActionArea *>
{
public:
    // A second call while the manager exists throws KaCExpSingletonCreation.
    static KaCManagerActionArea *CreateSingleton(void);

    KaCManagerActionArea();

    void Init() override;
    // Areas stay registered and keep their inside flags.
    void Reset() override;
    // Every area reads its file again; the first failure stops the walk and goes on.
    void Reload() override;
    void InputMessage(KaCMessage *MessagePtr) override;
    // Every area's test, in registry order; failures go on unchanged.
    void Draw() override;

    // A new area from FileName, registered; its id. What reading the file throws goes on,
    // and then nothing is registered; a file the load manager refuses gives -1.
    Kalvadan::KaId Load(std::string FileName);
};

#endif
