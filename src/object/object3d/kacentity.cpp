/*
 * Implements the physical entity. Its identity, physics flags, mesh and one collision gizmo are
 * read from a tagged-line file, and each Draw applies the pending rotation and draws the mesh. The
 * entity owns its gizmos in OwnedGizmos and keeps their manager ids in GizmoIds. The gizmo manager
 * holds only raw pointers, so the destructor removes every owned gizmo that the manager still maps
 * to it. Meshes and gizmos are reached through the manager table, and the helpers here check for a
 * missing manager.
 */
#include "object/object3d/kacentity.h"

#include <GL/gl.h>

#include <cctype>
#include <string>
#include <utility>

#include "common/kaccallstack.h"
#include "common/kaccommon.h"
#include "common/kacfilein.h"
#include "common/kacshareddata.h"
#include "manager/kacmanagertable.h"
#include "manager/managerobject/kacmanagergizmo.h"
#include "manager/managerobject/kacmanagermesh.h"
#include "manager/managerobject/kacmanagerobjectpath.h"
#include "math/kacmatrix4x4.h"
#include "math/kacquaternion.h"
#include "math/kacvec4d.h"
#include "object/object3d/gizmo/kacgizmobox.h"
#include "object/object3d/gizmo/kacgizmosphere.h"

using namespace Kalvadan;

namespace
{
// The gizmo kinds a copy can rebuild.
const int GizmoKindBox = 1;
// Only these two kind numbers are rebuilt by CopyGizmo; any other kind yields no copy.
const int GizmoKindSphere = 10;

KaCManagerGizmo *Gizmos()
{
    return GET_MANAGER_GIZMO;
}

// A new default gizmo of the kind of Source, holding Source's gizmo part (its position
// pointer included); null for another kind.
std::unique_ptr<KaCGizmo> CopyGizmo(const KaCGizmo &Source)
{
    std::unique_ptr<KaCGizmo> Copy;
    if (Source.GetKind() == GizmoKindBox)
        Copy.reset(new KaCGizmoBox());
    else if (Source.GetKind() == GizmoKindSphere)
        Copy.reset(new KaCGizmoSphere());
    else
        return Copy;
    static_cast<KaCGizmo &>(*Copy) = Source;
    return Copy;
}

// "NONE" in any letter case.
bool IsNone(const std::string &Name)
{
    static const char Word[] = "none";
    // "None" and "NONE" match, while "NONE " fails on its length of 5.
    if (Name.size() != sizeof(Word) - 1)
        return false;
    for (size_t i = 0; i < Name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(Name[i])) != Word[i])
            return false;
    return true;
}

KaCVec3D Turned(KaCVec3D Axis, const KaCMatrix4x4 &M)
{
    // Normalizing before and after keeps the result at unit length even when the matrix scales.
    Axis.Normalize();
    KaCVec3D Result = Axis * M;
    Result.Normalize();
    return Result;
}

// Without a mesh manager no mesh loads, as for a name it cannot load.
KaId LoadMeshByName(const std::string &Name)
{
    KaCManagerMesh *Meshes = GET_MANAGER_MESH;
    // -1 is the same value as "no mesh", which Draw skips.
    return Meshes != nullptr ? Meshes->Load(Name) : -1;
}

void DrawMeshById(KaId MeshId)
{
    KaCManagerMesh *Meshes = GET_MANAGER_MESH;
    if (Meshes != nullptr)
        Meshes->DrawObject(MeshId);
}
}

KaCEntity::KaCEntity()
    : MaxAcceleration(1.0f, 1.0f, 1.0f), MaxVelocity(10.0f, 10.0f, 10.0f)
{
    SetName("KaCEntity");
    SetType(KAOBJECT_3D_ENTITY);
    // -1 until an identity is read.
    SetId(-1);
    SetPosition(KaCVec3D(0.0f, 0.0f, 0.0f));
}

// The layer, the draw-mesh flag and HigestDistance keep the constructor's values.
KaCEntity::KaCEntity(const KaCEntity &Source)
    : KaCEntity()
{
    Lighted = Source.Lighted;
    DrawAxisFlag = Source.DrawAxisFlag;
    MeshId = Source.MeshId;
    KaCManagerGizmo *Registry = Gizmos();
    // Only the first gizmo is copied; the copy is registered and owned by the new entity.
    if (!Source.GizmoIds.empty() && Registry != nullptr)
    {
        const KaCGizmo *First = Registry->GetObject(Source.GizmoIds.front());
        if (First != nullptr)
        {
            std::unique_ptr<KaCGizmo> Copy = CopyGizmo(*First);
            if (Copy)
                Register(std::move(Copy));
        }
    }
    ShowGizmo = Source.ShowGizmo;
    Acceleration = Source.Acceleration;
    MaxAcceleration = Source.MaxAcceleration;
    Velocity = Source.Velocity;
    MaxVelocity = Source.MaxVelocity;
    ForceToApply = Source.ForceToApply;
    ApplyGravity = Source.ApplyGravity;
    Mass = Source.Mass;
    Static = Source.Static;
    CheckCollision = Source.CheckCollision;
    CheckCollisionMainGizmo = Source.CheckCollisionMainGizmo;
    CheckCollisionSubGizmo = Source.CheckCollisionSubGizmo;
    CheckCollisionMesh = Source.CheckCollisionMesh;
    Actif = Source.Actif;
}

