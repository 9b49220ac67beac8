#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// One main for every test that needs JUCE: the GUI initialiser gives processors, presets and
// components a message manager for the whole run.
int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
