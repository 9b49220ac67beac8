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

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(RemainderKernel, GivesFmodBitForBitForWholeCounts)
{
    // REPEAT's loop lengths (a quarter, half or whole step at rates and tempos that leave all 53 bits in
    // use, never below 3 fades), and periods at the ends of the range.
    std::vector<double> periods = {1.0, 1.5, 3.0 * 144, 0.1, 0.7, 33554431.75, 33554431.999999996};
    for (const double rate : {44100.0, 48000.0, 88200.0, 96000.0, 192000.0, 768000.0})
        for (const double bpm : {30.0, 87.3, 120.0, 133.33333, 174.0, 300.0})
            for (const double fraction : {0.25, 0.5, 1.0})
                for (const double stepBeats : {0.125, 0.25, 1.0})
                    periods.push_back(stepBeats / (bpm / (rate * 60.0)) * fraction);

    for (const double period : periods)
    {
        SCOPED_TRACE(period);
        std::vector<double> counts;
        for (int i = 0; i <= 5000; ++i)
            counts.push_back(static_cast<double>(i));
        // Around every multiple of the period in the first passes, where the quotient rounds across a
        // whole number, and far on.
        for (int k = 1; k <= 64; ++k)
            for (int d = -3; d <= 3; ++d)
                counts.push_back(std::max(0.0, std::floor(k * period) + d));
        for (int64_t c = 5000; c < (int64_t{1} << 40); c = c * 3 + 7)
            counts.push_back(static_cast<double>(c));
        for (const double count : counts)
            ASSERT_TRUE(sameBits(remainderOfCount(count, period), std::fmod(count, period))) << count;
    }
}

TEST(RemainderKernel, CountsTooFarForTheSplitStillMatchFmod)
{
    const double period = 48.123456789;
    for (const double count : {std::ldexp(period, 26), std::ldexp(1.0, 40) + 3.0, std::ldexp(1.0, 52)})
        EXPECT_TRUE(sameBits(remainderOfCount(count, period), std::fmod(count, period))) << count;
}

} // namespace
} // namespace jittle
