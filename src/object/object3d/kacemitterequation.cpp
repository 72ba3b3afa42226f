/*
 * Computes spawn offsets for a particle emitter. A type-indexed equation maps eight parameters to
 * three values, and KaPlaceSpawnPoint routes and flips them onto the axes before adding the
 * emitter position. Most types are closed forms of the parameters. Spiral writes its angle back
 * into P[3], and Quadrants reads and updates the shared state, so their output depends on earlier
 * calls.
 */
#include "object/object3d/kacemitterequation.h"

#include <cmath>

namespace
{
// The constants as single-precision values: pi/100, 3pi/100, pi/25, pi/20, 3pi/50, 2pi.
const float PiOver100 = 0.03141593f;
const float ThreePiOver100 = 0.09424778f;
const float PiOver25 = 0.12566371f;
const float PiOver20 = 0.15707964f;
const float ThreePiOver50 = 0.18849556f;
const float TwoPi = 6.2831855f;

// A spiral walked one step a creation: P0 steps a turn, the radius from P1 towards P2,
// the height falling from P5, and the angle back to 0 after more than P4 turns.
KaCVec3D Spiral(float P[KaEmitterParamCount])
{
    // Example: P0 = 4, P1 = 1, P2 = 3, P3 = 0, P4 = 2, P5 = 10. The angle becomes pi/2, Steps is
    // 1, the radius is 1 + 0.5 = 1.5, and the height is 10 - 1.25 = 8.75.
    P[3] += TwoPi / P[0];
    const float Angle = P[3];
    const float RadiusStep = (P[2] - P[1]) / P[0];
    const float Steps = Angle / (TwoPi / P[0]);
    const float HeightStep = P[5] / (P[4] * P[0]);
    const float Radius = Steps * RadiusStep + P[1];
    // The reset comes once Steps exceeds P4 * P0 (8 in the example, at step 9). The point returned
    // still uses the angle from before the reset.
    if (Steps / P[0] > P[4])
        P[3] = 0.0f;
    return KaCVec3D(std::cos(Angle) * Radius, P[5] - Steps * HeightStep, std::sin(Angle) * Radius);
}

// Four mirrored quadrants on rings whose radius grows by P5 every P6 creations and
// wraps to P0 / 2 once it reaches P4 * P5.
KaCVec3D Quadrants(float P[KaEmitterParamCount], KaCEmitterState &State)
{
    // The counter picks the quadrant: 0 gives (+, +), 1 gives (-, +), 2 gives (-, -), 3 gives (+,
    // -), and it wraps to 0 when it reaches P[3].
    float X = std::sqrt(std::cos(P[2]) * P[1] * P[1] + P[0] * P[0]);
    float Z = std::sqrt(std::sin(P[2]) * P[1] * P[1] + P[0] * P[0]);
    if (State.QuadrantCounter == 1 || State.QuadrantCounter == 2)
        X = -X;
    if (State.QuadrantCounter == 2 || State.QuadrantCounter == 3)
        Z = -Z;
    State.QuadrantCounter += 1;
    if (static_cast<float>(State.QuadrantCounter) >= P[3])
        State.QuadrantCounter = 0;
    State.StepCounter += 1;
    if (static_cast<float>(State.StepCounter) >= P[6])
    {
        State.StepCounter = 0;
        State.EquationAccumulator += P[5];
    }
    float &Radius = State.EquationAccumulator;
    // Example with P0 = 10, P4 = 3, P5 = 2 and P6 = 1: the radius runs 2, 4, and then, instead of
    // 6, it becomes 0 and so P0 / 2 = 5.
    if (P[4] * P[5] <= Radius)
        Radius = 0.0f;
    if (Radius == 0.0f)
        Radius = P[0] / 2.0f;
    return KaCVec3D(X * Radius, P[7], Z * Radius);
}

KaCVec3D Knot(const float P[KaEmitterParamCount])
{
    // A is the curve parameter, and P1 scales the terms it multiplies.
    const float A = P[0];
    return KaCVec3D(5.0f * P[1] * std::cos(ThreePiOver100 * A) + 3.0f * std::cos(PiOver100 * A),
                    5.0f * P[1] * std::sin(ThreePiOver100 * A) + 3.0f * std::sin(PiOver100 * A),
                    2.0f * std::sin(PiOver25 * A) + std::sin(ThreePiOver100 * A) * 2.0f * std::sin(PiOver20 * A / 2.0f) -
                        2.0f * P[1] * std::sin(ThreePiOver50 * A));
}
}

