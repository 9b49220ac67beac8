#pragma once

#include "FastMath.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace jittle
{

// x^y for float x >= 0 and one exponent |y| <= 1 fixed at construction, in place of powf on a per-sample
// path. The float's binade and the top six bits of its mantissa pick two tabulated factors, 2^(y e) and
// c^y for the middle c of that 1/64 of the binade; the short binomial series of (x / (2^e c))^y, whose
// base lies within 1/129 of 1, does the rest. All in double: the result is the true power rounded to
// float, or its neighbour when the true value lies within about 3e-11 of a rounding boundary. Float
// denormals are ordinary numbers in double, so they take the same path. The ends are powf's: 0^y is 0
// for y > 0 and +inf for y < 0, inf^y is +inf or 0, x^0 and 1^y are exactly 1; a negative x or a NaN
// gives NaN. Built once, outside the audio thread; a call reads the tables and keeps no state.
class FixedPower
{
public:
    explicit FixedPower(double exponent) : y(exponent)
    {
        for (int e = lowestBinade; e <= highestBinade; ++e)
            binades[e - lowestBinade] = {std::exp2(y * static_cast<double>(e)),
                                         std::exp2(-static_cast<double>(e))};
        for (int i = 0; i < subrangeCount; ++i)
        {
            const double centre = 1.0 + (static_cast<double>(i) + 0.5) / subrangeCount;
            subranges[i] = {1.0 / centre, std::pow(centre, y)};
        }
        // (1 + r)^y = 1 + C(y, 1) r + C(y, 2) r^2 + ...; the first term left out, C(y, 5) r^5, is below
        // 2.8e-11 for |y| <= 1.
        double binomial = 1.0;
        for (int k = 1; k <= seriesLength; ++k)
        {
            binomial *= (y - static_cast<double>(k - 1)) / static_cast<double>(k);
            series[k - 1] = binomial;
        }
    }

    float operator()(float x) const { return static_cast<float>(inDouble(x)); }

    // The power before it is narrowed to float: within 3e-11 of the true value, relatively.
    double inDouble(float x) const
    {
        const auto xd = static_cast<double>(x);
        const uint64_t bits = fastmath::bitsOf(xd);
        // One unsigned compare sends zero, negative numbers, infinity and NaN aside.
        constexpr uint64_t largestFiniteBits = 0x7fefffffffffffffull;
        if (bits - 1 >= largestFiniteBits)
            return ends(x);

        // The biased exponent, then the top bits of the mantissa.
        const uint64_t top = bits >> (52 - subrangeBits);
        const Subrange& subrange = subranges[top & (subrangeCount - 1)];
        const Binade& binade = binades[(top >> subrangeBits) - (1023 + lowestBinade)];
        // x 2^-e is the mantissa, 1 <= m < 2, exactly.
        const double r = xd * binade.inverse * subrange.inverseCentre - 1.0; // |r| <= 1/129
        const double sum = 1.0 + r * (series[0] + r * (series[1] + r * (series[2] + r * series[3])));
        return binade.power * subrange.centrePower * sum;
    }

    double exponent() const { return y; }

private:
    double ends(float x) const
    {
        constexpr double infinity = std::numeric_limits<double>::infinity();
        if (x == 0.0f)
            return y > 0.0 ? 0.0 : (y < 0.0 ? infinity : 1.0);
        if (x == std::numeric_limits<float>::infinity())
            return y > 0.0 ? infinity : (y < 0.0 ? 0.0 : 1.0);
        return std::numeric_limits<double>::quiet_NaN();
    }

    // Every binade a float reaches, its denormals included.
    static constexpr int lowestBinade = -149, highestBinade = 127;
    static constexpr int subrangeBits = 6, subrangeCount = 1 << subrangeBits;
    static constexpr int seriesLength = 4;

    struct Binade
    {
        double power, inverse; // 2^(y e), 2^-e
    };
    struct Subrange
    {
        double inverseCentre, centrePower;
    };

    double y;
    Binade binades[highestBinade - lowestBinade + 1];
    Subrange subranges[subrangeCount];
    double series[seriesLength];
};

} // namespace jittle
