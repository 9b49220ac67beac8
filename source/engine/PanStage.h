#pragma once

namespace jittle
{

// Constant-power auto-pan with a two-step period.
// Wiring: last in the chain (after LIQUID), only when the engine has a right channel; takes the smoothed
// pan amount, the step position (in steps, double) and fadeLength. In mono calls skip it entirely, so its
// mix stays where it was.
class PanStage
{
public:
    void reset() { mix = 0.0f; }

    void process(float& left, float& right, float panAmount, double stepPosition, int fadeLength);

    bool isIdle() const { return mix == 0.0f; }
    float getMix() const { return mix; }

private:
    float mix = 0.0f;
};

} // namespace jittle
