#pragma once

#include "state/ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

class JittleAudioProcessor;

// Hands the values an LV2 host sets (through a control port or a patch:Set) to the parameters. On
// the audio thread a value goes into the parameter and into the raw value the audio callback reads,
// both plain atomic stores, so it sounds from the next sample processed; the parameter's listeners
// (the state tree, the editor, the preset indication) hear of it later on the message thread, since
// telling them takes locks and may allocate.
class Lv2ParameterSink : private juce::Timer
{
public:
    explicit Lv2ParameterSink(JittleAudioProcessor& processor);
    ~Lv2ParameterSink() override;

    // Audio thread. A value in the parameter's own units, clamped into its range and snapped to its
    // steps as the parameter itself would; a NaN or an infinity is ignored and leaves the value in force.
    void set(int parameterIndex, float value) noexcept;

    // Message thread: the listeners of every parameter set since the last call hear of its value.
    void notifyListeners();

private:
    void timerCallback() override;

    struct Slot
    {
        juce::RangedAudioParameter* parameter = nullptr;
        std::atomic<float>* raw = nullptr;
        std::atomic<bool> changed{false};
    };
    std::array<Slot, ParameterTable::numParameters> slots;
};
