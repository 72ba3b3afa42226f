/*
 * Steps every entity once a frame and offers collision tests between entities' gizmos and mesh
 * faces. Apply clears the collision pairs and calls Integrate. Integrate turns the clock ticks
 * since the last step into seconds and hands each entity to Move, which returns at once for an
 * entity without a position. Move sends an entity with a pending force through ApplyForce and
 * otherwise shifts it by its velocity. TestCollision fills the pairs that the next Apply clears,
 * and Init sets LastStepTime before the first step. The helpers in the unnamed namespace reach
 * gizmos and face lists through the gizmo and mesh managers, either of which may be absent.
 */
#include "manager/kacmanagerphysics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/kaccallstack.h"
#include "common/kacexception.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagerentity.h"
#include "manager/managerobject/kacmanagergizmo.h"
#include "manager/managerobject/kacmanagermesh.h"
#include "manager/managerobject/kacmanagertime.h"
#include "math/kacvec2d.h"
#include "math/kacvec4d.h"
#include "object/object3d/gizmo/kacgizmocollision.h"
#include "object/object3d/kacentity.h"
#include "object/object3d/mesh/kacmeshgroup.h"

namespace
{
const KaCVec3D Zero(0.0f, 0.0f, 0.0f);

// The entity's first gizmo as the gizmo manager holds it; null when it has none.
KaCGizmo *FirstGizmo(const KaCEntity &Entity)
{
    KaCManagerGizmo *Gizmos = GET_MANAGER_GIZMO;
    if (Gizmos == nullptr || Entity.GetGizmoIds().empty())
        return nullptr;
    return Gizmos->GetObject(Entity.GetGizmoIds().front());
}

// The face gizmos of an entity's mesh. A group joins its children's lists into a new
// list for the caller, held in Made; mesh data hands out the list it keeps.
struct KaCFaceList
{
    std::vector<KaCGizmo *> *Gizmos = nullptr;
    std::unique_ptr<std::vector<KaCGizmo *>> Made;
};

// Null Gizmos, after MeshLine or ListLine in the log, when the entity's mesh or its face
// list is missing.
KaCFaceList FaceGizmos(const KaCEntity &Entity, const char *MeshLine, const char *ListLine)
{
    KaCFaceList Faces;
    KaCManagerMesh *Meshes = GET_MANAGER_MESH;
    KaCMesh *Mesh = Meshes != nullptr ? Meshes->GetObject(Entity.GetMeshId()) : nullptr;
    if (Mesh == nullptr)
    {
        SharedData->Log << MeshLine << std::endl;
        return Faces;
    }
    Faces.Gizmos = Mesh->GetFaceGizmoList();
    // The group's list becomes owned by Faces and is freed when Faces goes out of scope, early
    // return included; a plain mesh's list stays with the mesh.
    if (dynamic_cast<KaCMeshGroup *>(Mesh) != nullptr)
        Faces.Made.reset(Faces.Gizmos);
    if (Faces.Gizmos == nullptr)
        SharedData->Log << ListLine << std::endl;
    return Faces;
}

// A face gizmo has no position until the first move gives it one.
void MoveBy(KaCGizmo &Gizmo, const KaCEntity &Entity)
{
    if (Entity.GetPosition() == nullptr)
        return;
    const KaCVec3D From = Gizmo.GetPosition() != nullptr ? Gizmo.GetPositionValue() : Zero;
    // A gizmo at (1, 0, 0) on an entity at (2, 3, 0) ends at (3, 3, 0), and a second call takes it
    // to (5, 6, 0).
    Gizmo.SetPosition(From + Entity.GetPositionValue());
}

// The distance along one axis from speed u to speed v under acceleration a.
float Covered(float a, float u, float v)
{
    // From v² = u² + 2ad: a = 2, u = 1 and v = 3 give (9 - 1) / 4 = 2.
    return a != 0.0f ? (v * v - u * u) / (2.0f * a) : 0.0f;
}
}

