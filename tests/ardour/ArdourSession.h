#pragma once

#include "JittleControls.h"
#include "ProcessLog.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <map>
#include <optional>
#include <vector>

namespace ardour_tests
{
// What one pass of a session does, at the session's buffer size.
struct Pass
{
    juce::String label;
    bool exportMaster = true; // the session range from the master bus, 32-bit float WAV
    bool bounce = false;      // the track through its plug-ins over the same range
};

// A parameter in Play-mode automation: each value holds from its sample until the next one.
struct AutomationLane
{
    juce::String id;
    std::vector<std::pair<juce::int64, double>> steps; // sample, value in the parameter's own units
};

// A 48 kHz session with one stereo track holding the input as a region at sample 0; the session
// range is the region. Values are in each parameter's own units (as jittle-render --set takes
// them); the harness converts them for the format's controls.
struct SessionPlan
{
    juce::AudioBuffer<float> input; // two channels
    std::optional<PluginFormat> plugin;
    std::vector<std::pair<juce::String, double>> parameters; // set in this order, by Jittle's ID
    std::vector<AutomationLane> automation;
    juce::StringArray readBack; // IDs whose controls are read after setting and after reopening
    double tempo = 120.0;
    int bufferSize = 1024;
    bool logProcessCalls = false; // the log DSP before Jittle
    // A plug-in after Jittle that delays by this many samples and reports it as its latency: Ardour then
    // rolls the transport in from before the song's start and aligns the delayed output again.
    int latencyAfter = 0;
    bool describe = false; // read Ardour's descriptors of the plug-in's controls
    std::vector<Pass> passes;
    bool reopen = false;                 // then save, close, reopen and read the controls back,
    std::vector<Pass> passesAfterReopen; // and run these
};

struct PassResult
{
    juce::AudioBuffer<float> exported; // empty unless the pass exported
    juce::AudioBuffer<float> bounced;  // empty unless the pass bounced
    ProcessLog calls;                  // empty unless the session logged calls
};

// How Ardour describes one of the plug-in's controls to its generic controls and automation.
struct ControlDescriptor
{
    juce::String label;
    bool enumeration = false, integer = false, toggled = false;
    double lower = 0.0, upper = 0.0;
};

struct SessionResult
{
    juce::String failure; // empty when a run went through
    int attempts = 0;
    juce::StringArray retriedRuns; // how each run that was run again ended
    double secondsOfLastRun = 0.0;
    std::map<juce::String, PassResult> passes; // by label, reopened passes too
    // Ardour's control values by ID, in the control's units (toControl's).
    std::map<juce::String, double> controlsAsSet, controlsReopened;
    std::map<juce::String, ControlDescriptor> descriptors; // by label, when the plan asked
    // The latency Ardour fills before the session's start when it exports, and the track's.
    int worstLatencyPreroll = -1, trackLatency = -1;

    bool ok() const { return failure.isEmpty(); }
};

// Runs the session in ardour7-lua, each attempt in a fresh folder with its own home. Ardour 7.3
// sometimes crashes while or after it exports or closes a session (about one run in ten here, one
// in three with a Lua DSP such as the process-call log on the track), and a crashed run may leave
// damaged files behind, so a run that ends in a crash or a timeout is run again (up to maxAttempts
// times in all) and nothing is read from any run but one that exited cleanly. A run that fails in
// the script (a Lua error, exit code 1) is not retried: it would fail the same way again.
SessionResult runSession(const SessionPlan& plan, int maxAttempts = 8);
} // namespace ardour_tests
