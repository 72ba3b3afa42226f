// Writes one triangle of a KaCModelMesh the way every model reader does: positions in
// engine axes, texture coordinates, and the per-face normal, tangent and binormal.
// It keeps, for one load, the tangent basis of each corner and the last texture
// coordinates, which the next triangles start from (see AddFace).
#ifndef KACMODELFACEBUILDER_H
#define KACMODELFACEBUILDER_H

#include "loader/kacmodel.h"
#include "math/kacgeometry.h"
#include "math/kacvec2d.h"
#include "math/kacvec3d.h"

class KaCModelFaceBuilder
{
public:
    // A file position (x, y, z) is stored as (x, z, -y): the files have z up, the
    // engine y up.
    static KaCVec3D ToEngineAxes(float x, float y, float z);

    // Texture coordinates of the next faces, kept until set again, so that a mesh
    // without coordinates computes its bases from the last ones of the load.
    void SetTexCoords(const KaCVec2D &t0, const KaCVec2D &t1, const KaCVec2D &t2);

    // Face Face of Mesh from its three stored corners; the reference normal that
    // turns the normal is the triangle's own (p1 - p0) x (p2 - p0). A face without
    // texture coordinates of its own, or whose coordinates span no area, takes the
    // reference as its normal: the carried-over basis belongs to another triangle.
    void AddFace(KaCModelMesh &Mesh, int Face, const KaCVec3D Corners[3], bool WriteTexCoords);
    void AddFace(KaCModelMesh &Mesh, int Face, const KaCVec3D Corners[3], bool WriteTexCoords,
                 const KaCVec3D &Reference);

private:
    bool SameBasisAsFirst(const KaCTangentTerms Terms[3], int Corner) const;

    KaCVec2D TexCoords[3];
    // A corner's U and V start from what the same corner got on the previous triangle:
    // an axis whose texture terms give no solution keeps those values.
    KaCVec3D U[3];
    KaCVec3D V[3];
};

#endif
