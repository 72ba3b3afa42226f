// The physical scene object, read from ".ent" files: a mesh of the mesh manager named by
// its id, box or sphere gizmos registered in the gizmo manager and attached to its
// position, motion state for the physics step, and the flags the entity manager's layer
// pass reads. Draw turns the orientation by the pending rotation angles and draws the mesh.
#ifndef KACENTITY_H
#define KACENTITY_H

#include <memory>
#include <string>
#include <vector>

#include "common/kaobjecttype.h"
#include "math/kacvec3d.h"
#include "object/object3d/kacobject3d.h"

class KaCFileIn;
class KaCGizmo;

class KaCEntity : public KaCObject3D
{
public:
    // Layers 0 to 10 are drawn; the constructor's is the middle one.
    static const int LayerCount = 11;

    KaCEntity();
    // A copy shares the source's mesh and gets a new gizmo of the kind of the source's
    // first one, at the default size of that kind, attached to the source's position.
    // The copy has a position (0, 0, 0) of its own, and no file.
    KaCEntity(const KaCEntity &Source);
    KaCEntity &operator=(const KaCEntity &) = delete;
    // Takes the gizmos this entity built out of the gizmo manager and frees them. The
    // gizmo manager's slot comes before the entity manager's, so it is still there when
    // the managers are destroyed in reverse slot order.
    ~KaCEntity() override;

    // Translates, turns, draws the mesh. The caller pushes and pops the matrix.
    void Draw() override;
    // Reads the stored full path again; every reload that meets a box or a sphere adds a
    // new gizmo, while the earlier ones stay registered and attached.
    bool Reload() override;
    // Appends ".ent" to a name without a dot and finds it through the entity search
    // paths; failures leave as exceptions.
    bool LoadFile(std::string FileName) override;

    KaCVec3D GetVelocity() const { return Velocity; }
    void SetVelocity(const KaCVec3D &NewVelocity) { Velocity = NewVelocity; }
    KaCVec3D GetAcceleration() const { return Acceleration; }
    void SetAcceleration(const KaCVec3D &NewAcceleration) { Acceleration = NewAcceleration; }
    KaCVec3D GetMaxVelocity() const { return MaxVelocity; }
    KaCVec3D GetMaxAcceleration() const { return MaxAcceleration; }
    void AddForce(const KaCVec3D &Force) { ForceToApply = ForceToApply + Force; }
    KaCVec3D GetForceToApply() const { return ForceToApply; }
    void ClearForceToApply() { ForceToApply = KaCVec3D(0.0f, 0.0f, 0.0f); }
    float GetMass() const { return Mass; }

    void SetActif(bool Actif) { this->Actif = Actif; }
    bool GetActif() const { return Actif; }
    void SetDrawAxis(bool Draw) { DrawAxisFlag = Draw; }
    bool GetDrawAxis() const { return DrawAxisFlag; }
    bool GetLighted() const { return Lighted; }
    void SetLayer(int NewLayer) { Layer = NewLayer; }
    int GetLayer() const { return Layer; }
    void SetDrawMesh(bool Draw) { DrawMesh = Draw; }
    bool GetDrawMesh() const { return DrawMesh; }

    Kalvadan::KaId GetMeshId() const { return MeshId; }
    // A particle system's emitter draws the system's renderer in place of its file's mesh:
    // a mesh given here stays through later reads of the file.
    void SetMeshId(Kalvadan::KaId Id)
    {
        MeshId = Id;
        MeshGiven = true;
    }
    const std::vector<Kalvadan::KaId> &GetGizmoIds() const { return GizmoIds; }
    // The gizmos stay registered, attached and owned; the entity only stops listing them.
    void ClearGizmoIds() { GizmoIds.clear(); }
    // Passes the flag to every listed gizmo the gizmo manager holds; the entity's own
    // Show Gizmo field is left as it is.
    void SetShowGizmo(bool Show);
    bool GetShowGizmo() const { return ShowGizmo; }

    void SetApplyGravity(bool Apply) { ApplyGravity = Apply; }
    bool GetApplyGravity() const { return ApplyGravity; }
    bool GetStatic() const { return Static; }
    void SetCheckCollision(bool Check) { CheckCollision = Check; }
    bool GetCheckCollision() const { return CheckCollision; }
    bool GetCheckCollisionMainGizmo() const { return CheckCollisionMainGizmo; }
    bool GetCheckCollisionSubGizmo() const { return CheckCollisionSubGizmo; }
    bool GetCheckCollisionMesh() const { return CheckCollisionMesh; }
    float GetHigestDistance() const { return HigestDistance; }

    // The axis lines, then white to the velocity's direction and magenta to the target.
    void DrawVectors(void);

private:
    // The keys from "Object name" to "Gizmo Type", in their order; answers the type.
    std::string ReadKeys(KaCFileIn &File);
    void ReadMesh(KaCFileIn &File);
    // A box or a sphere by the exact type word, its size keys read, attached, coloured,
    // shown and registered; false for any other word.
    bool BuildGizmo(KaCFileIn &File, const std::string &Type);
    void Register(std::unique_ptr<KaCGizmo> Gizmo);
    void ForgetGizmos(void);
    void Turn(void);

    bool Lighted = true;
    bool DrawAxisFlag = true;
    Kalvadan::KaId MeshId = -1;
    // Set by SetMeshId: the file's "Mesh Name" is then read and passed over.
    bool MeshGiven = false;
    float HigestDistance = 0.0f;
    std::vector<Kalvadan::KaId> GizmoIds;
    bool ShowGizmo = false;
    KaCVec3D Acceleration;
    KaCVec3D MaxAcceleration;
    KaCVec3D Velocity;
    KaCVec3D MaxVelocity;
    KaCVec3D ForceToApply;
    bool ApplyGravity = false;
    float Mass = 1.0f;
    bool Static = false;
    bool CheckCollision = false;
    bool CheckCollisionMainGizmo = false;
    bool CheckCollisionSubGizmo = false;
    bool CheckCollisionMesh = false;
    bool Actif = true;
    int Layer = 5;
    bool DrawMesh = true;
    // Every gizmo this entity built, also those a reload left behind in the registry.
    std::vector<std::unique_ptr<KaCGizmo>> OwnedGizmos;
};

#endif
