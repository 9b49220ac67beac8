#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace jittle
{

// Inline sine, cosine and tanh for the per-sample stages, evaluated in double. Sine and cosine are good
// to about 1e-16, so once narrowed to float they are the float the library call gives, or its neighbour
// in the rare case that the true value lies that close to a rounding boundary; tanh is bounded below.
// Denormals do not matter (the callback flushes them); the rounding mode is the default, to nearest.

struct SinCos
{
    double sin, cos;
};

namespace fastmath
{

constexpr double twoPi = 6.283185307179586476925;

// Polynomials for |x| <= pi/4 (plus a little): the classic minimax kernels, good to about 1e-16.
inline double sinKernel(double x, double z)
{
    constexpr double s1 = -1.66666666666666324348e-01, s2 = 8.33333333332248946124e-03,
                     s3 = -1.98412698298579493134e-04, s4 = 2.75573137070700676789e-06,
                     s5 = -2.50507602534068634195e-08, s6 = 1.58969099521155010221e-10;
    // Summed in pairs and powers of z^2 rather than by Horner's rule: half the dependent steps.
    const double z2 = z * z;
    const double poly = (s1 + z * s2) + z2 * ((s3 + z * s4) + z2 * (s5 + z * s6));
    return x + x * z * poly;
}

inline double cosKernel(double z)
{
    constexpr double c1 = 4.16666666666666019037e-02, c2 = -1.38888888888741095749e-03,
                     c3 = 2.48015872894767294178e-05, c4 = -2.75573143513906633035e-07,
                     c5 = 2.08757232129817482790e-09, c6 = -1.13596475577881948265e-11;
    const double z2 = z * z;
    const double poly = (c1 + z * c2) + z2 * ((c3 + z * c4) + z2 * (c5 + z * c6));
    return 1.0 - 0.5 * z + z2 * poly;
}

// Both kernels at once on the same argument, in two lanes (the vector extension of GCC and Clang, SSE2
// on x86-64): each lane runs exactly its kernel's operations in its order, so the pair is bit for bit
// {sinKernel(x, z), cosKernel(z)}, for about half the instructions.
inline SinCos sinCosKernels(double x, double z)
{
    using Double2 = double __attribute__((vector_size(16)));
    const Double2 c1 = {-1.66666666666666324348e-01, 4.16666666666666019037e-02},
                  c2 = {8.33333333332248946124e-03, -1.38888888888741095749e-03},
                  c3 = {-1.98412698298579493134e-04, 2.48015872894767294178e-05},
                  c4 = {2.75573137070700676789e-06, -2.75573143513906633035e-07},
                  c5 = {-2.50507602534068634195e-08, 2.08757232129817482790e-09},
                  c6 = {1.58969099521155010221e-10, -1.13596475577881948265e-11};
    const double z2 = z * z;
    const Double2 zz = {z, z}, zz2 = {z2, z2};
    const Double2 poly = (c1 + zz * c2) + zz2 * ((c3 + zz * c4) + zz2 * (c5 + zz * c6));
    // sin: x + (x z) poly; cos: (1 - z / 2) + z^2 poly.
    const Double2 start = {x, 1.0 - 0.5 * z}, scale = {x * z, z2};
    const Double2 result = start + scale * poly;
    return {result[0], result[1]};
}

// Nearest integer (ties to even) for |x| < 2^51, without a branch or a library call: adding 1.5 * 2^52
// leaves no bits below the units, so the sum is rounded to an integer in the current (nearest) mode.
inline int64_t roundToInt64(double x)
{
    constexpr double shifter = 6755399441055744.0;
    return static_cast<int64_t>((x + shifter) - shifter);
}

} // namespace fastmath

// floor() as an integer, without a library call (the build targets plain SSE2). Exact for |x| < 2^62,
// far beyond any sample or beat position the engine forms.
inline int64_t floorToInt64(double x)
{
    const auto truncated = static_cast<int64_t>(x);
    return static_cast<double>(truncated) > x ? truncated - 1 : truncated;
}

// Sine and cosine of the angle 2 pi x turns. The whole quarter turns are split off exactly (x minus a
// multiple of 1/4 is exact in double), so the precision of the angle does not fall off as x grows,
// and sin and cos come from one reduction. For |x| < 2^49.
inline SinCos sinCosOfTurns(double turns)
{
    const int64_t quarter = fastmath::roundToInt64(turns * 4.0);
    const double x = (turns - static_cast<double>(quarter) * 0.25) * fastmath::twoPi; // |x| <= pi/4
    const SinCos kernels = fastmath::sinCosKernels(x, x * x);
    const double s = kernels.sin, c = kernels.cos;
    switch (quarter & 3)
    {
    case 0:
        return {s, c};
    case 1:
        return {c, -s};
    case 2:
        return {-s, -c};
    default:
        return {-c, s};
    }
}

// Just the sine, or just the cosine, of 2 pi x turns: the same reduction as sinCosOfTurns, with only the
// kernel the quarter turn calls for. The cosine is the sine a quarter turn on, counted in whole quarters.
inline double sinOfTurnsPlusQuarters(double turns, int64_t extraQuarters)
{
    const int64_t quarter = fastmath::roundToInt64(turns * 4.0);
    const double x = (turns - static_cast<double>(quarter) * 0.25) * fastmath::twoPi;
    const double z = x * x;
    const int64_t shifted = quarter + extraQuarters;
    const double value = (shifted & 1) == 0 ? fastmath::sinKernel(x, z) : fastmath::cosKernel(z);
    return (shifted & 2) == 0 ? value : -value;
}

inline double sinOfTurns(double turns)
{
    return sinOfTurnsPlusQuarters(turns, 0);
}

inline double cosOfTurns(double turns)
{
    return sinOfTurnsPlusQuarters(turns, 1);
}

// Sine and cosine of an angle in radians between 0 and pi/2. Above pi/4 the kernels run on the
// complement, so both ends keep their relative precision.
inline SinCos sinCosOfQuadrantAngle(double angle)
{
    constexpr double quarterPi = 0.78539816339744830962;
    constexpr double halfPi = 1.57079632679489661923;
    const bool upperHalf = angle > quarterPi;
    const double x = upperHalf ? halfPi - angle : angle;
    const SinCos kernels = fastmath::sinCosKernels(x, x * x);
    return upperHalf ? SinCos{kernels.cos, kernels.sin} : kernels;
}

// tanhOf's rational fit, shared by its one- and two-lane forms.
namespace tanhFit
{
constexpr double a1 = 4.89352455891786e-03, a3 = 6.37261928875436e-04, a5 = 1.48572235717979e-05,
                 a7 = 5.12229709037114e-08, a9 = -8.60467152213735e-11, a11 = 2.00018790482477e-13,
                 a13 = -2.76076847742355e-16;
constexpr double b0 = 4.89352518554385e-03, b2 = 2.26843463243900e-03, b4 = 1.18534705686654e-04,
                 b6 = 1.19825839466702e-06;
constexpr double limit = 9.0;
} // namespace tanhFit

// tanh for a float argument, as a rational function: x P(x^2) / Q(x^2), the usual 13/6 minimax fit on
// [-9, 9], evaluated in double and narrowed once. No exp and no range reduction, so it is short on
// DRIVE's signal path. Within 6e-8 of the true tanh everywhere (one float step from 0.5 up, three below),
// exactly odd, and exactly +-1 beyond 9, where the true value rounds to 1 in float.
inline float tanhOf(float input)
{
    using namespace tanhFit;
    const auto x = static_cast<double>(input);
    const double c = std::min(std::max(x, -limit), limit);
    const double z = c * c;
    const double z2 = z * z;
    const double z4 = z2 * z2;
    // Summed in pairs and powers of z^2 rather than by Horner's rule: fewer dependent steps.
    const double p = ((a1 + z * a3) + z2 * (a5 + z * a7) + z4 * ((a9 + z * a11) + z2 * a13)) * c;
    const double q = (b0 + z * b2) + z2 * (b4 + z * b6);
    return static_cast<float>(p / q);
}

// tanhOf of two inputs at once, for the left and right channels: each lane runs exactly tanhOf's
// operations in its order (the vector extension of GCC and Clang, SSE2 on x86-64), so each result is
// bit for bit the one tanhOf gives, for half the instructions.
inline void tanhOfPair(float& first, float& second)
{
    using Double2 = double __attribute__((vector_size(16)));
    using namespace tanhFit;
    const Double2 x = {static_cast<double>(first), static_cast<double>(second)};
    const Double2 low = {-limit, -limit}, high = {limit, limit};
    const Double2 atLeastLow = x < low ? low : x; // std::max(x, -limit), NaN kept
    const Double2 c = high < atLeastLow ? high : atLeastLow;
    const Double2 z = c * c;
    const Double2 z2 = z * z;
    const Double2 z4 = z2 * z2;
    const Double2 p = ((a1 + z * a3) + z2 * (a5 + z * a7) + z4 * ((a9 + z * a11) + z2 * a13)) * c;
    const Double2 q = (b0 + z * b2) + z2 * (b4 + z * b6);
    const Double2 t = p / q;
    first = static_cast<float>(t[0]);
    second = static_cast<float>(t[1]);
}

// std::fmod(count, period) bit for bit, for a whole count >= 0 and 0 < period < 2^25, without the
// library's bit-by-bit division: the whole number of periods k comes from the quotient, k times the
// period is formed exactly as two products (the period split into two halves of 26 bits, k below
// 2^26), and the remainder, which fmod gives exactly, is their exact difference. A quotient the
// division rounded across a whole number is corrected by one period. Beyond 2^26 periods it defers to
// fmod.
inline double remainderOfCount(double count, double period)
{
    if (count < period)
        return count;
    constexpr double maxPeriods = 67108864.0; // 2^26
    const double quotient = count / period;
    if (!(quotient < maxPeriods))
        return std::fmod(count, period);
    constexpr double splitter = 134217729.0; // 2^27 + 1
    const double scaled = period * splitter;
    const double high = scaled - (scaled - period);
    const double low = period - high;
    auto remainderAfter = [&](double periods) { return (count - periods * high) - periods * low; };
    const auto periods = static_cast<double>(static_cast<int64_t>(quotient));
    const double remainder = remainderAfter(periods);
    if (remainder < 0.0)
        return remainderAfter(periods - 1.0);
    if (remainder >= period)
        return remainderAfter(periods + 1.0);
    return remainder;
}

// 2^x without the library: a short polynomial evaluated in double, far closer than a float step.
namespace fastmath
{

inline uint64_t bitsOf(double x)
{
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

inline double fromBits(uint64_t bits)
{
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// (2^f - 1) / f on |f| <= 1/2, a Chebyshev fit: 1 + f P(f) is within 1.2e-10 of 2^f, relatively.
inline double exp2Polynomial(double f)
{
    constexpr double p0 = 0.69314718055994530942, p1 = 0.24022650922288758071, p2 = 0.055504108839096183929,
                     p3 = 0.0096180566785246380754, p4 = 0.0013333502386162770741,
                     p5 = 0.00015461444698569129083, p6 = 0.000015297323760701074108;
    const double f2 = f * f;
    const double f4 = f2 * f2;
    return (p0 + f * p1) + f2 * (p2 + f * p3) + f4 * ((p4 + f * p5) + f2 * p6);
}

} // namespace fastmath

// 2^z for |z| <= 1000, within 1.2e-10 of the true value relatively: the nearest integer n goes straight
// into the exponent bits and 1 + f P(f) covers the rest, f = z - n. 2^0 is exactly 1.
inline double exp2Of(double z)
{
    constexpr double shifter = 6755399441055744.0; // 1.5 * 2^52: the sum keeps no bits below the units
    const double rounded = z + shifter;
    const double n = rounded - shifter;
    const double f = z - n; // exact, |f| <= 1/2
    const double mantissa = 1.0 + f * fastmath::exp2Polynomial(f);
    // The low bits of `rounded` hold n in two's complement; shifted up they add n to the exponent.
    return fastmath::fromBits(fastmath::bitsOf(mantissa) + (fastmath::bitsOf(rounded) << 52));
}

// tan of an angle in radians from 0 to just below pi/2, as the quotient of sinCosOfQuadrantAngle's sine
// and cosine: both keep their relative precision at either end, so the quotient is good to a few 1e-16
// relatively.
inline double tanOfQuadrantAngle(double angle)
{
    const SinCos sc = sinCosOfQuadrantAngle(angle);
    return sc.sin / sc.cos;
}

} // namespace jittle
