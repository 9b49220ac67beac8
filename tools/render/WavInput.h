#pragma once

#include "common/CommandLineError.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <variant>

// The input audio with the tail's silence already appended.
struct InputAudio
{
    juce::AudioBuffer<float> audio;
    double sampleRate = 0.0;
};

// Reads the input without trusting its header: the claimed length must fit in the file, the rate
// must be one audio interfaces run, and input plus tail must fit in one buffer, all checked before
// anything is allocated. A refusal names the file and what is wrong with it.
std::variant<InputAudio, CommandLineError> readInputAudio(const juce::File& input, double tailSeconds);
