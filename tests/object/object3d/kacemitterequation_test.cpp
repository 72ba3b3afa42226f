// The emitter equations: where each choice, flip and the emitter's position put the
// spawn point, and the equations that walk from one creation to the next (the spiral's
// angle, the quadrant and ring state, a kept coordinate that climbs).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "object/object3d/kacemitterequation.h"

namespace
{
const float Pi = 3.14159265f;

struct KaCSpawnCase
{
    const char *What;
    int32_t Choice[3];
    bool Flip[3];
    KaCVec3D Expected;
};

void ExpectVec(const KaCVec3D &Expected, const KaCVec3D &Actual, const char *What)
{
    EXPECT_NEAR(Expected.x, Actual.x, 1e-4f) << What;
    EXPECT_NEAR(Expected.y, Actual.y, 1e-4f) << What;
    EXPECT_NEAR(Expected.z, Actual.z, 1e-4f) << What;
}

// One creation: the equation, then the placement around Emitter.
KaCVec3D Create(int32_t Type, float P[KaEmitterParamCount], KaCEmitterState &State, const int32_t Choice[3],
                const bool Flip[3], const KaCVec3D &Emitter, KaCVec3D *Spawn)
{
    KaPlaceSpawnPoint(KaEmitterEquation(Type, P, State), Choice, Flip, Emitter, Spawn);
    return *Spawn;
}

const int32_t Straight[3] = {0, 1, 2};
const bool NoFlip[3] = {false, false, false};
}

TEST(KaCEmitterEquationTest, TypeZeroPlacesEachResultByItsChoiceAndFlipBeforeTheEmitter)
{
    const KaCSpawnCase Cases[] = {
        {"choices 0 1 2", {0, 1, 2}, {false, false, false}, KaCVec3D(11.0f, 2.0f, 3.0f)},
        {"choices 2 2 0", {2, 2, 0}, {false, false, false}, KaCVec3D(13.0f, 3.0f, 1.0f)},
        {"flip Y", {0, 1, 2}, {false, true, false}, KaCVec3D(11.0f, -2.0f, 3.0f)},
        {"flip X comes before the emitter", {0, 1, 2}, {true, false, false}, KaCVec3D(9.0f, 2.0f, 3.0f)},
    };
    for (const KaCSpawnCase &Case : Cases)
    {
        float P[KaEmitterParamCount] = {1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        KaCEmitterState State;
        KaCVec3D Spawn;
        ExpectVec(Case.Expected, Create(0, P, State, Case.Choice, Case.Flip, KaCVec3D(10.0f, 0.0f, 0.0f), &Spawn),
                  Case.What);
    }
}

TEST(KaCEmitterEquationTest, ATypeOutsideTheTableSpawnsAtTheEmitter)
{
    for (const int32_t Type : {-1, 11, 1000})
    {
        float P[KaEmitterParamCount] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f};
        KaCEmitterState State;
        KaCVec3D Spawn(50.0f, 50.0f, 50.0f);
        ExpectVec(KaCVec3D(4.0f, 5.0f, 6.0f),
                  Create(Type, P, State, Straight, NoFlip, KaCVec3D(4.0f, 5.0f, 6.0f), &Spawn), "unknown type");
    }
}

