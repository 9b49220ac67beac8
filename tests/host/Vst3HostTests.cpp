// Loads the built Jittle.vst3 the way a DAW does, through JUCE's VST3 hosting, and checks what a
// host sees: identity, parameters, bypass, tail, layouts, audio and state.
#include "host/HostTestSupport.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <cmath>

namespace
{
// The VST3 format takes the bundle's full path as its identifier, so both helpers below scan and
// load from this path.
juce::String bundlePath()
{
    return juce::File(JITTLE_VST3_PATH).getFullPathName();
}

std::unique_ptr<juce::PluginDescription> describeBundle()
{
    // Each call builds its own format object, and the test then holds only the description, so
    // none outlives the call; null comes back when the scan finds no plug-in type in the bundle.
    juce::VST3PluginFormat format;
    return testing_support::describePlugin(format, bundlePath());
}

std::unique_ptr<juce::AudioPluginInstance> loadBundle(double rate = 48000.0, int block = 512)
{
    // Null here means either the scan found nothing or instantiation failed; loadPlugin drops the
    // error text.
    juce::VST3PluginFormat format;
    return testing_support::loadPlugin(format, bundlePath(), rate, block);
}

using testing_support::HostPlayHead;

using testing_support::findParameter;

// The names in the plug-in's VST3 program list, read through its unit info as a validator does.
juce::StringArray programListNames(juce::AudioPluginInstance& instance)
{
    // Only visitVST3Client is overridden, so the names stay empty for an instance that is not a
    // VST3 client or whose component lacks IUnitInfo.
    struct Visitor : juce::ExtensionsVisitor
    {
        juce::StringArray names;
        void visitVST3Client(const VST3Client& client) override
        {
            // A successful queryInterface hands back a counted reference, which the release after
            // the loops returns; the early return is taken only when no interface came back.
            Steinberg::Vst::IUnitInfo* units = nullptr;
            auto* component = client.getIComponentPtr();
            if (component == nullptr ||
                component->queryInterface(Steinberg::Vst::IUnitInfo::iid, reinterpret_cast<void**>(&units)) !=
                    Steinberg::kResultOk ||
                units == nullptr)
                return;
            for (Steinberg::int32 list = 0; list < units->getProgramListCount(); ++list)
            {
                Steinberg::Vst::ProgramListInfo info{};
                // A list whose info cannot be read is skipped rather than ending the walk, and its
                // programs are not counted.
                if (units->getProgramListInfo(list, info) != Steinberg::kResultOk)
                    continue;
                for (Steinberg::int32 k = 0; k < info.programCount; ++k)
                {
                    // A zero-filled String128 holds UTF-16 ending at its terminator; a program
                    // whose name call fails is left out, so names can be fewer than programCount.
                    Steinberg::Vst::String128 name{};
                    if (units->getProgramName(info.id, k, name) == Steinberg::kResultOk)
                        names.add(juce::String(juce::CharPointer_UTF16(
                            reinterpret_cast<const juce::CharPointer_UTF16::CharType*>(name))));
                }
            }
            units->release();
        }
    } visitor;
    instance.getExtensions(visitor);
    return visitor.names;
}

} // namespace

TEST(Vst3Bundle, IdentityAsTheHostScansIt)
{
    auto description = describeBundle();
    ASSERT_NE(description, nullptr) << bundlePath();
    EXPECT_EQ(description->name, "Jittle");
    EXPECT_EQ(description->manufacturerName, "Orvane");
    // The scanned version must match the version the build was configured with.
    EXPECT_EQ(description->version, JITTLE_VERSION);
    EXPECT_EQ(description->pluginFormatName, "VST3");
    EXPECT_TRUE(description->category.contains("Fx"));
    EXPECT_TRUE(description->category.contains("Modulation"));
    EXPECT_FALSE(description->isInstrument);
    EXPECT_EQ(description->numInputChannels, 2);
    EXPECT_EQ(description->numOutputChannels, 2);
}

