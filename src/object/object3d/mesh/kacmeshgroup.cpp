/*
 * A group has no geometry of its own. Every call it gets is passed to its children in the order
 * AddMesh received them, so drawing, the TBN switch and the gizmo query reach exactly the meshes
 * added so far, and an empty group does nothing.
 */
#include "object/object3d/mesh/kacmeshgroup.h"

#include <memory>

#include "common/kaccallstack.h"
#include "common/kacshareddata.h"
#include "common/kaobjecttype.h"

using namespace Kalvadan;

KaCMeshGroup::KaCMeshGroup()
KA_GUARD_BEGIN
    SetName("KaCMeshGroup");
    SetType(KAOBJECT_3D_MESH_GROUP);
    SetId(-1);
KA_GUARD_END("KaCMeshGroup::KaCMeshGroup(void)")

KaCMeshGroup::KaCMeshGroup(std::string Name) : KaCMeshGroup()
{
    KA_GUARD_BEGIN
    LoadFile(Name);
    KA_GUARD_END("KaCMeshGroup::KaCMeshGroup(std::string Name)")
}

void KaCMeshGroup::Draw()
{
    KA_GUARD_BEGIN
    Draw(0);
    KA_GUARD_END("void KaCMeshGroup::Draw(void)")
}

void KaCMeshGroup::Draw(int KeyFrame)
{
    KA_GUARD_BEGIN
    for (KaCMesh *Child : Children)
        Child->Draw(KeyFrame);
    KA_GUARD_END("void KaCMeshGroup::Draw(int KeyFrame)")
}

std::vector<KaCGizmo *> *KaCMeshGroup::GetFaceGizmoList()
{
    KA_GUARD_BEGIN
    std::unique_ptr<std::vector<KaCGizmo *>> Joined(new std::vector<KaCGizmo *>());
    for (KaCMesh *Child : Children)
    {
        const std::vector<KaCGizmo *> *const Own = Child->GetFaceGizmoList();
        // A child that has no list yet, such as a data mesh before BuildFaceGizmoList, adds
        // nothing instead of failing.
        if (Own != nullptr)
            Joined->insert(Joined->end(), Own->begin(), Own->end());
    }
    // Ownership of the vector passes to the caller here, and each call builds a fresh one.
    return Joined.release();
    KA_GUARD_END("std::vector<KaCGizmo*>* KaCMeshGroup::GetFaceGizmoList(void)")
}

void KaCMeshGroup::SetShowTBN(bool Show)
{
    KA_GUARD_BEGIN
    ShowTBN = Show;
    for (KaCMesh *Child : Children)
    {
        // The log line sits inside the loop, so a group with no children writes nothing and one
        // with three children writes three lines.
        SharedData->Log << (Show ? "tbnnnnnnnnnnnnnnn     KaCMeshGroup  Enable" : "tbnnnnnnnnnnnnnnn     KaCMeshGroup  Disable")
                        << std::endl;
        Child->SetShowTBN(Show);
    }
    KA_GUARD_END("void KaCMeshGroup::SetShowTBN(bool Show)")
}

void KaCMeshGroup::AddMesh(KaCMesh *Mesh)
{
    KA_GUARD_BEGIN
    Children.push_back(Mesh);
    KA_GUARD_END("void KaCMeshGroup::AddMesh(KaCMesh *Mesh)")
}
