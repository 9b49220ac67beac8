#pragma once

#include "support/WavFiles.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace testing_support
{
// A fresh temporary folder for a renderer test, holding in.wav: inputLength samples of stereo sines
// at 110 and 165 Hz, 48 kHz. The folder goes with the test.
template <int inputLength> class RendererInputTest : public ::testing::Test
{
protected:
    juce::TemporaryFile folderName;
    juce::File folder;
    juce::File input;

    void SetUp() override
    {
        folder = folderName.getFile();
        folder.createDirectory();
        input = folder.getChildFile("in.wav");
        ASSERT_TRUE(writeWav(input, sines(inputLength, 48000.0, {110.0, 165.0}, 0.5f), 48000.0));
    }

    void TearDown() override { folder.deleteRecursively(); }
};
} // namespace testing_support