KaCVec3D KaEmitterEquation(int32_t Type, float P[KaEmitterParamCount], KaCEmitterState &State)
{
    switch (Type)
    {
    case 0:
        // Type 0 returns the first three parameters unchanged.
        return KaCVec3D(P[0], P[1], P[2]);
    case 1:
        // Each axis takes the absolute difference of two parameters, divided by P6 and multiplied
        // by P7.
        return KaCVec3D(std::fabs(P[0] - P[3]) / P[6] * P[7], std::fabs(P[1] - P[4]) / P[6] * P[7],
                        std::fabs(P[2] - P[5]) / P[6] * P[7]);
    case 2:
    {
        // A point on a circle of radius P0 at height P5, whose angle comes from the difference of
        // P1 and P2.
        const float u = std::fabs(PiOver100 * P[1] - PiOver100 * P[2]) / P[3] * P[4];
        return KaCVec3D(std::cos(u) * P[0], P[5], std::sin(u) * P[0]);
    }
    case 3:
        return Spiral(P);
    case 4:
        return KaCVec3D(2.0f * std::cos(2.0f * P[0]) * P[1] + std::cos(P[0]),
                        std::sin(P[0]) - 2.0f * std::sin(2.0f * P[0]) * P[1],
                        std::sin(3.0f * P[0]) * (2.0f * P[2]) * P[1]);
    case 5:
        return Knot(P);
    case 6:
    {
        // w is the distance of the point from the z axis at angle P3.
        const float w = std::cos(P[2] * P[3]) * P[0] + P[1];
        return KaCVec3D(std::cos(P[3]) * w, std::sin(P[3]) * w, std::sin(P[2] * P[3]) * P[0]);
    }
    case 7:
    {
        const float s = P[0] - 1.0f;
        return KaCVec3D((s * std::cos(P[2]) + P[3] * std::cos(s * P[2])) * P[4], P[5],
                        (s * std::sin(P[2]) - P[3] * std::sin(s * P[2])) * P[4]);
    }
    case 8:
        return KaCVec3D(P[1] / std::sin(P[0]), P[3], P[2] / std::cos(P[0]));
    case 9:
    {
        float &g = State.EquationAccumulator;
        // The accumulator is overwritten rather than added to, so the result depends only on P0 to
        // P3. Quadrants uses the same field as its radius.
        g = P[3] * PiOver100 + TwoPi / P[0];
        return KaCVec3D(std::cos(g) * P[1], P[2], std::sin(g / 2.0f) * (std::sin(g) * P[1]));
    }
    case 10:
        return Quadrants(P, State);
    default:
        return KaCVec3D(0.0f, 0.0f, 0.0f);
    }
}

void KaPlaceSpawnPoint(const KaCVec3D &Results, const int32_t Choice[3], const bool Flip[3], const KaCVec3D &Emitter,
                       KaCVec3D *Spawn)
{
    const float Result[3] = {Results.x, Results.y, Results.z};
    float *Axis[3] = {&Spawn->x, &Spawn->y, &Spawn->z};
    for (int i = 0; i < 3; ++i)
    {
        // Example: choices {2, 0, 5} and flips {false, true, false} give the offset (C, -A,
        // previous z), before the emitter is added.
        if (Choice[i] >= 0 && Choice[i] <= 2)
            *Axis[i] = Result[Choice[i]];
        if (Flip[i])
            *Axis[i] = -*Axis[i];
    }
    *Spawn = Emitter + *Spawn;
}
