#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace jittle
{

// Inline sine, cosine and tanh for the per-sample stages. Each is evaluated in double to within
// about 1e-13 relative of the true value, so once narrowed to float it is the float the library call
// gives, or its neighbour in the rare case that the true value lies that close to a rounding boundary.
// Nothing here depends on the rounding mode or on denormals (the callback flushes them).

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

// Nearest integer (ties to even) for |x| < 2^51, without a branch or a library call: adding 1.5 * 2^52
// leaves no bits below the units, so the sum is rounded to an integer in the current (nearest) mode.
inline int64_t roundToInt64(double x)
{
    constexpr double shifter = 6755399441055744.0;
    return static_cast<int64_t>((x + shifter) - shifter);
}

inline double scaleByPowerOfTwo(double x, int64_t n)
{
    const uint64_t bits = static_cast<uint64_t>(n + 1023) << 52;
    double scale;
    std::memcpy(&scale, &bits, sizeof scale);
    return x * scale;
}

constexpr double ln2Hi = 6.93147180369123816490e-01; // 32 significant bits: n * ln2Hi is exact
constexpr double ln2Lo = 1.90821492927058770002e-10;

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
    const double z = x * x;
    const double s = fastmath::sinKernel(x, z);
    const double c = fastmath::cosKernel(z);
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

// Sine and cosine of an angle in radians between 0 and pi/2. Above pi/4 the kernels run on the
// complement, so both ends keep their relative precision.
inline SinCos sinCosOfQuadrantAngle(double angle)
{
    constexpr double quarterPi = 0.78539816339744830962;
    constexpr double halfPi = 1.57079632679489661923;
    const bool upperHalf = angle > quarterPi;
    const double x = upperHalf ? halfPi - angle : angle;
    const double z = x * x;
    const double s = fastmath::sinKernel(x, z);
    const double c = fastmath::cosKernel(z);
    return upperHalf ? SinCos{c, s} : SinCos{s, c};
}

// e^y for |y| < 700.
inline double expOf(double y)
{
    constexpr double log2e = 1.44269504088896338700;
    const int64_t n = fastmath::roundToInt64(y * log2e);
    const auto nd = static_cast<double>(n);
    const double r = (y - nd * fastmath::ln2Hi) - nd * fastmath::ln2Lo; // |r| <= 0.3466
    // Taylor series to r^11 (the remainder is below 6e-15 relative), summed in pairs and powers of r^2
    // rather than by Horner's rule: the same terms with a third of the dependent steps, since tanh sits
    // on DRIVE's signal path.
    const double r2 = r * r;
    const double r4 = r2 * r2;
    const double r8 = r4 * r4;
    const double q0 = 1.0 + r;
    const double q1 = 1.0 / 2 + r * (1.0 / 6);
    const double q2 = 1.0 / 24 + r * (1.0 / 120);
    const double q3 = 1.0 / 720 + r * (1.0 / 5040);
    const double q4 = 1.0 / 40320 + r * (1.0 / 362880);
    const double q5 = 1.0 / 3628800 + r * (1.0 / 39916800);
    const double p = (q0 + r2 * q1) + r4 * (q2 + r2 * q3) + r8 * (q4 + r2 * q5);
    return fastmath::scaleByPowerOfTwo(p, n);
}

// tanh in double for a float argument, narrowed once, like tanhf.
inline float tanhOf(float x)
{
    const double a = std::fabs(static_cast<double>(x));
    double t;
    if (a < 0x1.0p-12)
        t = a * (1.0 - a * a * (1.0 / 3.0)); // the next term is below 2^-50 relative
    else if (a < 9.5)
    {
        // (e^2a - 1) / (e^2a + 1): near 1, e^2a is good to a few 1e-16, so for a >= 2^-12 the
        // difference keeps better than 1e-12 relative.
        const double e = expOf(2.0 * a);
        t = (e - 1.0) / (e + 1.0);
    }
    else
        t = 1.0; // 1 - tanh(9.5) < 1.2e-8, under half a float step below 1
    return static_cast<float>(x < 0.0f ? -t : t);
}

} // namespace jittle
