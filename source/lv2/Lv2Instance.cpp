/*
 * Builds an LV2 instance around the processor. create looks up the host's urid:map, without which
 * it makes nothing, and its options, and derives the chunk length from bufs:maxBlockLength. The
 * constructor then prepares the processor for that chunk under the LV2 wrapper type, with a play
 * head at the host's rate. connect sends each port to an audio pointer, an event sequence, the
 * latency, free-wheeling or enabled port, or a parameter's control. activate applies the ports
 * again and restarts the processor.
 */
#include "lv2/Lv2Instance.h"
#include "lv2/Lv2Features.h"

#include "lv2/Lv2BlockLength.h"
#include "lv2/Lv2PortLayout.h"

#include <lv2/options/options.h>

#include <cstring>

namespace
{
// The options array ends at a key of 0. The length is clamped to between -1 and 1e12 before the
// cast, so no double overflows the int64: 1e15 becomes 1e12, which chunkFor then cuts to 8192, and
// a negative value gives chunkFor its largest chunk as well.
std::optional<int64_t> maxBlockLengthIn(const LV2_Options_Option* options, const Lv2Urids& urids)
{
    for (auto* option = options; option != nullptr && option->key != 0; ++option)
    {
        if (option->key != urids.bufMaxBlockLength || option->value == nullptr)
            continue;
        LV2_Atom atom{option->size, option->type};
        // The option's value is an atom's body without its header: lay the two side by side.
        alignas(8) char bytes[sizeof(LV2_Atom) + sizeof(int64_t)]{};
        // A value wider than an int64 would not fit in the bytes after the header.
        if (option->size > sizeof(int64_t))
            return std::nullopt;
        // Header and body laid side by side form one whole atom for numberOf to read; alignas(8)
        // keeps the header aligned as an atom's would be.
        std::memcpy(bytes, &atom, sizeof atom);
        std::memcpy(bytes + sizeof atom, option->value, option->size);
        if (const auto number = urids.numberOf(reinterpret_cast<const LV2_Atom*>(bytes)))
            return static_cast<int64_t>(std::max(-1.0, std::min(*number, 1.0e12)));
        return std::nullopt;
    }
    return std::nullopt;
}

std::unique_ptr<JittleAudioProcessor> makeProcessor()
{
    // The wrapper type is set only around this construction and undone at once, so a later
    // construction does not inherit it.
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_LV2);
    auto processor = std::make_unique<JittleAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}
} // namespace

std::unique_ptr<Lv2Instance> Lv2Instance::create(double sampleRate, const LV2_Feature* const* features)
{
    const auto* map = static_cast<const LV2_URID_Map*>(lv2FeatureData(features, LV2_URID__map));
    if (map == nullptr)
        return nullptr;
    // These urids serve only to read the options; the instance builds its own from the same map.
    const Lv2Urids urids(*map);
    const auto* options =
        static_cast<const LV2_Options_Option*>(lv2FeatureData(features, LV2_OPTIONS__options));
    return std::make_unique<Lv2Instance>(sampleRate, *map,
                                         Lv2BlockLength::chunkFor(maxBlockLengthIn(options, urids)));
}

Lv2Instance::Lv2Instance(double rate, const LV2_URID_Map& map, int chunk)
    : processor(makeProcessor()), urids(map), sampleRate(rate), chunkLength(chunk), scratch(2, chunk)
{
    playHead.setSampleRate(sampleRate);
    processor->setPlayHead(&playHead);
    processor->enableAllBuses();
    processor->setRateAndBufferSizeDetails(sampleRate, chunkLength);
    processor->prepareToPlay(sampleRate, chunkLength);
    scratch.clear();
}

Lv2Instance::~Lv2Instance()
{
    // playHead is declared after processor, so it is destroyed first; clearing the pointer keeps
    // the processor from holding a dangling play head while it is destroyed.
    processor->setPlayHead(nullptr);
}

void Lv2Instance::connect(uint32_t port, void* data) noexcept
{
    namespace Ports = Lv2PortLayout;
    switch (port)
    {
    case Ports::audioInLeft:
    case Ports::audioInRight:
        // Subtracting the left port gives the channel, 0 for left and 1 for right; the outputs are
        // indexed the same way.
        audioIn[port - Ports::audioInLeft] = static_cast<const float*>(data);
        break;
    case Ports::audioOutLeft:
    case Ports::audioOutRight:
        audioOut[port - Ports::audioOutLeft] = static_cast<float*>(data);
        break;
    case Ports::eventsIn:
        eventInput = static_cast<const LV2_Atom_Sequence*>(data);
        break;
    case Ports::eventsOut:
        eventOutput = static_cast<LV2_Atom_Sequence*>(data);
        break;
    case Ports::latency:
        latencyPort = static_cast<float*>(data);
        break;
    case Ports::freeWheeling:
        freeWheelingPort = static_cast<const float*>(data);
        break;
    case Ports::enabled:
        enabledPort = static_cast<const float*>(data);
        break;
    default:
        // Every other port is taken as a parameter's control; controls.connect ignores an index
        // outside the parameter range.
        controls.connect(Ports::parameterOfPort(port), static_cast<const float*>(data));
        break;
    }
}

void Lv2Instance::activate()
{
    // A host activates an instance before it runs and again after deactivating it: the audio starts
    // afresh from the values the ports hold by then, without a glide from the ones before (as a
    // prepare starts from the parameters' values), and the transport as it is.
    controls.applyChanges(sink);
    processor->prepareToPlay(sampleRate, chunkLength);
    processor->reset();
}
