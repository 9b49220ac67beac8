#pragma once

#include <juce_core/juce_core.h>

// When lightning strikes while it is on: the mascot's eyes zap on their own clocks, and bolts hit
// the mascot on a schedule of their own, every fourth from the third a strong one, plus a bolt now
// and then when the activity kicks. What has fired fades on every tick, on or off.
//
// The random draws come from the editor's animation generator, which the mascot's animation shares:
// a seeded generator replays the same storm only if every draw happens in the same order.
class LightningSchedule
{
public:
    struct Bolt
    {
        float intensity = 0.0f; // 1 when it strikes, then fading; 0 once gone
        int seed = 1;           // the shape of its strokes
        int kind = 0;           // 0 ordinary, 1 ordinary with side bolts, 2 strong
    };

    explicit LightningSchedule(juce::Random& randomSource) : random(randomSource) {}

    // One frame: with lightning on, whatever is due fires (`activityKick` may add a bolt); then
    // everything that shows fades.
    void tick(bool lightningOn, bool activityKick);

    float getLeftEyeZap() const noexcept { return leftEyeZap; }
    float getRightEyeZap() const noexcept { return rightEyeZap; }
    const Bolt& getBolt() const noexcept { return bolt; }
    // Bolts struck so far, kick bolts included.
    int getBoltCount() const noexcept { return boltCount; }
    int getTicksToNextBolt() const noexcept { return boltTicks; }
    // Ticks before the activity may fire a bolt again.
    int getKickCooldown() const noexcept { return boltCooldown; }

private:
    void fire(bool activityKick);
    void strike();
    void decay();

    juce::Random& random;
    float leftEyeZap = 0.0f;
    float rightEyeZap = 0.0f;
    Bolt bolt;
    int leftZapTicks = 45;
    int rightZapTicks = 70;
    int boltTicks = 30;
    int boltCount = 0;
    float boltDecay = 0.72f;
    int boltCooldown = 0;
};
