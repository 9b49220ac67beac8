#pragma once

#include "engine/EffectEngine.h"
#include "presets/PresetManager.h"
#include "processor/FiniteRawValue.h"
#include "state/ParameterIds.h"
#include "state/ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

class JittleAudioProcessor : public juce::AudioProcessor
{
public:
    // Presets live in the per-user folder unless another root is given.
    JittleAudioProcessor();
    explicit JittleAudioProcessor(const juce::File& presetRootFolder);
    ~JittleAudioProcessor() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    //==============================================================================
    // Host-facing answers
    const juce::String getName() const override { return "Jittle"; }
    double getTailLengthSeconds() const override { return 4.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    // VST3 publishes the single program in a program list, and an unnamed program fails the
    // format's own validator, so it carries a fixed name.
    const juce::String getProgramName(int) override { return "Default"; }
    void changeProgramName(int, const juce::String&) override {}

    juce::AudioProcessorParameter* getBypassParameter() const override { return bypassParameter; }
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    //==============================================================================
    // Plug-in state
    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;

    //==============================================================================
    // Audio callback
    void prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void reset() override;
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    // The parameter values the engine gets at the next block. A non-finite raw value leaves the last
    // good one in force, so this is called from one thread at a time (the audio thread while playing).
    jittle::EngineParams readParameterSnapshot();

    // The host's own bypass switch (an LV2 host's lv2:enabled port), apart from the Bypass parameter
    // that the plug-in's state keeps: the output fades to the dry input while either is on. Safe to
    // call from the audio thread.
    void setHostBypass(bool shouldBypass) noexcept
    {
        hostBypass.store(shouldBypass, std::memory_order_relaxed);
    }
    bool isHostBypassed() const noexcept { return hostBypass.load(std::memory_order_relaxed); }

    //==============================================================================
    juce::AudioProcessorValueTreeState apvts;
    PresetManager presets;

    std::atomic<float> uiScale{1.0f};
    std::atomic<bool> lightning{false};

    // Written once per block by the audio thread, read by the editor's timer.
    std::atomic<float> activityLevel{0.0f};
    std::atomic<int> activeEventKind{0};
    std::atomic<int> activeSketchStep{-1};

private:
    static BusesProperties makeBuses();
    void fetchRawValueHandles();
    float targetGain();
    bool bypassWanted() noexcept;
    // What the chunks of one host block share: the host's transport at the block's first sample, and
    // where MIX, OUT and the bypass fade head.
    struct HostBlock
    {
        double bpm = 120.0;
        double ppq = 0.0;
        double samplePosition = jittle::StepClock::noSamplePosition;
        bool playing = false;
        float mixTarget = 1.0f;
        float gainTarget = 1.0f;
        bool bypassOn = false;
    };
    void processChunk(float* left, float* right, int offset, int length, const HostBlock& block);
    void publishFeedback(float level, int eventKind, int sketchStep);

    jittle::EffectEngine engine;

    // Raw value handles, one to a parameter in host order, and the bypass parameter object. Only the
    // audio callback (and prepareToPlay) reads through them.
    std::array<FiniteRawValue, ParameterTable::numParameters> raw{};
    juce::AudioProcessorParameter* bypassParameter = nullptr;
    std::atomic<bool> hostBypass{false};

    // Audio path; touched only by the audio thread, and by prepareToPlay while the host is not processing.
    juce::AudioBuffer<float> dryBuffer;
    int maxBlock = 0;
    double currentSampleRate = 44100.0;
    float bypassMix = 0.0f;
    float bypassStep = 0.005f;
    bool engineReady = true;
    float mixSmoothed = 1.0f;
    float gainSmoothed = 1.0f;
    float smoothingCoeff = 0.01f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(JittleAudioProcessor)
};
