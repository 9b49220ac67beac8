// Hostile project states handed to the built bundle the way a host restores a project: through
// the component's setState, behind JUCE's own VST3 client and its trailer of private data.
#include "host/HostTestSupport.h"
#include "support/StateBlocks.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
std::unique_ptr<juce::AudioPluginInstance> loadJittle()
{
    juce::VST3PluginFormat format;
    return testing_support::loadPlugin(format, juce::File(JITTLE_VST3_PATH).getFullPathName());
}

// What JUCE's VST3 client stores behind the processor's block: eight zero bytes, the size of its
// private data (none, since the plug-in has its own bypass parameter) and a marker.
juce::MemoryBlock withClientTrailer(const juce::MemoryBlock& processorState, juce::uint64 privateDataSize = 0)
{
    juce::MemoryOutputStream out;
    out.write(processorState.getData(), processorState.getSize());
    out.writeInt64(0);
    out.writeInt64(static_cast<juce::int64>(privateDataSize));
    out << "JUCEPrivateData";
    return out.getMemoryBlock();
}

// The host's own state format: the component's bytes in base64 under "IComponent".
void restoreComponentState(juce::AudioPluginInstance& instance, const juce::MemoryBlock& componentState)
{
    juce::XmlElement head("VST3PluginState");
    head.createNewChildElement("IComponent")->addTextElement(componentState.toBase64Encoding());
    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary(head, hostState);
    instance.setStateInformation(hostState.getData(), static_cast<int>(hostState.getSize()));
}

juce::MemoryBlock savedComponentState(juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock hostState, component;
    instance.getStateInformation(hostState);
    if (auto head = juce::AudioProcessor::getXmlFromBinary(hostState.getData(),
                                                           static_cast<int>(hostState.getSize())))
        if (auto* chunk = head->getChildByName("IComponent"))
            component.fromBase64Encoding(chunk->getAllSubText());
    return component;
}

std::vector<float> hostValues(juce::AudioPluginInstance& instance)
{
    std::vector<float> values;
    for (auto* parameter : instance.getParameters())
        values.push_back(parameter->getValue());
    return values;
}

juce::String everyParameterAt(const juce::String& valueText)
{
    static const char* ids[] = {"st_rate",        "st_free_ms", "st_seed",    "jt_half", "jt_repeat",
                                "jt_reverse",     "jt_stop",    "jt_scratch", "jt_gate", "jt_pump",
                                "jt_filter",      "jt_drive",   "jt_liquid",  "jt_pan",  "st_sketch",
                                "st_sketch_mode", "mix",        "gain",       "bypass"};
    juce::String params;
    for (const char* id : ids)
        params << "<PARAM id=\"" << id << "\" value=\"" << valueText << "\"/>";
    for (int k = 0; k < 16; ++k)
        params << "<PARAM id=\"st_sk" << k << "\" value=\"" << valueText << "\"/>";
    return "<JittleState presetName=\"Hostile\">" + params + "</JittleState>";
}
} // namespace

TEST(Vst3HostileStates, NoCrashNothingChangedWhereRefusedAndFiniteAfterwards)
{
    auto reference = loadJittle();
    ASSERT_NE(reference, nullptr);
    reference->getParameters()[4]->setValueNotifyingHost(0.8f); // Repeat
    const auto goodState = savedComponentState(*reference);
    ASSERT_GT(goodState.getSize(), 40u);
    const juce::MemoryBlock goodBlock(goodState.getData(), goodState.getSize() - 31); // without the trailer

    juce::MemoryBlock garbage(3000);
    juce::Random(5).fillBitsRandomly(garbage.getData(), garbage.getSize());

    struct Row
    {
        const char* what;
        juce::MemoryBlock componentState;
        bool changesNothing;
    };
    const Row rows[] = {
        {"self-referring entity",
         withClientTrailer(testing_support::stateBlockAround(
             "<!DOCTYPE JittleState [<!ENTITY a \"&&a;\">]><JittleState presetName=\"&a;\"/>")),
         true},
        {"100000 levels deep",
         withClientTrailer(testing_support::stateBlockAround(
             "<JittleState>" + juce::String::repeatedString("<a>", 100000) +
             juce::String::repeatedString("</a>", 100000) + "</JittleState>")),
         true},
        {"every value NaN", withClientTrailer(testing_support::stateBlockAround(everyParameterAt("nan"))),
         true},
        {"every value infinite",
         withClientTrailer(testing_support::stateBlockAround(everyParameterAt("-inf"))), true},
        {"every value 1e30", withClientTrailer(testing_support::stateBlockAround(everyParameterAt("1e30"))),
         false},
        {"garbage", garbage, true},
        {"garbage with the trailer", withClientTrailer(garbage), true},
        // JUCE's client subtracts this size from the state's without checking it: what reaches the
        // processor is a wrong size, but the block's own length still bounds the read.
        {"private data size beyond the state", withClientTrailer(goodBlock, goodState.getSize() * 2), false},
        {"private data size 2^32 - 1000", withClientTrailer(goodBlock, 0xfffffc18ull), false},
        {"private data size 2^40", withClientTrailer(goodBlock, 1ull << 40), false},
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        auto target = loadJittle();
        ASSERT_NE(target, nullptr);
        target->getParameters()[10]->setValueNotifyingHost(0.3f); // Filter
        target->getParameters()[32]->setValueNotifyingHost(0.6f); // Mix
        const auto before = hostValues(*target);

        restoreComponentState(*target, row.componentState);

        const auto after = hostValues(*target);
        // The host reads its values back from the plug-in after a restore, snapped to their steps.
        for (size_t i = 0; row.changesNothing && i < after.size(); ++i)
            EXPECT_NEAR(after[i], before[i], 1.0e-6f) << "parameter " << i;
        for (const float value : after)
        {
            EXPECT_TRUE(std::isfinite(value));
            EXPECT_GE(value, 0.0f);
            EXPECT_LE(value, 1.0f);
        }

        const auto saved = savedComponentState(*target);
        auto xml = juce::AudioProcessor::getXmlFromBinary(saved.getData(), static_cast<int>(saved.getSize()));
        ASSERT_NE(xml, nullptr);
        int records = 0;
        for (auto* param : xml->getChildWithTagNameIterator("PARAM"))
        {
            ++records;
            EXPECT_TRUE(std::isfinite(param->getStringAttribute("value").getDoubleValue()))
                << param->getStringAttribute("id");
        }
        EXPECT_EQ(records, 35);
    }
}
