#include "loader/kacmodelfacebuilder.h"

#include "math/kacgeometry.h"

namespace
{
// Each corner's basis is solved with that corner first.
const int CornerOrder[3][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}};

void StoreVector(float *Target, const KaCVec3D &v)
{
    Target[0] = v.x;
    Target[1] = v.y;
    Target[2] = v.z;
}
} // namespace

KaCVec3D KaCModelFaceBuilder::ToEngineAxes(float x, float y, float z)
{
    return KaCVec3D(x, z, -y);
}

void KaCModelFaceBuilder::SetTexCoords(const KaCVec2D &t0, const KaCVec2D &t1, const KaCVec2D &t2)
{
    TexCoords[0] = t0;
    TexCoords[1] = t1;
    TexCoords[2] = t2;
}

void KaCModelFaceBuilder::AddFace(KaCModelMesh &Mesh, int Face, const KaCVec3D Corners[3],
                                  bool WriteTexCoords)
{
    AddFace(Mesh, Face, Corners, WriteTexCoords, TriangleNormal(Corners[0], Corners[1], Corners[2]));
}

void KaCModelFaceBuilder::AddFace(KaCModelMesh &Mesh, int Face, const KaCVec3D Corners[3],
                                  bool WriteTexCoords, const KaCVec3D &Reference)
{
    const size_t base = 9 * static_cast<size_t>(Face);
    float *texCoords = Mesh.TexCoords + 6 * static_cast<size_t>(Face);
    for (int corner = 0; corner < 3; ++corner)
    {
        const int *order = CornerOrder[corner];
        const size_t at = base + 3 * corner;
        KaCVec3D normal;
        ComputeTangentBasis(Corners[order[0]], Corners[order[1]], Corners[order[2]],
                            TexCoords[order[0]], TexCoords[order[1]], TexCoords[order[2]], Reference,
                            U[corner], V[corner], normal);
        if (!WriteTexCoords || !TexCoordsSpanArea(TexCoords[order[0]], TexCoords[order[1]], TexCoords[order[2]]))
            normal = Reference;
        StoreVector(Mesh.Vertices + at, Corners[corner]);
        StoreVector(Mesh.Normals + at, normal);
        StoreVector(Mesh.Binormals + at, U[corner]);
        StoreVector(Mesh.Tangents + at, V[corner]);
        if (WriteTexCoords)
        {
            texCoords[2 * corner] = TexCoords[corner].x;
            texCoords[2 * corner + 1] = TexCoords[corner].y;
        }
    }
}
