#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A small drum-and-chord loop synthesised on the spot (kick, snare, hats and a chord pad), so the
// demo and the pictures need no audio from anywhere else. Stereo; deterministic for a given rate.
juce::AudioBuffer<float> makeDemoLoop(double sampleRate, double bpm, int bars);
