#include "render/OfflineRender.h"

#include <gtest/gtest.h>

// jittle-render's pre-roll runs every stopped sample it is asked for, however many. The renderer's own
// host loop drives a processor that only counts: through the real processor a pre-roll past 2^31
// samples takes half a minute, and leaves no trace in the output by design (every start begins from
// the same state).
namespace
{
class CountingProcessor : public juce::AudioProcessor
{
public:
    CountingProcessor()
        : juce::AudioProcessor(BusesProperties()
                                   .withInput("In", juce::AudioChannelSet::mono())
                                   .withOutput("Out", juce::AudioChannelSet::mono()))
    {
    }

    juce::int64 stoppedSamples = 0, playingSamples = 0;

    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        const auto position = getPlayHead()->getPosition();
        const bool playing = position.hasValue() && position->getIsPlaying();
        (playing ? playingSamples : stoppedSamples) += buffer.getNumSamples();
    }

    const juce::String getName() const override { return "counting"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}
};
} // namespace

TEST(RenderPreroll, EveryStoppedSampleIsRunPastTwoToTheThirtyOne)
{
    struct Case
    {
        double rate, seconds;
        juce::int64 stoppedSamples;
    };
    const Case cases[] = {
        {48000.0, 2.0, 96000},
        {768000.0, 2797.0, 2148096000}, // just past 2^31 = 2147483648
        {768000.0, 3600.0, 2764800000}, // the longest --preroll at the highest rate
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.seconds) + " s at " + juce::String(c.rate) + " Hz");
        CountingProcessor processor;
        juce::AudioBuffer<float> audio(1, 1000);
        audio.clear();
        RenderOptions options;
        options.prerollSeconds = c.seconds;
        options.block = options.maxBlock = 1048576;
        renderOffline(processor, audio, c.rate, options, {}, nullptr, {});
        EXPECT_EQ(processor.stoppedSamples, c.stoppedSamples);
        EXPECT_EQ(processor.playingSamples, 1000);
    }
}
