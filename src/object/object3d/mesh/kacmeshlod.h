// Placeholder for level-of-detail meshes: it can be created and registered through its file
// tag, reads nothing and draws nothing.
#ifndef KACMESHLOD_H
#define KACMESHLOD_H

#include <string>

#include "object/object3d/mesh/kacmesh.h"

class KaCMeshLOD : public KaCMesh
{
public:
    KaCMeshLOD();
    // Reads nothing.
    explicit KaCMeshLOD(std::string Name);
    ~KaCMeshLOD() override {}

    void Draw() override;
    void Draw(int KeyFrame) override {}
};

#endif
