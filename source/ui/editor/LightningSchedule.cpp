/*
 * Advances the lightning one tick at a time. While lightning is on, fire() counts down the two
 * eye-zap clocks and the bolt clock, re-arms each from the shared generator when it runs out, and
 * may add a bolt on an activity kick. decay() then fades the zaps by a fixed step and the bolt by
 * a factor, whether lightning is on or off.
 */
#include "ui/editor/LightningSchedule.h"

namespace
{
// Strikes every fourth bolt (the 3rd, 7th, 11th, ...) harder and waits longer after it.
constexpr int strongBoltPeriod = 4;
// strike() counts before this test and kick bolts count too, so a kick can shift which scheduled
// bolt lands on 3, 7 or 11.
constexpr int strongBoltPhase = 3;
constexpr int kickBoltCooldown = 12;
constexpr int minTicksAfterKickBolt = 30;
constexpr float ordinaryDecay = 0.72f;
constexpr float strongDecay = 0.84f;
constexpr float zapDecayStep = 0.07f;
constexpr float goneIntensity = 0.02f;

// nextFloat() lies in [0, 1), so a span of 90 yields 0 to 89.
int truncatedDraw(juce::Random& random, float span)
{
    return static_cast<int>(random.nextFloat() * span);
}
} // namespace

void LightningSchedule::tick(bool lightningOn, bool activityKick)
{
    if (lightningOn)
        fire(activityKick);
    decay();
}

void LightningSchedule::strike()
{
    bolt.intensity = 1.0f;
    bolt.seed = random.nextInt(100000);
    ++boltCount;
}

void LightningSchedule::fire(bool activityKick)
{
    // The draws happen only where a condition asks for them, in this order, so a seeded generator
    // replays the same storm.
    if (--leftZapTicks <= 0)
    {
        leftEyeZap = 1.0f;
        leftZapTicks = 60 + truncatedDraw(random, 90.0f);
    }
    if (leftEyeZap > 0.99f && random.nextFloat() < 0.4f)
        rightEyeZap = 0.75f;
    if (--rightZapTicks <= 0)
    {
        rightEyeZap = 0.75f;
        rightZapTicks = 50 + truncatedDraw(random, 80.0f);
    }

    if (--boltTicks <= 0)
    {
        strike();
        if (boltCount % strongBoltPeriod == strongBoltPhase)
        {
            bolt.kind = 2;
            boltDecay = strongDecay;
            boltTicks = 100 + random.nextInt(80);
        }
        else
        {
            bolt.kind = random.nextFloat() < 0.5f ? 1 : 0;
            boltDecay = ordinaryDecay;
            boltTicks = random.nextFloat() < 0.2f ? 4 + random.nextInt(4) // a quick second strike
                                                  : 90 + truncatedDraw(random, 120.0f);
        }
    }

    if (boltCooldown > 0)
        --boltCooldown;

    if (activityKick && boltCooldown == 0 && random.nextFloat() < 0.3f)
    {
        strike();
        bolt.kind = random.nextFloat() < 0.5f ? 1 : 0;
        boltDecay = ordinaryDecay;
        boltCooldown = kickBoltCooldown;
        boltTicks = juce::jmax(boltTicks, minTicksAfterKickBolt);
    }
}

void LightningSchedule::decay()
{
    leftEyeZap = juce::jmax(0.0f, leftEyeZap - zapDecayStep);
    rightEyeZap = juce::jmax(0.0f, rightEyeZap - zapDecayStep);

    if (bolt.intensity > 0.0f)
    {
        // The decay also runs on the strike's own tick. An ordinary bolt (0.72) falls below 0.02
        // and is zeroed on its 12th decay; a strong one (0.84) on its 23rd.
        bolt.intensity *= boltDecay;
        if (bolt.intensity < goneIntensity)
            bolt.intensity = 0.0f;
    }
}
