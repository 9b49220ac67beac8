#pragma once

#include "lv2/Lv2ControlPorts.h"
#include "lv2/Lv2MessageThread.h"
#include "lv2/Lv2ParameterSink.h"
#include "lv2/Lv2PlayHead.h"
#include "lv2/Lv2Urids.h"
#include "processor/JittleAudioProcessor.h"

#include <juce_events/juce_events.h>

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <memory>

// One instance of the plug-in as an LV2 host makes it: JittleAudioProcessor behind the ports. The
// parameters' control ports and the patch:Set events set the parameters (an event at its frame, by
// splitting the run there), the time:Position events drive a play head that runs on between them,
// lv2:enabled is the host's bypass, and the state is the processor's own state block.
class Lv2Instance
{
public:
    // Null when the host gives no urid:map, which the plug-in cannot work without.
    static std::unique_ptr<Lv2Instance> create(double sampleRate, const LV2_Feature* const* features);

    Lv2Instance(double sampleRate, const LV2_URID_Map& map, int chunkLength);
    ~Lv2Instance();

    void connect(uint32_t port, void* data) noexcept;
    void activate();
    // Audio thread: no allocation, no lock, no system call.
    void run(uint32_t frames);

    LV2_State_Status save(LV2_State_Store_Function store, LV2_State_Handle handle);
    LV2_State_Status restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle);

    JittleAudioProcessor& getProcessor() noexcept { return *processor; }

private:
    void takeEvent(const LV2_Atom& atom);
    void process(uint32_t offset, uint32_t length);
    void writeNoEvents() noexcept;

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    Lv2PluginMessageThread messageThread;
    std::unique_ptr<JittleAudioProcessor> processor;
    Lv2Urids urids;
    Lv2ParameterSink sink{*processor};
    Lv2ControlPorts controls;
    Lv2PlayHead playHead;

    const double sampleRate;
    const int chunkLength;
    juce::AudioBuffer<float> scratch;
    juce::MidiBuffer noMidi;

    const float* audioIn[2]{};
    float* audioOut[2]{};
    const LV2_Atom_Sequence* eventInput = nullptr;
    LV2_Atom_Sequence* eventOutput = nullptr;
    float* latencyPort = nullptr;
    const float* freeWheelingPort = nullptr;
    const float* enabledPort = nullptr;

    JUCE_DECLARE_NON_COPYABLE(Lv2Instance)
};
