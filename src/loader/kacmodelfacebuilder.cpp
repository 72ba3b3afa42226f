#include "loader/kacmodelfacebuilder.h"

#include <cmath>
#include <cstring>

#include "math/kacgeometry.h"

namespace
{
// Each corner's basis is solved with that corner first.
const int CornerOrder[3][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}};

bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameBits(const KaCVec3D &a, const KaCVec3D &b)
{
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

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

// Corner Corner's basis is that of corner 0 when its terms are corner 0's, bit for bit,
// with every sign turned or none (a quotient of two negated terms is the same float),
// and, where the terms solve nothing, its carried U and V are corner 0's.
bool KaCModelFaceBuilder::SameBasisAsFirst(const KaCTangentTerms Terms[3], int Corner) const
{
    const KaCTangentTerms &first = Terms[0], &other = Terms[Corner];
    if (first.Solved() != other.Solved())
        return false;
    if (!first.Solved())
        return SameBits(U[Corner], U[0]) && SameBits(V[Corner], V[0]);
    const bool turned = !SameBits(other.Axis[0].x, first.Axis[0].x);
    for (const KaCVec3D *q : {&first.Axis[0], &first.Axis[1], &first.Axis[2]})
        if (std::isnan(q->x) || std::isnan(q->y) || std::isnan(q->z))
            return false;
    for (int k = 0; k < 3; ++k)
    {
        const KaCVec3D &q = first.Axis[k];
        const KaCVec3D expected = turned ? KaCVec3D(-q.x, -q.y, -q.z) : q;
        if (!SameBits(other.Axis[k], expected))
            return false;
    }
    return true;
}

void KaCModelFaceBuilder::AddFace(KaCModelMesh &Mesh, int Face, const KaCVec3D Corners[3],
                                  bool WriteTexCoords, const KaCVec3D &Reference)
{
    KaCTangentTerms terms[3];
    for (int corner = 0; corner < 3; ++corner)
    {
        const int *order = CornerOrder[corner];
        terms[corner] = TangentTerms(Corners[order[0]], Corners[order[1]], Corners[order[2]], TexCoords[order[0]],
                                     TexCoords[order[1]], TexCoords[order[2]]);
    }
    // The three corners solve the same equations; most often to the same bits, and then
    // the basis is solved once.
    const bool shared = SameBasisAsFirst(terms, 1) && SameBasisAsFirst(terms, 2);
    KaCVec3D normals[3];
    for (int corner = 0; corner < 3; ++corner)
    {
        if (shared && corner > 0)
        {
            U[corner] = U[0];
            V[corner] = V[0];
            normals[corner] = normals[0];
            continue;
        }
        SolveTangentBasis(terms[corner], Reference, U[corner], V[corner], normals[corner]);
        // A face without texture coordinates of its own, or whose coordinates span no
        // area, takes the reference as its normal.
        if (!WriteTexCoords || !terms[corner].Solved())
            normals[corner] = Reference;
    }
    const size_t base = 9 * static_cast<size_t>(Face);
    float *texCoords = Mesh.TexCoords + 6 * static_cast<size_t>(Face);
    for (int corner = 0; corner < 3; ++corner)
    {
        const size_t at = base + 3 * corner;
        StoreVector(Mesh.Vertices + at, Corners[corner]);
        StoreVector(Mesh.Normals + at, normals[corner]);
        StoreVector(Mesh.Binormals + at, U[corner]);
        StoreVector(Mesh.Tangents + at, V[corner]);
        if (WriteTexCoords)
        {
            texCoords[2 * corner] = TexCoords[corner].x;
            texCoords[2 * corner + 1] = TexCoords[corner].y;
        }
    }
}
