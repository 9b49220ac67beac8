// A NaN or an infinity a host sends for a parameter, as JUCE's VST3 client passes host automation
// on: straight to the parameter's setValueNotifyingHost. The value in force stands, for the host,
// the audio, the next save and the project reopened from it.
#include "processor/JittleAudioProcessor.h"
#include "support/MessagePump.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <limits>

using testing_support::setParameter;

namespace
{
struct InForceRow
{
    const char* id;
    float value;      // set before the bad value arrives, in the parameter's own units
    const char* text; // as the host shows it
};

const InForceRow inForceRows[] = {
    {"gain", -15.0f, "-15.0"},       {"mix", 0.3f, "0.3000"},         {"jt_repeat", 0.9f, "0.9000"},
    {"st_free_ms", 500.0f, "500.0"}, {"st_sketch", 0.6f, "0.6000"},   {"st_seed", 77.0f, "77"},
    {"st_rate", 3.0f, "1/32"},       {"st_sketch_mode", 1.0f, "VOL"}, {"bypass", 1.0f, "On"},
};

constexpr float badValues[] = {std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()};

// The value of the parameter's record in a state block; NaN when the block holds none.
float valueIn(const juce::MemoryBlock& block, const juce::String& id)
{
    const auto xml =
        juce::AudioProcessor::getXmlFromBinary(block.getData(), static_cast<int>(block.getSize()));
    if (xml != nullptr)
        for (auto* record : xml->getChildIterator())
            if (record->getStringAttribute("id") == id)
                return static_cast<float>(record->getDoubleAttribute("value"));
    return std::numeric_limits<float>::quiet_NaN();
}

class NonFiniteHostValueTest : public ::testing::Test
{
protected:
    void TearDown() override { testing_support::pumpMessages(); }
};
} // namespace

TEST_F(NonFiniteHostValueTest, LeavesTheValueInForceForTheHostTheAudioTheSaveAndTheReopenedProject)
{
    for (const auto& row : inForceRows)
        for (const float bad : badValues)
        {
            SCOPED_TRACE(juce::String(row.id) + " then " + juce::String(bad));
            JittleAudioProcessor processor, reopened;
            auto* parameter = processor.apvts.getParameter(row.id);
            auto* raw = processor.apvts.getRawParameterValue(row.id);
            setParameter(processor, row.id, row.value);
            const float normalised = parameter->getValue();
            const float inForce = raw->load(); // what the audio callback reads
            ASSERT_NEAR(inForce, row.value, 1.0e-5f);

            parameter->setValueNotifyingHost(bad);

            EXPECT_EQ(parameter->getValue(), normalised);
            EXPECT_EQ(parameter->getCurrentValueAsText(), juce::String(row.text));
            EXPECT_EQ(raw->load(), inForce);

            juce::MemoryBlock saved;
            processor.getStateInformation(saved);
            EXPECT_EQ(valueIn(saved, row.id), inForce);
            reopened.setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
            EXPECT_EQ(reopened.apvts.getRawParameterValue(row.id)->load(), inForce);
            EXPECT_EQ(reopened.apvts.getParameter(row.id)->getCurrentValueAsText(), juce::String(row.text));
        }
}