// A choice outside 0 to 2 keeps the previous spawn coordinate, which already holds the
// emitter's: the height climbs by the emitter's height at every creation.
TEST(KaCEmitterEquationTest, AKeptCoordinateAddsTheEmitterAtEveryCreation)
{
    float P[KaEmitterParamCount] = {1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    KaCEmitterState State;
    const int32_t KeepY[3] = {0, 3, 2};
    KaCVec3D Spawn;
    for (int Creation = 1; Creation <= 4; ++Creation)
        EXPECT_FLOAT_EQ(5.0f * Creation, Create(0, P, State, KeepY, NoFlip, KaCVec3D(0.0f, 5.0f, 0.0f), &Spawn).y);
}

// P0 = 4 steps a turn, one turn (P4 = 1): the angle rises by pi/2 a creation and falls
// back to 0 right after the creation whose step count passes 4 has used it.
TEST(KaCEmitterEquationTest, TheSpiralAdvancesItsAngleAndStartsAgainAfterItsTurns)
{
    float P[KaEmitterParamCount] = {4.0f, 0.0f, 4.0f, 0.0f, 1.0f, 8.0f, 0.0f, 0.0f};
    KaCEmitterState State;
    const float Angles[] = {Pi / 2, Pi, 3 * Pi / 2, 2 * Pi};
    for (int i = 0; i < 4; ++i)
    {
        const KaCVec3D Result = KaEmitterEquation(3, P, State);
        EXPECT_NEAR(Angles[i], P[3], 1e-5f) << "creation " << i + 1;
        const float Steps = static_cast<float>(i + 1);
        // Radius grows by (P2 - P1) / P0 = 1 a step; the height falls by P5 / (P4 P0) = 2.
        EXPECT_NEAR(std::cos(Angles[i]) * Steps, Result.x, 1e-4f);
        EXPECT_NEAR(8.0f - 2.0f * Steps, Result.y, 1e-4f);
        EXPECT_NEAR(std::sin(Angles[i]) * Steps, Result.z, 1e-4f);
    }
    const KaCVec3D Fifth = KaEmitterEquation(3, P, State);
    EXPECT_FLOAT_EQ(0.0f, P[3]) << "reset after the fifth step";
    EXPECT_NEAR(std::cos(5 * Pi / 2) * 5.0f, Fifth.x, 1e-4f) << "the fifth creation used its angle";
    KaEmitterEquation(3, P, State);
    EXPECT_NEAR(Pi / 2, P[3], 1e-5f);
}

TEST(KaCEmitterEquationTest, TheQuadrantsTurnEveryCreationUpToP3)
{
    struct
    {
        float P3;
        std::vector<int> Signs; // 0: +x +z, 1: -x +z, 2: -x -z, 3: +x -z
    } Cases[] = {{4.0f, {0, 1, 2, 3, 0, 1}}, {2.0f, {0, 1, 0, 1, 0}}};
    for (const auto &Case : Cases)
    {
        // X and Z are both sqrt(P0^2) = 1 with P1 = 0; the ring radius stays P0 / 2.
        float P[KaEmitterParamCount] = {1.0f, 0.0f, 0.0f, Case.P3, 10.0f, 0.0f, 1.0f, 7.0f};
        KaCEmitterState State;
        for (size_t i = 0; i < Case.Signs.size(); ++i)
        {
            const KaCVec3D Result = KaEmitterEquation(10, P, State);
            const int Quadrant = Case.Signs[i];
            const float ExpectedX = (Quadrant == 1 || Quadrant == 2) ? -0.5f : 0.5f;
            const float ExpectedZ = (Quadrant == 2 || Quadrant == 3) ? -0.5f : 0.5f;
            EXPECT_FLOAT_EQ(ExpectedX, Result.x) << "P3 " << Case.P3 << " creation " << i;
            EXPECT_FLOAT_EQ(7.0f, Result.y);
            EXPECT_FLOAT_EQ(ExpectedZ, Result.z) << "P3 " << Case.P3 << " creation " << i;
        }
    }
}

// The ring grows by P5 every P6 creations and wraps to P0 / 2 at P4 * P5; with P5 = 0
// it stays at P0 / 2 for ever.
TEST(KaCEmitterEquationTest, TheRingRadiusGrowsEveryP6CreationsAndWraps)
{
    float P[KaEmitterParamCount] = {2.0f, 0.0f, 0.0f, 1.0f, 3.0f, 1.5f, 2.0f, 0.0f};
    KaCEmitterState State;
    const float Radii[] = {1.0f, 2.5f, 2.5f, 4.0f, 4.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < sizeof(Radii) / sizeof(Radii[0]); ++i)
    {
        KaEmitterEquation(10, P, State);
        EXPECT_FLOAT_EQ(Radii[i], State.EquationAccumulator) << "creation " << i;
    }
    float Still[KaEmitterParamCount] = {6.0f, 0.0f, 0.0f, 1.0f, 3.0f, 0.0f, 1.0f, 0.0f};
    KaCEmitterState Fixed;
    for (int i = 0; i < 5; ++i)
    {
        KaEmitterEquation(10, Still, Fixed);
        EXPECT_FLOAT_EQ(3.0f, Fixed.EquationAccumulator);
    }
}

// Type 9 sets its angle afresh at every creation rather than adding to it.
TEST(KaCEmitterEquationTest, TypeNineSetsItsAngleEachCreation)
{
    float P[KaEmitterParamCount] = {4.0f, 2.0f, 5.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    KaCEmitterState State;
    for (int i = 0; i < 3; ++i)
    {
        const KaCVec3D Result = KaEmitterEquation(9, P, State);
        EXPECT_NEAR(Pi / 2, State.EquationAccumulator, 1e-5f);
        EXPECT_NEAR(0.0f, Result.x, 1e-5f);
        EXPECT_FLOAT_EQ(5.0f, Result.y);
        EXPECT_NEAR(std::sin(Pi / 4) * 2.0f, Result.z, 1e-5f);
    }
}

// A point of each remaining equation at parameters where the curve is known by hand.
TEST(KaCEmitterEquationTest, EachEquationMeetsAKnownPoint)
{
    struct
    {
        int32_t Type;
        float P[KaEmitterParamCount];
        KaCVec3D Expected;
    } Cases[] = {
        // |P0 - P3| / P6 * P7 per axis.
        {1, {5.0f, 1.0f, 0.0f, 1.0f, 3.0f, 4.0f, 2.0f, 3.0f}, KaCVec3D(6.0f, 3.0f, 6.0f)},
        // u = |pi/100 (P1 - P2)| / P3 * P4 = pi/2 with P1 - P2 = 50, P3 = 1, P4 = 1.
        {2, {3.0f, 50.0f, 0.0f, 1.0f, 1.0f, 7.0f, 0.0f, 0.0f}, KaCVec3D(0.0f, 7.0f, 3.0f)},
        // P0 = 0: (2 P1 + 1, 0, 0).
        {4, {0.0f, 2.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, KaCVec3D(5.0f, 0.0f, 0.0f)},
        // P0 = 0: (5 P1 + 3, 0, 0).
        {5, {0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, KaCVec3D(8.0f, 0.0f, 0.0f)},
        // P3 = 0: w = P0 + P1 on x.
        {6, {2.0f, 1.0f, 5.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, KaCVec3D(3.0f, 0.0f, 0.0f)},
        // P2 = 0: ((P0 - 1) + P3) P4 on x.
        {7, {3.0f, 0.0f, 0.0f, 1.0f, 2.0f, 9.0f, 0.0f, 0.0f}, KaCVec3D(6.0f, 9.0f, 0.0f)},
        // P0 = pi/2: (P1, P3, P2 / cos) where cos is tiny but not zero.
        {8, {Pi / 2, 4.0f, 0.0f, 6.0f, 0.0f, 0.0f, 0.0f, 0.0f}, KaCVec3D(4.0f, 6.0f, 0.0f)},
    };
    for (auto &Case : Cases)
    {
        KaCEmitterState State;
        const KaCVec3D Result = KaEmitterEquation(Case.Type, Case.P, State);
        ExpectVec(Case.Expected, Result, ("type " + std::to_string(Case.Type)).c_str());
    }
}
