// Cost of Jittle per stereo frame at 48 kHz, through the whole processor and through the engine
// alone, idle, with each stage alone at full amount, and with everything on. A plain buffer copy
// measured in the same run is the floor.
//
// Counters: ns_per_frame, and x_realtime (how many times faster than real time one instance runs).
#include "engine/EffectEngine.h"
#include "processor/JittleAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int totalFrames = 48000; // one second of audio per iteration

// One benchmark row: a name and the parameter values it sets by id, in plain units; ids it leaves
// out keep their defaults.
struct Setting
{
    const char* name;
    std::map<std::string, float> values;
};

const std::vector<Setting>& settings()
{
    // Built once on the first call; it holds "idle" with no values, each effect alone at 1, the
    // three sketch modes, the "Stand Back" knobs, and everything on.
    static const std::vector<Setting> table = []
    {
        std::vector<Setting> rows{{"idle", {}}};
        for (const char* id : ParameterTable::effectIds)
            rows.push_back({id, {{id, 1.0f}}});
        std::map<std::string, float> sketch{{"st_sketch", 1.0f}};
        for (int k = 0; k < 16; ++k)
            sketch[("st_sk" + std::to_string(k))] = (k % 3 == 0) ? 1.0f : 0.3f;
        for (int mode = 0; mode < 3; ++mode)
        {
            static const char* names[] = {"sketch_time", "sketch_vol", "sketch_filter"};
            auto values = sketch;
            // The mode's index follows the order of names, so 0 is sketch_time and 2 is
            // sketch_filter.
            values["st_sketch_mode"] = float(mode);
            rows.push_back({names[mode], values});
        }
        rows.push_back({"stand_back",
                        {{"jt_repeat", 0.7f},
                         {"jt_reverse", 0.4f},
                         {"jt_stop", 0.3f},
                         {"jt_scratch", 0.4f},
                         {"jt_gate", 0.5f},
                         {"jt_pump", 0.3f},
                         {"jt_filter", 0.5f},
                         {"jt_drive", 0.4f},
                         {"jt_liquid", 0.3f},
                         {"jt_pan", 0.5f},
                         {"st_rate", 2.0f},
                         {"st_seed", 1337.0f}}});
        // Starts from the sketch settings, so "everything" also runs the pattern, then turns every
        // effect fully on.
        std::map<std::string, float> everything = sketch;
        for (const char* id : ParameterTable::effectIds)
            everything[id] = 1.0f;
        rows.push_back({"everything", everything});
        return rows;
    }();
    return table;
}

// A half-scale sine one second long; left and right use 110 and 165 Hz.
std::vector<float> testSignal(double frequency)
{
    std::vector<float> s(totalFrames);
    for (int i = 0; i < totalFrames; ++i)
        s[size_t(i)] =
            0.5f * float(std::sin(juce::MathConstants<double>::twoPi * frequency * i / sampleRate));
    return s;
}

void setCounters(benchmark::State& state)
{
    // kIsRate divides by the elapsed seconds and kInvert flips the result: 48000 frames in 2 ms
    // give 2e-3 / 4.8e-5 ≈ 41.7 ns per frame, and 1 s of audio in 2 ms gives x_realtime 500.
    const double frames = double(state.iterations()) * totalFrames;
    state.counters["ns_per_frame"] =
        benchmark::Counter(frames * 1.0e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["x_realtime"] = benchmark::Counter(frames / sampleRate, benchmark::Counter::kIsRate);
}

// A transport that always plays at 120 bpm; the bench moves ppq before each block.
class PlayingHead : public juce::AudioPlayHead
{
public:
    double ppq = 0.0;
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm(120.0);
        info.setPpqPosition(ppq);
        info.setIsPlaying(true);
        return info;
    }
};

