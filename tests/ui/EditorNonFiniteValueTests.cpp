// The window open while a host sends a NaN or an infinity for a parameter, on the message thread (a
// VST3 host's edit controller) or on another (its automation during playback): the message loop
// returns, and every control shows the value in force.
#include "EditorTestFixture.h"

#include "support/MessagePump.h"
#include "support/ProcessorHarness.h"

#include <limits>
#include <thread>

namespace
{
using Access = JittleEditorTestAccess;

struct ShownRow
{
    const char* id;
    float value;       // in force before the bad value arrives
    const char* label; // the control's value label
};

const ShownRow shownRows[] = {
    {"mix", 0.3f, "30 %"},       {"gain", -15.0f, "-15.0 dB"},
    {"jt_repeat", 0.9f, "90 %"}, {"st_free_ms", 500.0f, "500 ms"},
    {"st_sketch", 0.6f, "60 %"}, {"st_seed", 77.0f, "77"},
    {"st_rate", 3.0f, "1/32"},   {"st_sketch_mode", 1.0f, "VOL"},
};

constexpr float badValues[] = {std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()};

class EditorNonFiniteValueTest : public EditorTest
{
protected:
    // As the host's value reaches the parameter through JUCE's VST3 client, on either thread.
    void sendFromHost(const juce::String& id, float bad, bool fromAnotherThread)
    {
        auto* parameter = processor->apvts.getParameter(id);
        if (fromAnotherThread)
            std::thread([parameter, bad] { parameter->setValueNotifyingHost(bad); }).join();
        else
            parameter->setValueNotifyingHost(bad);
    }
};
} // namespace

TEST_F(EditorNonFiniteValueTest, TheMessageLoopReturnsAndTheControlShowsTheValueInForce)
{
    for (const bool fromAnotherThread : {false, true})
        for (const auto& row : shownRows)
            for (const float bad : badValues)
            {
                SCOPED_TRACE(juce::String(row.id) + " then " + juce::String(bad) +
                             (fromAnotherThread ? " from another thread" : " on the message thread"));
                testing_support::setParameter(*processor, row.id, row.value);
                const float inForce = value(row.id);
                ASSERT_NEAR(controlValue(row.id), inForce, 1.0e-6);

                sendFromHost(row.id, bad, fromAnotherThread);

                ASSERT_TRUE(testing_support::pumpMessagesWithin(10000)) << "the message loop never returns";
                EXPECT_EQ(value(row.id), inForce);
                EXPECT_EQ(controlValue(row.id), static_cast<double>(inForce));
                editor->tick();
                EXPECT_EQ(Access::valueLabelFor(*editor, row.id).getText(), row.label);
            }
}

TEST_F(EditorNonFiniteValueTest, TheBypassPillShowsTheSwitchInForce)
{
    auto& pill = Access::bypassPill(*editor);
    for (const bool fromAnotherThread : {false, true})
        for (const float bad : badValues)
        {
            SCOPED_TRACE(juce::String(bad) +
                         (fromAnotherThread ? " from another thread" : " on the message thread"));
            testing_support::setParameter(*processor, "bypass", 1.0f);
            ASSERT_TRUE(pill.getToggleState());

            sendFromHost("bypass", bad, fromAnotherThread);

            ASSERT_TRUE(testing_support::pumpMessagesWithin(10000));
            EXPECT_EQ(value("bypass"), 1.0f);
            EXPECT_TRUE(pill.getToggleState());
        }
}
