// The physics manager (slot MANAGER_PHYSICS): moves every entity of the entity manager's
// registry once a frame, active or not. The kernel calls Apply after the message drain
// and before the render pass; an entity with a pending force takes a force step, any
// other moves against its velocity. Listens to no message group. The collision
// operations below are offered but run by no frame step.
#ifndef KACMANAGERPHYSICS_H
#define KACMANAGERPHYSICS_H

#include <utility>
#include <vector>

#include "manager/kacmanager.h"
#include "math/kacvec3d.h"

class KaCEntity;

class KaCManagerPhysics : public KaCManager
{
public:
    // The engine clock in 10 ms units; KaCManagerTime::GetTime unless a test sets another.
    typedef int (*KaClock)(void);
    typedef std::vector<std::pair<KaCEntity *, KaCEntity *>> KaCCollisionPairs;

    // A second call throws KaCExpSingletonCreation with "KaCManagerPhysics::ERROR
    // Singleton already created"; a failed construction with "KaCManagerPhysics::FATAL
    // ERROR CreateSingleton FAILED".
    static KaCManagerPhysics *CreateSingleton(void);

    KaCManagerPhysics();

    // The first step measures its time from the clock's value here, so entities do not
    // jump by their velocity times the clock's age. A failure disables the manager and
    // throws KaCExpInitObjectError.
    void Init() override;

    void Apply(void);
    void Integrate(void);
    void ApplyForce(KaCEntity *Entity, const KaCVec3D &Force);

    // Pairs of moved entities with checked collisions whose first gizmos meet.
    void TestCollision(void);
    // The answer of the last gizmo pair tested; false when either entity has no gizmo.
    bool TestEntityGizmos(KaCEntity *First, KaCEntity *Second);
    // Moves the face gizmos of both entities' meshes by their entity's position (every
    // call adds it again; the tests read the faces' corners, which stay as they are),
    // then logs "MESH COLLISION" once for each meeting pair of faces. A missing mesh or
    // face list is logged and ends the test.
    void TestMeshCollision(KaCEntity *First, KaCEntity *Second);

    void SetClock(KaClock NewClock) { Clock = NewClock; }
    int GetLastStepTime() const { return LastStepTime; }
    int GetLastApplyTime() const { return LastApplyTime; }
    double GetTimeStep() const { return TimeStep; }
    KaCVec3D GetGravity() const { return Gravity; }
    double GetConstant() const { return Constant; }
    const KaCCollisionPairs &GetCollisionPairs() const { return CollisionPairs; }

private:
    // Walks no entity without a position: SetPosition would give it one of its own.
    void Move(KaCEntity &Entity, float Seconds);

    KaClock Clock;
    KaCVec3D Gravity;
    int LastStepTime = 0;
    double TimeStep = 0.0;
    double Constant = 0.0;
    int LastApplyTime = 0;
    KaCCollisionPairs CollisionPairs;
};

#endif