void processorBench(benchmark::State& state, const Setting& setting)
{
    const int block = int(state.range(0));
    JittleAudioProcessor processor;
    PlayingHead head;
    processor.setPlayHead(&head);
    for (const auto& [id, value] : setting.values)
    {
        auto* p = processor.apvts.getParameter(id);
        p->setValueNotifyingHost(p->convertTo0to1(value));
    }
    // The parameters are set before prepareToPlay, so the first block already runs with them.
    processor.prepareToPlay(sampleRate, block);
    const auto inL = testSignal(110.0), inR = testSignal(165.0);
    std::vector<float> left(inL), right(inR);
    juce::MidiBuffer midi;
    double position = 0.0;
    for (auto _ : state)
    {
        // Processing writes in place, so each iteration restores the clean input rather than
        // feeding back the last output.
        std::memcpy(left.data(), inL.data(), sizeof(float) * totalFrames);
        std::memcpy(right.data(), inR.data(), sizeof(float) * totalFrames);
        for (int start = 0; start < totalFrames; start += block)
        {
            float* ptrs[2] = {left.data() + start, right.data() + start};
            // The buffer points into left and right without copying. With 512-sample blocks the
            // last one is short: 48000 = 93 × 512 + 384.
            juce::AudioBuffer<float> buffer(ptrs, 2, std::min(block, totalFrames - start));
            head.ppq = position;
            processor.processBlock(buffer, midi);
            // Beats advance by samples × bpm / (rate × 60): 512 samples add 0.0213 of a beat.
            // Position carries across iterations, so the song keeps moving.
            position += buffer.getNumSamples() * 120.0 / (sampleRate * 60.0);
        }
        benchmark::DoNotOptimize(left.data());
    }
    setCounters(state);
}

jittle::EngineParams engineParams(const Setting& setting)
{
    // A processor is built only to turn the setting into a full snapshot, defaults included.
    JittleAudioProcessor processor; // the parameter layout gives every default
    for (const auto& [id, value] : setting.values)
    {
        auto* p = processor.apvts.getParameter(id);
        p->setValueNotifyingHost(p->convertTo0to1(value));
    }
    return processor.readParameterSnapshot();
}

void engineBench(benchmark::State& state, const Setting& setting)
{
    const int block = int(state.range(0));
    jittle::EffectEngine engine;
    // prepare comes first: the engine ignores process calls until its history is allocated.
    engine.prepare(sampleRate);
    engine.setParams(engineParams(setting));
    const auto inL = testSignal(110.0), inR = testSignal(165.0);
    std::vector<float> left(inL), right(inR);
    double position = 0.0;
    for (auto _ : state)
    {
        std::memcpy(left.data(), inL.data(), sizeof(float) * totalFrames);
        std::memcpy(right.data(), inR.data(), sizeof(float) * totalFrames);
        for (int start = 0; start < totalFrames; start += block)
        {
            const int length = std::min(block, totalFrames - start);
            // The engine is called directly, always playing at 120 bpm, with no processor or play
            // head around it.
            engine.process(left.data() + start, right.data() + start, length, 120.0, position, true);
            position += length * 120.0 / (sampleRate * 60.0);
        }
        benchmark::DoNotOptimize(left.data());
    }
    setCounters(state);
}

void bufferCopyFloor(benchmark::State& state)
{
    const auto inL = testSignal(110.0), inR = testSignal(165.0);
    std::vector<float> left(totalFrames), right(totalFrames);
    for (auto _ : state)
    {
        std::memcpy(left.data(), inL.data(), sizeof(float) * totalFrames);
        std::memcpy(right.data(), inR.data(), sizeof(float) * totalFrames);
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
    }
    setCounters(state);
}

const bool registered = []
{
    // Registered once, outside the settings, so each run measures the copy alone.
    benchmark::RegisterBenchmark("floor/buffer_copy", bufferCopyFloor);
    for (const auto& setting : settings())
    {
        // Each setting gives a processor/ row and an engine/ row, each at 64- and 512-sample
        // blocks.
        benchmark::RegisterBenchmark((std::string("processor/") + setting.name).c_str(), processorBench,
                                     setting)
            ->Arg(64)
            ->Arg(512)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("engine/") + setting.name).c_str(), engineBench, setting)
            ->Arg(64)
            ->Arg(512)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();
} // namespace

int main(int argc, char** argv)
{
    // JUCE's GUI support is initialised before any benchmark runs and stays alive until main
    // returns.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