KaCManagerPhysics *KaCManagerPhysics::CreateSingleton(void)
{
    KA_GUARD_BEGIN
    return CreateInstance<KaCManagerPhysics>(KaSingletonForm::ThrowFatal,
                                             "KaCManagerPhysics::FATAL ERROR CreateSingleton FAILED",
                                             "KaCManagerPhysics::ERROR Singleton already created");
    KA_GUARD_END("KaCManagerPhysics* KaCManagerPhysics::CreateSingleton(void)")
}

KaCManagerPhysics::KaCManagerPhysics()
KA_GUARD_BEGIN_WITH(KaCManager("KaCManagerPhysics"), Clock(KaCManagerTime::GetTime))
KA_GUARD_END("KaCManagerPhysics::KaCManagerPhysics(void)")

void KaCManagerPhysics::Init()
{
    try
    {
        SetPriority(2);
        LastStepTime = Clock();
        LastApplyTime = 0;
        Gravity = KaCVec3D(0.0f, -0.981f, 0.0f);
        Constant = 10.0;
        SetActive(true);
        WriteInitLine();
    }
    catch (...)
    {
        SetActive(false);
        throw KaCExpInitObjectError("KaCManagerPhysics::INIT FAILED Manager disabled");
    }
}

void KaCManagerPhysics::Apply(void)
{
    KA_GUARD_BEGIN
    CollisionPairs.clear();
    Integrate();
    LastApplyTime = Clock();
    KA_GUARD_END("void KaCManagerPhysics::Apply(void)")
}

// The clock is read twice, as the step time and as the next step's origin.
void KaCManagerPhysics::Integrate(void)
{
    // Subtracting as unsigned keeps the tick count right across a clock wrap; 250 then 265 gives
    // 15 ticks, a step of 0.15 s.
    const uint32_t Elapsed = static_cast<uint32_t>(Clock()) - static_cast<uint32_t>(LastStepTime);
    TimeStep = static_cast<double>(Elapsed) / 100.0;
    LastStepTime = Clock();
    KaCManagerEntity *Entities = GET_MANAGER_ENTITY;
    // TimeStep and LastStepTime are already updated, so without an entity manager the step origin
    // still moves on.
    if (Entities == nullptr)
        return;
    const float Seconds = static_cast<float>(TimeStep);
    for (const auto &Entry : *Entities->GetObjectMap())
        Move(*Entry.second, Seconds);
}

void KaCManagerPhysics::Move(KaCEntity &Entity, float Seconds)
{
    if (Entity.GetPosition() == nullptr)
        return;
    const KaCVec3D Force = Zero + Entity.GetForceToApply();
    // A velocity of (0, 0, 2) over 0.5 s takes the position's z down by 1.
    if (Force != Zero)
        ApplyForce(&Entity, Force);
    else if (Entity.GetVelocity() != Zero)
        Entity.SetPosition(Entity.GetPositionValue() - Entity.GetVelocity() * Seconds);
}

// The heading is the target vector the entity's last Draw left. A component with no
// acceleration moves by 0, not by its velocity, unless the whole acceleration is 0.
void KaCManagerPhysics::ApplyForce(KaCEntity *Entity, const KaCVec3D &Force)
{
    const float Seconds = static_cast<float>(TimeStep);
    // The rotation turns by one whole rotation velocity per call, not scaled by the step time.
    Entity->SetRotation(Entity->GetRotation() + Entity->GetRotationVelocity());
    Entity->SetAcceleration((Entity->Target * Force) / Entity->GetMass());
    const KaCVec3D a = Entity->GetAcceleration();
    const KaCVec3D u = Entity->GetVelocity();
    Entity->SetVelocity(a * Seconds + u);
    const KaCVec3D v = Entity->GetVelocity();
    // With a = (0, 2, 0), u = (1, 1, 0) and 1 s, v becomes (1, 3, 0) and d is (0, 2, 0): the x
    // component moves nothing.
    const KaCVec3D d = a.Length() == 0.0f ? u * Seconds
                                          : KaCVec3D(Covered(a.x, u.x, v.x), Covered(a.y, u.y, v.y),
                                                     Covered(a.z, u.z, v.z));
    Entity->SetPosition(Entity->GetPositionValue() + Entity->Target * d);
    // The force is spent, so the next frame moves the entity by its velocity unless a new force is
    // set.
    Entity->ClearForceToApply();
}

