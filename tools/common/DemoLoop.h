#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A small drum-and-chord loop synthesised on the spot (kick, snare, hats and a chord pad), so the
// demo and the pictures need no audio from anywhere else. Stereo; deterministic for a given rate; at
// 48 kHz and 120 BPM, where the tools make it, its peak stays below -1 dBFS at every length.
juce::AudioBuffer<float> makeDemoLoop(double sampleRate, double bpm, int bars);