TEST(Vst3Bundle, ParametersBypassTailProgramsAndLayouts)
{
    auto instance = loadBundle();
    ASSERT_NE(instance, nullptr);
    const auto& parameters = instance->getParameters();
    // 16 leading parameters, 16 sketch steps, then Mix, Output and Bypass make 35; unlike the LV2
    // host, no host-made bypass is added, so the plug-in's own Bypass at index 34 is the bypass
    // parameter.
    ASSERT_EQ(parameters.size(), 35);

    const char* names[] = {"Rate",   "Free Ms", "Seed",   "Half",       "Repeat", "Reverse",
                           "Stop",   "Scratch", "Gate",   "Pump",       "Filter", "Drive",
                           "Liquid", "Pan",     "Sketch", "Sketch Mode"};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(parameters[i]->getName(100), juce::String(names[i])) << i;
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(parameters[16 + k]->getName(100), "Sketch " + juce::String(k + 1));
    EXPECT_EQ(parameters[32]->getName(100), "Mix");
    EXPECT_EQ(parameters[33]->getName(100), "Output");
    EXPECT_EQ(parameters[34]->getName(100), "Bypass");

    // Normalised defaults: Rate 1 of 6, Free Ms 125 below mid-travel, Seed 42 of 1..9999, Mix 1,
    // Output 0 dB of -24..12, everything else 0.
    EXPECT_NEAR(parameters[0]->getDefaultValue(), 1.0f / 6.0f, 1e-6f);
    // Free Ms is only bounded: a linear 10..2000 range would put 125 at (125-10)/1990, about
    // 0.058, outside these bounds, so the test expects a range skewed towards short times.
    EXPECT_LT(parameters[1]->getDefaultValue(), 0.5f);
    EXPECT_GT(parameters[1]->getDefaultValue(), 0.3f);
    // Seed 42 over 1..9999 normalises to (42-1)/(9999-1).
    EXPECT_NEAR(parameters[2]->getDefaultValue(), 41.0f / 9998.0f, 1e-6f);
    for (int i = 3; i < 32; ++i)
        EXPECT_EQ(parameters[i]->getDefaultValue(), 0.0f) << i;
    EXPECT_EQ(parameters[32]->getDefaultValue(), 1.0f);
    // Output 0 dB over -24..12 normalises to (0+24)/36.
    EXPECT_NEAR(parameters[33]->getDefaultValue(), 24.0f / 36.0f, 1e-6f);
    EXPECT_EQ(parameters[34]->getDefaultValue(), 0.0f);

    EXPECT_EQ(instance->getBypassParameter(), parameters[34]);
    EXPECT_DOUBLE_EQ(instance->getTailLengthSeconds(), 4.0);
    EXPECT_FALSE(instance->acceptsMidi());
    EXPECT_FALSE(instance->producesMidi());
    // Exactly one program, named Default, across all program lists.
    EXPECT_EQ(programListNames(*instance), juce::StringArray{"Default"});

    using Set = juce::AudioChannelSet;
    // Builds a layout of one input bus and one output bus.
    auto layout = [](Set in, Set out)
    {
        juce::AudioProcessor::BusesLayout l;
        l.inputBuses.add(in);
        l.outputBuses.add(out);
        return l;
    };
    EXPECT_TRUE(instance->checkBusesLayoutSupported(layout(Set::stereo(), Set::stereo())));
    EXPECT_TRUE(instance->checkBusesLayoutSupported(layout(Set::mono(), Set::mono())));
    // A mono input feeding a stereo output is refused, and so is 5.1 on both sides.
    EXPECT_FALSE(instance->checkBusesLayoutSupported(layout(Set::mono(), Set::stereo())));
    EXPECT_FALSE(instance->checkBusesLayoutSupported(layout(Set::create5point1(), Set::create5point1())));
}

TEST(Vst3Bundle, AudioThroughTheBundleEqualsTheOfflineRender)
{
    const double rate = 48000.0;
    const int block = 512, length = 48000;
    const auto input = testing_support::testSignal(length, rate);
    juce::String log;
    const auto expected =
        testing_support::renderOffline(input, rate,
                                       {"--set", "jt_repeat=1", "--set", "jt_reverse=0.5", "--set",
                                        "st_rate=2", "--set", "jt_drive=0.7", "--set", "jt_pan=0.5"},
                                       log);
    ASSERT_EQ(expected.getNumSamples(), length) << log;

    auto instance = loadBundle(rate, block);
    ASSERT_NE(instance, nullptr);
    // The same values as the renderer's --set arguments, normalised: st_rate 2 over 0..6 is 2/6,
    // the others already lie in 0..1.
    const std::pair<const char*, float> settings[] = {
        {"Repeat", 1.0f}, {"Reverse", 0.5f}, {"Rate", 2.0f / 6.0f}, {"Drive", 0.7f}, {"Pan", 0.5f}};
    for (const auto& [name, normalised] : settings)
    {
        auto* p = findParameter(*instance, name);
        ASSERT_NE(p, nullptr) << name;
        // These values are set before playThrough prepares the instance, which then plays with
        // them.
        p->setValueNotifyingHost(normalised);
    }
    // The default play head, playing at 120 bpm from ppq 0, matches the renderer run without
    // --bpm, --ppq or --stopped.
    HostPlayHead head;
    juce::AudioBuffer<float> audio(input);
    testing_support::playThrough(*instance, audio, rate, block, head);

    // Every sample on both channels must match exactly, not within a tolerance.
    EXPECT_EQ(testing_support::countDifferingSamples(audio, expected), 0);
    // The spot check shows the settings changed the audio, so equality is not just an unprocessed
    // pass-through on both sides.
    EXPECT_NE(audio.getSample(0, 30000), input.getSample(0, 30000));
}

// Unlike the LV2 test, nothing is played between setting values and saving, so the VST3 state must
// already hold values set through the host.
TEST(Vst3Bundle, StateRoundTripsThroughTheBundle)
{
    auto source = loadBundle();
    auto target = loadBundle();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    auto& params = source->getParameters();
    // Indices follow the order checked above: 0 is Rate, 4 Repeat, 20 is 16+4 and so Sketch 5, 33
    // Output, where 0.5 gives -24+0.5×36 = -6 dB.
    params[4]->setValueNotifyingHost(0.25f);   // Repeat
    params[0]->setValueNotifyingHost(1.0f);    // Rate FREE
    params[20]->setValueNotifyingHost(0.875f); // Sketch 5
    params[33]->setValueNotifyingHost(0.5f);   // Output -6 dB
    juce::MemoryBlock state;
    source->getStateInformation(state);
    ASSERT_GT(state.getSize(), 0u);
    target->setStateInformation(state.getData(), int(state.getSize()));
    // Every one of the 35 parameters is compared, so the untouched ones must restore to their
    // defaults too.
    for (int i = 0; i < 35; ++i)
        EXPECT_FLOAT_EQ(target->getParameters()[i]->getValue(), params[i]->getValue()) << i;
}

int main(int argc, char** argv)
{
    // The JUCE initialiser lives for the whole test run, so every plug-in load happens while JUCE
    // is set up.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
