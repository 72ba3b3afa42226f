// A bare store of nine floats filled by the quaternion conversions (row order,
// element 3r + c) and read by KaCVec3D's product (column order, element 3c + r).
#ifndef KACMATRIX3X3_H
#define KACMATRIX3X3_H

class KaCMatrix3x3
{
public:
    KaCMatrix3x3();
    virtual ~KaCMatrix3x3();

    float Data[9];
};

#endif
