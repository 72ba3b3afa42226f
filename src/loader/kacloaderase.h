// The ASE reader's entry: reads the file with KaCASEReader, then builds one
// KaCModelMesh per "*GEOMOBJECT", named after the object's material.
#ifndef KACLOADERASE_H
#define KACLOADERASE_H

#include "loader/kacasedata.h"
#include "loader/kacmodel.h"
#include "loader/kacmodelfacebuilder.h"

// Builds the meshes of one load, one object after the other.
class KaCASEMeshBuilder
{
public:
    explicit KaCASEMeshBuilder(const KaCASEData &Data) : Data(Data) {}

    // Null when the object cannot be built: no valid material, fewer faces or
    // texture faces than it counts, or an index outside its list.
    KaCModelMesh *Build(const KaCASEObject &Object);

private:
    bool CanBuild(const KaCASEObject &Object) const;
    bool AddFace(KaCModelMesh &Mesh, const KaCASEObject &Object, int Face);

    const KaCASEData &Data;
    KaCModelFaceBuilder FaceBuilder;
};

// Never throws; reports through Model->Message. A file that does not open leaves
// the record unchanged.
void LoadASE(KaCModel *Model);
// Saving models is not supported; does nothing.
void SaveASE(KaCModel *Model);

#endif
