/*
 * Checks FixedPower, exp2Of and tanOfQuadrantAngle against long double references from the
 * standard library. A FixedPower is built once per exponent and then called on many bases. Each
 * float result must equal its inDouble value rounded to float and lie within one float step of the
 * true power, and fewer than a thousandth of results may miss the correctly rounded float. Edge
 * cases of zero, one, infinity, denormals and NaN are compared with std::pow.
 */
#include "engine/FastMath.h"
#include "engine/FixedPower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace jittle
{
namespace
{

constexpr float infinity = std::numeric_limits<float>::infinity();

// Distance in float steps between two finite floats of the same sign.
long floatSteps(float a, float b)
{
    // For two floats of the same sign, the difference of their bit patterns as integers counts the
    // representable floats between them.
    int32_t ia, ib;
    std::memcpy(&ia, &a, sizeof ia);
    std::memcpy(&ib, &b, sizeof ib);
    return std::labs(static_cast<long>(ia) - static_cast<long>(ib));
}

// Inputs spread evenly over [from, to], and over every binade from 2^-149 (the smallest float
// denormal) up to the largest float.
std::vector<float> evenly(float from, float to, int count)
{
    std::vector<float> xs;
    // count + 1 points, with both ends included.
    for (int i = 0; i <= count; ++i)
        xs.push_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(count));
    return xs;
}

std::vector<float> everyBinade()
{
    std::vector<float> xs;
    // Exponents -149 to 127 with 64 mantissas each, 1 + 0.0156 i up to 1.98, cover every binade;
    // the low exponents give denormals.
    for (int e = -149; e <= 127; ++e)
        for (int i = 0; i < 64; ++i)
            xs.push_back(std::ldexp(1.0f + static_cast<float>(i) * 0.0156f, e));
    return xs;
}

TEST(PowerKernels, FixedPowerIsTheTruePowerRoundedToFloatOrItsNeighbour)
{
    struct Row
    {
        const char* name;
        float exponent;
        std::vector<float> bases;
    };
    // FILTER's sweep and DRIVE's make-up over the ranges they use, then other exponents everywhere.
    const Row rows[] = {
        {"sweep: phase^0.7 over [0, 1]", 0.7f, evenly(0.0f, 1.0f, 200000)},
        {"sweep: phase^0.7 from the denormals up", 0.7f, everyBinade()},
        {"make-up: gain^-0.78 over [1, 16]", -0.78f, evenly(1.0f, 16.0f, 200000)},
        {"square root", 0.5f, everyBinade()},
        {"reciprocal square root", -0.5f, everyBinade()},
        {"cube root", 1.0f / 3.0f, everyBinade()},
        {"nearly 1", 0.999f, everyBinade()},
        {"reciprocal", -1.0f, everyBinade()},
        {"identity", 1.0f, everyBinade()},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const FixedPower power(row.exponent);
        int notCorrectlyRounded = 0, checked = 0;
        for (const float x : row.bases)
        {
            const long double exact =
                std::pow(static_cast<long double>(x), static_cast<long double>(row.exponent));
            if (!(exact > static_cast<long double>(std::numeric_limits<float>::min()) &&
                  exact < static_cast<long double>(std::numeric_limits<float>::max())))
                continue; // a result outside the normal floats is not a float step away from anything
            // inDouble's relative error must stay under 3e-11, so rounding it to float can only go
            // wrong when the true value lies that close to a halfway point.
            ASSERT_LE(std::fabs(static_cast<long double>(power.inDouble(x)) / exact - 1.0L), 3e-11L) << x;
            const float result = power(x);
            // The float call must be exactly the double result rounded, so every float error comes
            // from that one rounding.
            ASSERT_EQ(result, static_cast<float>(power.inDouble(x))) << x;
            ASSERT_LE(floatSteps(result, static_cast<float>(exact)), 1) << x;
            ASSERT_LE(std::fabs(static_cast<long double>(result) / exact - 1.0L), 1.2e-7L) << x;
            // Counts results that are the neighbour rather than the correctly rounded float.
            notCorrectlyRounded += result != static_cast<float>(exact) ? 1 : 0;
            ++checked;
        }
        // Each row must keep enough bases inside the normal range to be meaningful.
        ASSERT_GT(checked, 10000);
        // The neighbour only where the true value lies within about 1e-11 of a rounding boundary.
        EXPECT_LT(notCorrectlyRounded, checked / 1000) << notCorrectlyRounded << " of " << checked;
    }
}

TEST(PowerKernels, FixedPowerEndsAreThoseOfPowf)
{
    struct Row
    {
        float x, y, expected;
    };
    const Row rows[] = {
        {0.0f, 0.7f, 0.0f},     {-0.0f, 0.7f, 0.0f},        {0.0f, -0.78f, infinity},
        {0.0f, 0.0f, 1.0f},     {1.0f, 0.7f, 1.0f},         {1.0f, -0.78f, 1.0f},
        {5.5f, 0.0f, 1.0f},     {16.0f, 0.5f, 4.0f},        {0.25f, 0.5f, 0.5f},
        {0.25f, -0.5f, 2.0f},   {infinity, 0.7f, infinity}, {infinity, -0.78f, 0.0f},
        {infinity, 0.0f, 1.0f}, {1.0e-45f, 1.0f, 1.0e-45f}, {0x1p-148f, 0.5f, 0x1p-74f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(::testing::Message() << row.x << " ^ " << row.y);
        const FixedPower power(row.y);
        EXPECT_EQ(power(row.x), row.expected);
        EXPECT_EQ(power(row.x), std::pow(row.x, row.y));
    }
    const FixedPower sweep(0.7f);
    // A NaN base and negative bases, including negative infinity, give NaN for these exponents.
    EXPECT_TRUE(std::isnan(sweep(std::nanf(""))));
    EXPECT_TRUE(std::isnan(sweep(-0.5f)));
    EXPECT_TRUE(std::isnan(FixedPower(-0.78f)(-infinity)));
}

TEST(PowerKernels, Exp2IsWithin1Point2e10AndExactOnIntegers)
{
    for (int i = -300000; i <= 300000; ++i)
    {
        // Steps of 0.0005123 with i from -300000 to 300000 cover z from about -153.7 to 153.7.
        const double z = static_cast<double>(i) * 0.0005123;
        const long double exact = std::exp2(static_cast<long double>(z));
        ASSERT_LE(std::fabs(static_cast<long double>(exp2Of(z)) / exact - 1.0L), 1.2e-10L) << z;
    }
    // Integer arguments must give the exact power of two.
    for (int k = -1000; k <= 1000; ++k)
        ASSERT_EQ(exp2Of(static_cast<double>(k)), std::ldexp(1.0, k)) << k;
}

TEST(PowerKernels, TangentOfAQuadrantAngleMatchesTheLibraryUpTo0Point45Pi)
{
    // FILTER's coefficient: tan(pi fc / rate) with fc at most 0.45 of the rate.
    constexpr double top = 0.45 * 3.14159265358979;
    for (int i = 0; i <= 100000; ++i)
    {
        // Angles from 0 to 0.45 pi in 100000 steps.
        const double angle = top * static_cast<double>(i) / 100000.0;
        const long double exact = std::tan(static_cast<long double>(angle));
        const double result = tanOfQuadrantAngle(angle);
        // Relative error below 1e-15 against the long double tangent, and at most one float step
        // from std::tan once both are rounded to float.
        ASSERT_LE(std::fabs(static_cast<long double>(result) - exact), exact * 1.0e-15L) << angle;
        ASSERT_LE(floatSteps(static_cast<float>(result), static_cast<float>(std::tan(angle))), 1) << angle;
    }
    EXPECT_EQ(tanOfQuadrantAngle(0.0), 0.0);
}

} // namespace
} // namespace jittle
