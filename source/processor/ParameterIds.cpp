/*
 * Builds two ID lists once, on first use. The preset list runs rate, free, seed, the effect
 * amounts in jittle::Effect order, sketch, mode, the sketch steps, mix and gain. The full list is
 * the same with bypass appended.
 */
#include "processor/ParameterIds.h"

namespace ParameterIds
{
const juce::StringArray& presetParameterIds()
{
    static const juce::StringArray ids = []
    {
        juce::StringArray list{rate, freeMs, seed};
        for (auto* id : effectIds)
            list.add(id);
        list.add(sketch);
        list.add(sketchMode);
        for (int k = 0; k < numSketchSteps; ++k)
            list.add(sketchStep(k));
        list.add(mix);
        list.add(gain);
        return list;
    }();
    return ids;
}

const juce::StringArray& allParameterIds()
{
    static const juce::StringArray ids = []
    {
        // Bypass is kept out of the preset list, so a preset load leaves it alone.
        auto list = presetParameterIds();
        list.add(bypass);
        return list;
    }();
    return ids;
}
} // namespace ParameterIds