KaCEntity::~KaCEntity()
{
    ForgetGizmos();
}

bool KaCEntity::LoadFile(std::string FileName)
{
    KA_GUARD_BEGIN
    if (FileName.find('.') == std::string::npos)
        FileName += ".ent";
    // The member keeps the path the search found, so Reload reopens that same file.
    KaCFileIn File(KaCManagerObjectPath::FindObjectFile(GetType(), FileName));
    this->FileName = File.FileName;
    const std::string Type = ReadKeys(File);
    // Here the match is case-sensitive, unlike mesh names; any other word reaches BuildGizmo,
    // which builds nothing for a type it does not know.
    if (Type == "NONE")
        return true;
    BuildGizmo(File, Type);
    File.Close();
    // The parameter hides the member, so the log shows the requested name with its extension:
    // "tree" is logged as "tree.ent".
    SharedData->Log << "Load Entity Success:" << FileName << std::endl;
    return true;
    KA_GUARD_END("bool KaCEntity::LoadFile(std::string FileName)")
}

bool KaCEntity::Reload()
{
    KaCFileIn File(FileName);
    const std::string Type = ReadKeys(File);
    // Only the id list is cleared, so SetShowGizmo no longer reaches the earlier gizmos. They stay
    // owned, and the destructor can still remove them from the manager.
    GizmoIds.clear();
    if (Type == "NONE")
        return true;
    BuildGizmo(File, Type);
    File.Close();
    SharedData->Log << "Reload Entity Success:" << FileName << std::endl;
    return true;
}

// The reader takes the next line whatever it holds, so the order below is the file's.
std::string KaCEntity::ReadKeys(KaCFileIn &File)
{
    ReadIdentity(File);
    File.ReadBool("Lighted", &Lighted);
    File.ReadBool("DrawAxis", &DrawAxisFlag);
    File.ReadBool("Apply Gravity", &ApplyGravity);
    File.ReadBool("Static", &Static);
    File.ReadFloat("Mass", &Mass);
    KaCVec3D Place;
    // Previous and current positions agree right after a load.
    if (File.ReadVec3D("Position", &Place))
    {
        SetPosition(Place);
        PreviousPosition = Place;
    }
    File.ReadVec3D("Max Velocity", &MaxVelocity);
    File.ReadVec3D("Max Acceleration", &MaxAcceleration);
    File.ReadBool("Check Collision", &CheckCollision);
    File.ReadBool("Check Collision Main Gizmo", &CheckCollisionMainGizmo);
    File.ReadBool("Check Collision Sub Gizmo", &CheckCollisionSubGizmo);
    File.ReadBool("Check Collision Mesh", &CheckCollisionMesh);
    ReadMesh(File);
    File.ReadFloat("HigestDistance", &HigestDistance);
    // This runs before BuildGizmo shows its new gizmo, so the key reaches only gizmos registered
    // earlier.
    if (File.ReadBool("Show Gizmo", &ShowGizmo))
        SetShowGizmo(ShowGizmo);
    std::string Type;
    File.ReadString("Gizmo Type", &Type);
    return Type;
}

void KaCEntity::ReadMesh(KaCFileIn &File)
{
    std::string Name;
    // The key is still read when MeshGiven is set, which keeps the sequential reader on the
    // following lines, but its value is then ignored.
    if (!File.ReadString("Mesh Name", &Name) || MeshGiven)
        return;
    if (IsNone(Name))
    {
        MeshId = -1;
        return;
    }
    SharedData->Log << "Entity load mesh:" << Name << std::endl;
    MeshId = LoadMeshByName(Name);
}

// The gizmo is registered only once its keys are read: a file that fails on them leaves
// nothing in the gizmo manager.
bool KaCEntity::BuildGizmo(KaCFileIn &File, const std::string &Type)
{
    std::unique_ptr<KaCGizmo> Gizmo;
    if (Type == "BOX")
    {
        std::unique_ptr<KaCGizmoBox> Box(new KaCGizmoBox());
        // Starting from the gizmo's own value keeps that default when the key is absent; the same
        // holds for the sphere's three keys.
        KaCVec3D Size = Box->GetSize();
        if (File.ReadVec3D("Size", &Size))
            Box->SetSize(Size);
        Gizmo = std::move(Box);
    }
    else if (Type == "SPHERE")
    {
        std::unique_ptr<KaCGizmoSphere> Sphere(new KaCGizmoSphere());
        float Value = Sphere->GetRadius();
        if (File.ReadFloat("Radius", &Value))
            Sphere->SetRadius(Value);
        Value = Sphere->GetTheta();
        if (File.ReadFloat("Theta", &Value))
            Sphere->SetTheta(Value);
        Value = Sphere->GetPhi();
        if (File.ReadFloat("Phi", &Value))
            Sphere->SetPhi(Value);
        Gizmo = std::move(Sphere);
    }
    else
        return false;
    // The gizmo shares the entity's position pointer, so it follows the entity without being
    // updated.
    Gizmo->AttachPosition(Position);
    Gizmo->SetColor(KaCVec4D(1.0f, 0.0f, 1.0f, 1.0f));
    Gizmo->SetShow(true);
    Register(std::move(Gizmo));
    return true;
}