void KaCManagerPhysics::TestCollision(void)
{
    KaCManagerEntity *Entities = GET_MANAGER_ENTITY;
    if (Entities == nullptr || Entities->GetNumberObject() == 0)
        return;
    // Each entity's test also needs the collision flag of this first entity, not only its own.
    const KaCEntity *First = Entities->GetFirstObject();
    for (const auto &Entry : *Entities->GetObjectMap())
    {
        KaCEntity &Entity = *Entry.second;
        KaCGizmo *Own = FirstGizmo(Entity);
        if (Own != nullptr)
            Own->SetColor(KaCVec4D(1.0f, 1.0f, 1.0f, 1.0f));
        if (Entity.GetPosition() == nullptr || Entity.GetPositionValue() == Entity.GetPreviousPosition() ||
            !Entity.IsMoved())
            continue;
        // Only an entity that passed the position checks loses its moved flag; one still at its
        // previous position keeps it.
        Entity.SetMoved(false);
        if (!Entity.GetCheckCollision() || !First->GetCheckCollision())
            continue;
        if (SharedData->WriteOnScreen != nullptr)
        {
            KaCVec2D Where(400.0f, 400.0f);
            SharedData->WriteOnScreen(Where, "TEST COLLISION", 0, 1.0f, "font", KaCVec3D(1.0f, 0.0f, 0.0f));
        }
        for (const auto &Other : *Entities->GetObjectMap())
        {
            // Map keys decide identity, so an entity is never tested against itself.
            if (Other.first == Entry.first)
                continue;
            const KaCGizmo *Theirs = FirstGizmo(*Other.second);
            // When both entities have moved, the meeting can be recorded in each one's turn, in
            // both orders.
            if (Own != nullptr && Theirs != nullptr && TestGizmoCollision(Own, Theirs))
                CollisionPairs.push_back(std::make_pair(&Entity, Other.second));
        }
    }
}

bool KaCManagerPhysics::TestEntityGizmos(KaCEntity *First, KaCEntity *Second)
{
    KaCManagerGizmo *Gizmos = GET_MANAGER_GIZMO;
    bool Result = false;
    if (Gizmos == nullptr)
        return Result;
    for (const Kalvadan::KaId i : First->GetGizmoIds())
        for (const Kalvadan::KaId j : Second->GetGizmoIds())
        {
            const KaCGizmo *A = Gizmos->GetObject(i);
            const KaCGizmo *B = Gizmos->GetObject(j);
            // First's ids run outside and Second's inside, so the answer is that of First's last
            // id against Second's last id.
            Result = A != nullptr && B != nullptr && TestGizmoCollision(A, B);
        }
    return Result;
}

void KaCManagerPhysics::TestMeshCollision(KaCEntity *First, KaCEntity *Second)
{
    const KaCFaceList FirstFaces = FaceGizmos(*First, "MeshObject1 NULL", "VecGizmoObject1 NULL");
    const KaCFaceList SecondFaces = FaceGizmos(*Second, "MeshObject2 NULL", "VecGizmoObject2 NULL");
    // Returning here still frees any group list either FaceList holds.
    if (FirstFaces.Gizmos == nullptr || SecondFaces.Gizmos == nullptr)
        return;
    for (KaCGizmo *Face : *FirstFaces.Gizmos)
        MoveBy(*Face, *First);
    for (KaCGizmo *Face : *SecondFaces.Gizmos)
        MoveBy(*Face, *Second);
    // Every face of the first mesh is tested against every face of the second: 3 and 4 faces make
    // 12 tests.
    for (const KaCGizmo *A : *FirstFaces.Gizmos)
        for (const KaCGizmo *B : *SecondFaces.Gizmos)
            if (TestGizmoCollision(A, B))
                SharedData->Log << "MESH COLLISION" << std::endl;
}
