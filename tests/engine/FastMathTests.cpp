/*
 * Checks the fast trigonometric and tanh routines against long double references from the standard
 * library, both as absolute error and as a count of float steps. Angles are given in turns, and
 * the reference reduces each one the same way before scaling it by two pi. Further tests require
 * the paired forms (sine with cosine, and two tanh lanes in one call) to return exactly the bits
 * of the single forms, so either form can stand in for the other without changing the output.
 */
#include "engine/FastMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace jittle
{
namespace
{

// Two pi in long double, so the reference angle carries more precision than the double results it
// is checked against.
constexpr long double twoPiL = 6.283185307179586476925286766559L;

// Distance in float steps between two floats of the same sign.
long floatSteps(float a, float b)
{
    // Floats of the same sign are ordered the same way as their bit patterns read as integers, so
    // the integer difference counts the floats between them; 1.0f and the next float up are 1
    // apart. Widening to long keeps the subtraction from overflowing.
    int32_t ia, ib;
    std::memcpy(&ia, &a, sizeof ia);
    std::memcpy(&ib, &b, sizeof ib);
    return std::labs(static_cast<long>(ia) - static_cast<long>(ib));
}

TEST(FastMath, SineAndCosineOfTurnsMatchTheExactAngleAnywhereOnTheCircle)
{
    // Whole turns are split off exactly, so the reference reduces the same way in long double.
    std::vector<double> turns = {
        0.0,    0.125, 0.25, 0.375, 0.5,           0.625,       0.75,        0.875,
        -0.125, -0.25, -0.6, 3.3,   36000.0078125, 288000.1234, 1.0e6 + 0.3, 1099511627776.0 + 0.625};
    // 8001 evenly spaced points from about -3.95 to 3.95 turns, which pass through every quarter
    // of the circle several times in both directions.
    for (int i = -4000; i <= 4000; ++i)
        turns.push_back(i * 0.000987654321);
    for (const double t : turns)
    {
        SCOPED_TRACE(t);
        // t - nearbyint(t) keeps only the part within half a turn of zero: 3.3 gives about 0.3 and
        // -0.6 gives 0.4. The reference angle therefore stays within [-pi, pi], even for the
        // largest entries.
        const long double angle = twoPiL * static_cast<long double>(t - std::nearbyint(t));
        const SinCos sc = sinCosOfTurns(t);
        ASSERT_NEAR(sc.sin, static_cast<double>(std::sin(angle)), 4e-16);
        ASSERT_NEAR(sc.cos, static_cast<double>(std::cos(angle)), 4e-16);
        ASSERT_NEAR(sinOfTurns(t), static_cast<double>(std::sin(angle)), 4e-16);
        ASSERT_NEAR(cosOfTurns(t), static_cast<double>(std::cos(angle)), 4e-16);
    }
}

TEST(FastMath, NarrowedToFloatTheSweepsGiveWhatTheLibraryGives)
{
    // Small turn counts, where the library's own angle 2 pi x is still exact to a few 1e-16.
    for (int i = 0; i <= 20000; ++i)
    {
        const double t = i * 0.0001234567;
        const SinCos sc = sinCosOfTurns(t);
        // The library is given the unreduced double angle twoPi * t, so one float step of
        // difference is allowed here in place of the 4e-16 bound above.
        ASSERT_LE(floatSteps(static_cast<float>(sc.cos), static_cast<float>(std::cos(fastmath::twoPi * t))),
                  1)
            << t;
        ASSERT_LE(floatSteps(static_cast<float>(sc.sin), static_cast<float>(std::sin(fastmath::twoPi * t))),
                  1)
            << t;
    }
}

TEST(FastMath, QuadrantAngleSineAndCosineMatchTheLibraryFromZeroToHalfPi)
{
    for (int i = 0; i <= 10000; ++i)
    {
        // Runs from 0 up to just under pi/2. The float angle is widened to long double for the
        // reference, so both sides start from the same input.
        const float angle = static_cast<float>(i) * (1.5707963f / 10000.0f);
        const SinCos sc = sinCosOfQuadrantAngle(angle);
        ASSERT_NEAR(sc.sin, static_cast<double>(std::sin(static_cast<long double>(angle))), 4e-16) << angle;
        ASSERT_NEAR(sc.cos, static_cast<double>(std::cos(static_cast<long double>(angle))), 4e-16) << angle;
        ASSERT_LE(floatSteps(static_cast<float>(sc.sin), std::sin(angle)), 1) << angle;
        ASSERT_LE(floatSteps(static_cast<float>(sc.cos), std::cos(angle)), 1) << angle;
    }
}

TEST(FastMath, TanhStaysWithin6e8OfTheTrueValueAndOfTanhfFromTinyToSaturated)
{
    struct Row
    {
        float from, to;
        int floatSteps; // allowed distance from the true value rounded to float
    };
    // Away from zero one float step is allowed, and near zero three. From 9.02 upward no step is
    // allowed, so the result must be exactly the float that true tanh rounds to there.
    const Row rows[] = {
        {0.5f, 9.5f, 1}, {-9.5f, -0.5f, 1}, {-0.5f, 0.5f, 3}, {-1e-4f, 1e-4f, 3}, {9.02f, 30.0f, 0}};
    for (const Row& row : rows)
        for (int i = 0; i <= 20000; ++i)
        {
            // 20001 evenly spaced inputs per row, with both ends included.
            const float x = row.from + (row.to - row.from) * static_cast<float>(i) / 20000.0f;
            const auto exact = std::tanh(static_cast<long double>(x));
            ASSERT_NEAR(tanhOf(x), static_cast<double>(exact), 6e-8) << x;
            ASSERT_LE(floatSteps(tanhOf(x), static_cast<float>(exact)), row.floatSteps) << x;
            // tanhf itself is up to two steps from the true value.
            ASSERT_NEAR(tanhOf(x), std::tanh(x), 2e-7f) << x;
            // Oddness must hold exactly, not just within the tolerance.
            ASSERT_EQ(tanhOf(-x), -tanhOf(x)) << x;
        }
    EXPECT_EQ(tanhOf(0.0f), 0.0f);
    // For tiny x, tanh x equals x far below float resolution, so 1e-30 must come back within 1e-36
    // of itself.
    EXPECT_NEAR(tanhOf(1e-30f), 1e-30f, 1e-36f);
    EXPECT_EQ(tanhOf(9.5f), 1.0f);
    EXPECT_EQ(tanhOf(-1000.0f), -1.0f);
}

TEST(FastMath, PairedSineAndCosineKernelsGiveTheSingleKernelsBitForBit)
{
    const auto sameBits = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (int i = -40000; i <= 40000; ++i)
    {
        // Turns across every quarter and far along the circle, as the sweeps run.
        const double turns = static_cast<double>(i) * 0.000123 + (i % 7) * 1234.5;
        const SinCos both = sinCosOfTurns(turns);
        ASSERT_TRUE(sameBits(both.sin, sinOfTurns(turns))) << turns;
        ASSERT_TRUE(sameBits(both.cos, cosOfTurns(turns))) << turns;
    }
    constexpr double quarterPi = 0.78539816339744830962;
    for (int i = 0; i <= 20000; ++i)
    {
        // Below pi/4 the kernels take the angle itself, above it the complement.
        const double angle = 1.57079632679489661923 * static_cast<double>(i) / 20000.0;
        const double x = angle > quarterPi ? 1.57079632679489661923 - angle : angle;
        // x is the angle folded into [0, pi/4]. The kernels take its square as a separate
        // argument.
        const double s = fastmath::sinKernel(x, x * x), c = fastmath::cosKernel(x * x);
        const SinCos both = sinCosOfQuadrantAngle(angle);
        // Above pi/4 the sine comes from the cosine kernel of the complement, and the cosine comes
        // from the sine kernel.
        ASSERT_TRUE(sameBits(both.sin, angle > quarterPi ? c : s)) << angle;
        ASSERT_TRUE(sameBits(both.cos, angle > quarterPi ? s : c)) << angle;
    }
}

TEST(FastMath, TheTanhPairGivesTanhOfBitForBitOnEachSide)
{
    const auto sameBits = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // Two unrelated inputs per call, so a lane mix-up shows; the ends and non-finite values included.
    std::vector<float> inputs = {0.0f,  -0.0f,   1e-30f,   8.99f,    9.0f,     9.01f,
                                 -9.0f, 1000.0f, -1000.0f, INFINITY, -INFINITY};
    for (int i = 0; i <= 40000; ++i)
        inputs.push_back(-12.0f + 24.0f * static_cast<float>(i) / 40000.0f);
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        float first = inputs[i], second = inputs[inputs.size() - 1 - i] * 0.37f;
        const float expectedFirst = tanhOf(first), expectedSecond = tanhOf(second);
        // tanhOfPair overwrites both arguments in place, which is why the expected values are
        // taken first.
        tanhOfPair(first, second);
        ASSERT_TRUE(sameBits(first, expectedFirst)) << inputs[i];
        ASSERT_TRUE(sameBits(second, expectedSecond)) << inputs[inputs.size() - 1 - i] * 0.37f;
    }
    // A NaN in the first lane must stay NaN and leave the second lane's result untouched.
    float nan = std::nanf(""), one = 1.0f;
    tanhOfPair(nan, one);
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_TRUE(sameBits(one, tanhOf(1.0f)));
}

} // namespace
} // namespace jittle
