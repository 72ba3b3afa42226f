// Placeholder for key-frame meshes: it can be created and registered through its file
// tag, reads nothing and draws nothing.
#ifndef KACMESHANIMATION_H
#define KACMESHANIMATION_H

#include <string>

#include "object/object3d/mesh/kacmesh.h"

class KaCMeshAnimation : public KaCMesh
{
public:
    KaCMeshAnimation();
    // Reads nothing.
    explicit KaCMeshAnimation(std::string Name);
    ~KaCMeshAnimation() override {}

    void Draw() override;
    void Draw(int KeyFrame) override {}
};

#endif
