// The eleven emitter equations of a particle system: each turns the eight emitter
// parameters into three results, which the system's X, Y and Z choices and flips place
// around the emitter. Types 3, 9 and 10 walk from one creation to the next through the
// parameter P3 and the state below, so successive particles trace a curve.
#ifndef KACEMITTEREQUATION_H
#define KACEMITTEREQUATION_H

#include <cstdint>

#include "math/kacvec3d.h"

// Lives as long as its system: loading and reloading never reset it.
struct KaCEmitterState
{
    int32_t QuadrantCounter = 0;
    int32_t StepCounter = 0;
    float EquationAccumulator = 0.0f;
};

const int KaEmitterParamCount = 8;

// (EquationA, EquationB, EquationC) of Type from P0..P7. Type 3 writes its advanced
// angle back into P[3]. A type outside 0 to 10 answers (0, 0, 0), so the particle is
// born at the emitter. Nothing is validated: a zero divisor gives infinities or NaN.
KaCVec3D KaEmitterEquation(int32_t Type, float P[KaEmitterParamCount], KaCEmitterState &State);

// Spawn := Emitter + offset, where each axis of the offset takes EquationA (choice 0),
// B (1) or C (2) and any other choice keeps that coordinate of the previous Spawn; then
// a flipped axis changes sign before the emitter is added.
void KaPlaceSpawnPoint(const KaCVec3D &Results, const int32_t Choice[3], const bool Flip[3], const KaCVec3D &Emitter,
                       KaCVec3D *Spawn);

#endif
