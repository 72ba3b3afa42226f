// The view frustum as six inward-facing planes (right, left, bottom, top, far, near),
// rebuilt each frame from OpenGL's projection and modelview matrices; answers point,
// sphere, cube and eight-point box visibility tests.
#ifndef KACFRUSTUM_H
#define KACFRUSTUM_H

#include "math/kacvec3d.h"

class KaCFrustum
{
public:
    enum KaFrustumPlane
    {
        FRUSTUM_RIGHT = 0,
        FRUSTUM_LEFT = 1,
        FRUSTUM_BOTTOM = 2,
        FRUSTUM_TOP = 3,
        FRUSTUM_FAR = 4,
        FRUSTUM_NEAR = 5,
        FRUSTUM_PLANE_COUNT = 6
    };

    // The planes mean nothing until the first Update.
    KaCFrustum();

    // Both arrays hold 16 floats in OpenGL's column-major order, as read with glGetFloatv.
    void Update(const float Projection[16], const float Modelview[16]);
    // Divides plane Index by the length of its normal; an index outside 0..5 is ignored.
    void NormalizePlane(int Index);

    // Points on a plane count as outside.
    bool PointInFrustum(float x, float y, float z) const;
    // A sphere touching a plane from outside counts as outside.
    bool SphereInFrustum(float x, float y, float z, float Radius) const;
    // Conservative: may keep a cube lying outside near a frustum corner.
    bool CubeInFrustum(float x, float y, float z, float HalfSize) const;
    // True only when one of the eight points lies inside all six planes.
    bool BoxInFrustum(const KaCVec3D Points[8]) const;

    // a, b, c, d of plane Index (0..5).
    const float *GetPlane(int Index) const { return Planes[Index]; }

private:
    // Signed distance of a point from plane Index, positive inside.
    float PlaneDistance(int Index, float x, float y, float z) const;

    float Planes[FRUSTUM_PLANE_COUNT][4];
};

#endif
