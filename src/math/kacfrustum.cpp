/*
 * Builds the six frustum planes from the product of the projection and modelview matrices and
 * answers visibility tests against them. Each plane comes from a fixed recipe applied to that
 * product and is then normalised, so PlaneDistance returns a true distance, which the sphere test
 * compares with its radius. Update must run before any test gives a meaningful result. Each test
 * rejects on its own rule against the planes.
 */
#include "math/kacfrustum.h"

#include <cmath>

namespace
{
// Each plane is clip column 3 plus or minus another column: (column, sign).
struct KaPlaneRecipe
{
    int Column;
    float Sign;
};

// The entries follow the order of the KaFrustumPlane enum, which GetPlane indices rely on.
const KaPlaneRecipe PlaneRecipes[KaCFrustum::FRUSTUM_PLANE_COUNT] = {
    {0, -1.0f}, // right
    {0, 1.0f},  // left
    {1, 1.0f},  // bottom
    {1, -1.0f}, // top
    {2, -1.0f}, // far
    {2, 1.0f},  // near
};
}

KaCFrustum::KaCFrustum() : Planes{} {}

void KaCFrustum::Update(const float Projection[16], const float Modelview[16])
{
    const float *P = Projection;
    const float *M = Modelview;
    float Clip[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            Clip[4 * r + c] = M[4 * r] * P[c] + M[4 * r + 1] * P[4 + c] + M[4 * r + 2] * P[8 + c] +
                              M[4 * r + 3] * P[12 + c];

    for (int i = 0; i < FRUSTUM_PLANE_COUNT; ++i)
    {
        const KaPlaneRecipe &Recipe = PlaneRecipes[i];
        for (int k = 0; k < 4; ++k)
            Planes[i][k] = Clip[4 * k + 3] + Recipe.Sign * Clip[4 * k + Recipe.Column];
        NormalizePlane(i);
    }
}

void KaCFrustum::NormalizePlane(int Index)
{
    if (Index < 0 || Index >= FRUSTUM_PLANE_COUNT)
        return;
    float *p = Planes[Index];
    const float Magnitude = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    for (int k = 0; k < 4; ++k)
        p[k] /= Magnitude;
}

float KaCFrustum::PlaneDistance(int Index, float x, float y, float z) const
{
    const float *p = Planes[Index];
    // Positive inside because the planes face inward.
    return p[0] * x + p[1] * y + p[2] * z + p[3];
}

bool KaCFrustum::PointInFrustum(float x, float y, float z) const
{
    for (int i = 0; i < FRUSTUM_PLANE_COUNT; ++i)
        if (PlaneDistance(i, x, y, z) <= 0.0f)
            return false;
    return true;
}

bool KaCFrustum::SphereInFrustum(float x, float y, float z, float Radius) const
{
    for (int i = 0; i < FRUSTUM_PLANE_COUNT; ++i)
        if (PlaneDistance(i, x, y, z) <= -Radius)
            return false;
    return true;
}

bool KaCFrustum::CubeInFrustum(float x, float y, float z, float HalfSize) const
{
    for (int i = 0; i < FRUSTUM_PLANE_COUNT; ++i)
    {
        bool AnyCornerInside = false;
        // Bits 0, 1 and 2 of Corner choose the x, y and z sides; the cube is rejected only when
        // all eight corners lie behind one single plane.
        for (int Corner = 0; Corner < 8 && !AnyCornerInside; ++Corner)
        {
            const float cx = x + ((Corner & 1) ? HalfSize : -HalfSize);
            const float cy = y + ((Corner & 2) ? HalfSize : -HalfSize);
            const float cz = z + ((Corner & 4) ? HalfSize : -HalfSize);
            AnyCornerInside = PlaneDistance(i, cx, cy, cz) > 0.0f;
        }
        if (!AnyCornerInside)
            return false;
    }
    return true;
}

bool KaCFrustum::BoxInFrustum(const KaCVec3D Points[8]) const
{
    for (int Point = 0; Point < 8; ++Point)
    {
        const KaCVec3D &p = Points[Point];
        bool Inside = true;
        // The plane loop stops at the first plane that leaves this point outside.
        for (int i = 0; i < FRUSTUM_PLANE_COUNT && Inside; ++i)
            Inside = PlaneDistance(i, p.x, p.y, p.z) > 0.0f;
        if (Inside)
            return true;
    }
    return false;
}
