// The mesh a model file becomes: an ordered list of child meshes drawn, switched and
// queried as one. The group holds its children without owning them (the mesh manager
// frees the children of the groups it builds).
#ifndef KACMESHGROUP_H
#define KACMESHGROUP_H

#include <string>
#include <vector>

#include "object/object3d/mesh/kacmesh.h"

class KaCMeshGroup : public KaCMesh
{
public:
    KaCMeshGroup();
    // Reads nothing: an empty group under the default name.
    explicit KaCMeshGroup(std::string Name);
    ~KaCMeshGroup() override {}

    void Draw() override;
    // Every child, first to last, with the same key frame.
    void Draw(int KeyFrame) override;
    // A new list joining the children's lists in order; the caller frees the list, the
    // gizmos in it stay the children's.
    std::vector<KaCGizmo *> *GetFaceGizmoList() override;
    // Stores the flag and passes it on to every child, one log line a child.
    void SetShowTBN(bool Show) override;

    void AddMesh(KaCMesh *Mesh);
    const std::vector<KaCMesh *> &GetChildren() const { return Children; }

private:
    std::vector<KaCMesh *> Children;
};

#endif
