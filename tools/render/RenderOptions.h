#pragma once

#include "common/CommandLineError.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <variant>

enum class SampleFormat
{
    float32,
    int24,
    int16
};

// A parameter change at the first host block that starts at or after a time.
struct TimedChange
{
    double seconds = 0.0;
    juce::String assignment; // "ID=VALUE", checked against the processor before rendering
};

// How the host reports its position in samples alongside the song position.
enum class HostSamples
{
    exact,   // consistent with the song position, as a DAW's is
    clamped, // a negative position reads 0, as JUCE's VST3 client passes a DAW's roll-in on
    none
};

struct RenderOptions
{
    juce::File input, output;
    juce::StringArray assignments; // --set, in order
    juce::Array<TimedChange> changes;
    juce::String preset;
    double bpm = 120.0;
    double ppq = 0.0;
    bool playing = true;
    bool hasTempo = true;
    bool hasPosition = true;
    bool hasPlayHead = true;
    int block = 512;
    int maxBlock = 0;            // 0: the block size
    int hostTick = 0;            // 0: exact song positions
    double prerollSeconds = 0.0; // stopped blocks of silence before playing
    int rollIn = 0;              // samples of silence played before the --ppq position
    HostSamples hostSamples = HostSamples::exact;
    double tailSeconds = 0.0;
    SampleFormat format = SampleFormat::float32;
    juce::File trace;
    bool listParams = false;
    bool listPresets = false;
    bool quiet = false;
};

// Parses the renderer's arguments (without the program name); a refusal names the bad argument.
std::variant<RenderOptions, CommandLineError> parseRenderOptions(const juce::StringArray& args);

juce::String renderUsage();
