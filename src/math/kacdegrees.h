// Degrees to radians in single precision, as the cameras and the sky dome turn their
// angles before the trigonometric functions.
#ifndef KACDEGREES_H
#define KACDEGREES_H

inline float DegreesToRadians(float Degrees)
{
    return Degrees * (3.14159265358979f / 180.0f);
}

#endif