void KaCEntity::Register(std::unique_ptr<KaCGizmo> Gizmo)
{
    KaCManagerGizmo *Registry = Gizmos();
    // Without a manager the gizmo is still kept, under id -1.
    const KaId Id = Registry != nullptr ? Registry->Add(Gizmo.get()) : -1;
    GizmoIds.push_back(Id);
    OwnedGizmos.push_back(std::move(Gizmo));
}

void KaCEntity::ForgetGizmos(void)
{
    KaCManagerGizmo *Registry = Gizmos();
    if (Registry == nullptr)
        return;
    // Comparing the pointer leaves an id alone once the manager maps it to some other object.
    for (const std::unique_ptr<KaCGizmo> &Gizmo : OwnedGizmos)
        if (Registry->GetObject(Gizmo->GetId()) == Gizmo.get())
            Registry->Remove(Gizmo->GetId());
}

void KaCEntity::SetShowGizmo(bool Show)
{
    KaCManagerGizmo *Registry = Gizmos();
    if (Registry == nullptr)
        return;
    for (const KaId Id : GizmoIds)
    {
        KaCGizmo *Gizmo = Registry->GetObject(Id);
        if (Gizmo != nullptr)
            Gizmo->SetShow(Show);
    }
}

// Lighting is switched off again also when the mesh's draw fails.
void KaCEntity::Draw()
{
    KA_GUARD_BEGIN
    glTranslatef(Position->x, Position->y, Position->z);
    // Only the field is reset; the registered gizmos keep their show state.
    ShowGizmo = false;
    Turn();
    if (DrawAxisFlag)
        DrawVectors();
    // The vectors above are drawn before the orientation matrix, so they appear in world axes at
    // the entity's position.
    glMultMatrixf(Matrix.GetData());
    if (Lighted)
        glEnable(GL_LIGHTING);
    try
    {
        if (DrawMesh && MeshId != -1)
            DrawMeshById(MeshId);
    }
    catch (...)
    {
        glDisable(GL_LIGHTING);
        throw;
    }
    glDisable(GL_LIGHTING);
    KA_GUARD_END("void KaCEntity::Draw(void)")
}

// Applies the pending rotation angles once, on the right of the orientation, and
// rebuilds the axes from it: target and forward are both the turned x axis.
void KaCEntity::Turn(void)
{
    KaCQuaternion qx, qy, qz;
    qx.FromAxisAngleDegrees(Rotation.x, 1.0f, 0.0f, 0.0f);
    qy.FromAxisAngleDegrees(Rotation.y, 0.0f, 1.0f, 0.0f);
    qz.FromAxisAngleDegrees(Rotation.z, 0.0f, 0.0f, 1.0f);
    // The x, y and z deltas are applied in that order. Zeroing Rotation below makes each pending
    // angle act only once.
    Orientation = ((Orientation * qx) * qy) * qz;
    // Renormalizing keeps repeated products from drifting away from unit length.
    Orientation.Normalize();
    Matrix = Orientation.ToMatrix4x4();
    Rotation = KaCVec3D(0.0f, 0.0f, 0.0f);
    Target = Turned(KaCVec3D(1.0f, 0.0f, 0.0f), Matrix);
    Forward = Target;
    Up = Turned(KaCVec3D(0.0f, 1.0f, 0.0f), Matrix);
    Strafe = Turned(KaCVec3D(0.0f, 0.0f, 1.0f), Matrix);
}

void KaCEntity::DrawVectors(void)
{
    KA_GUARD_BEGIN
    DrawAxis();
    glPushMatrix();
    glScalef(AxisLength, AxisLength, AxisLength);
    KaCVec3D Direction = Velocity;
    // The unit velocity direction is drawn in white and the target in magenta, both scaled to
    // AxisLength.
    Direction.Normalize();
    glBegin(GL_LINES);
    glColor3f(1.0f, 1.0f, 1.0f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(Direction.x, Direction.y, Direction.z);
    glColor3f(1.0f, 0.0f, 1.0f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(Target.x, Target.y, Target.z);
    glEnd();
    glPopMatrix();
    KA_GUARD_END("void KaCEntity::DrawVectors(void)")
}
