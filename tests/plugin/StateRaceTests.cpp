// Hosts save and restore the state from threads of their own while the audio runs and the user
// loads presets: every call must see the preset before or after a change, never half of it, and
// the instance must still go away cleanly. Also built into a binary of its own under
// ThreadSanitizer (JITTLE_TSAN), which fails on any data race these calls have.
#include "presets/PresetTestSupport.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
const juce::StringArray stateNames{
    "Host State With A Long Name To Copy " + juce::String::repeatedString("x", 200), "Other"};

juce::MemoryBlock stateNamed(const juce::String& name, float repeat)
{
    juce::MemoryBlock block;
    juce::XmlElement xml("JittleState");
    xml.setAttribute("presetName", name);
    xml.setAttribute("presetIsFactory", 0);
    auto* param = xml.createNewChildElement("PARAM");
    param->setAttribute("id", "jt_repeat");
    param->setAttribute("value", repeat);
    juce::AudioProcessor::copyXmlToBinary(xml, block);
    return block;
}

// The preset name a saved state carries, or "unreadable".
juce::String savedName(JittleAudioProcessor& processor)
{
    juce::MemoryBlock saved;
    processor.getStateInformation(saved);
    auto xml = juce::AudioProcessor::getXmlFromBinary(saved.getData(), static_cast<int>(saved.getSize()));
    return xml != nullptr ? xml->getStringAttribute("presetName") : juce::String("unreadable");
}

// Runs processBlock over and over, as the host's audio thread does, until told to stop.
class AudioThread
{
public:
    explicit AudioThread(JittleAudioProcessor& processorToRun)
        : processor(processorToRun), thread([this] { run(); })
    {
    }

    ~AudioThread()
    {
        running = false;
        thread.join();
    }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer(2, 256);
        juce::MidiBuffer midi;
        for (int i = 0; running; ++i)
        {
            for (int c = 0; c < 2; ++c)
                for (int n = 0; n < buffer.getNumSamples(); ++n)
                    buffer.setSample(c, n, 0.5f * std::sin(0.05f * float(n + i * 256 + c * 17)));
            processor.processBlock(buffer, midi);
        }
    }

    JittleAudioProcessor& processor;
    std::atomic<bool> running{true};
    std::thread thread;
};
} // namespace

TEST_F(PresetTest, StateCallsFromOtherThreadsDuringPresetLoadsAndAudioStayWhole)
{
    processor->presets.ensureFactoryPresets();
    const auto user = writeText(userFolder().getChildFile("Mine.xml"),
                                presetText(param("jt_drive", "0.4"), " presetName=\"Mine\""));
    const juce::File presetFiles[] = {factoryFile("Stand Back"), user};
    const bool presetIsFactory[] = {true, false};

    processor->setPlayConfigDetails(2, 2, 48000.0, 256);
    processor->prepareToPlay(48000.0, 256);

    juce::StringArray validNames = stateNames;
    // A fresh instance is "Init" until the first restore or load, which a busy machine may not reach
    // before the worker first saves.
    validNames.addArray({"Init", "Stand Back", "Mine"});
    std::atomic<int> tornNames{0};
    std::atomic<bool> hostDone{false}, workerDone{false};
    {
        AudioThread audio(*processor);
        std::thread host(
            [&]
            {
                for (int i = 0; i < 300; ++i)
                {
                    const auto block = stateNamed(stateNames[i % 2], 0.1f * float(i % 10));
                    processor->setStateInformation(block.getData(), static_cast<int>(block.getSize()));
                }
                hostDone = true;
            });
        std::thread worker(
            [&]
            {
                for (int i = 0; i < 300; ++i)
                    if (!validNames.contains(savedName(*processor)))
                        ++tornNames;
                workerDone = true;
            });

        // The message thread: preset loads, the editor's questions and the posted snapshot rebuilds.
        for (int i = 0; !(hostDone && workerDone); ++i)
        {
            EXPECT_TRUE(processor->presets.loadPreset(presetFiles[i % 2], presetIsFactory[i % 2]));
            if (!validNames.contains(processor->presets.getPresetName()))
                ++tornNames;
            processor->presets.matchesPresetSnapshot();
            pumpMessages();
        }
        host.join();
        worker.join();
    }
    pumpMessages();
    EXPECT_EQ(tornNames.load(), 0);

    // A restore from another thread with its snapshot rebuild still queued, and the instance
    // destroyed before the message thread gets to it.
    std::thread lastRestore(
        [&]
        {
            const auto block = stateNamed("Last", 0.5f);
            processor->setStateInformation(block.getData(), static_cast<int>(block.getSize()));
        });
    lastRestore.join();
    EXPECT_EQ(processor->presets.getPresetName(), "Last");
    processor.reset();
    pumpMessages();
}
