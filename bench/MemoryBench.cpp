// Resident memory one prepared instance adds, at the common sample rates. Several instances are
// created in one process, prepared, and touched by processing a block with every effect on; the
// growth of the resident set (from /proc/self/statm) divided by their number is the figure.
//
// Counters: MB_per_instance (resident megabytes, 10^6 bytes), and history_MB, the part the two
// sample histories take by their size, for comparison.
#include "processor/JittleAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int instances = 8;
constexpr int block = 512;

double residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// The engine keeps 8 s of input plus 8 samples (one slot kept twice) and 30 ms of its output plus 8
// samples, each rounded up to a power of two.
double historyBytes(double sampleRate)
{
    const auto powerOfTwoAtLeast = [](double minimum)
    {
        double size = 1.0;
        while (size < minimum)
            size *= 2.0;
        return size;
    };
    const double inputSize = powerOfTwoAtLeast(8.0 + std::floor(8.0 * sampleRate)) + 1.0;
    const double wetSize = powerOfTwoAtLeast(8.0 + std::floor(0.03 * sampleRate));
    const double stereoFloat = 2.0 * sizeof(float);
    return stereoFloat * (inputSize + wetSize);
}

std::unique_ptr<JittleAudioProcessor> preparedInstance(double sampleRate)
{
    auto processor = std::make_unique<JittleAudioProcessor>();
    for (const char* id : ParameterTable::effectIds)
    {
        auto* parameter = processor->apvts.getParameter(id);
        parameter->setValueNotifyingHost(1.0f);
    }
    processor->setPlayConfigDetails(2, 2, sampleRate, block);
    processor->prepareToPlay(sampleRate, block);
    juce::AudioBuffer<float> buffer(2, block);
    juce::Random random(1);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < block; ++i)
            buffer.setSample(channel, i, random.nextFloat() - 0.5f);
    juce::MidiBuffer midi;
    processor->processBlock(buffer, midi);
    return processor;
}

void instanceMemory(benchmark::State& state)
{
    const double sampleRate = static_cast<double>(state.range(0));
    // The first instance in a process also builds what all instances share (JUCE's singletons,
    // the factory preset table); it stays alive outside the measurement.
    static const auto first = preparedInstance(48000.0);

    double perInstance = 0.0;
    for (auto _ : state)
    {
        malloc_trim(0); // earlier rows' freed memory would otherwise be reused unseen
        const double before = residentBytes();
        std::vector<std::unique_ptr<JittleAudioProcessor>> alive;
        for (int i = 0; i < instances; ++i)
            alive.push_back(preparedInstance(sampleRate));
        perInstance = (residentBytes() - before) / instances;
        benchmark::DoNotOptimize(alive.data());
    }
    state.counters["MB_per_instance"] = perInstance / 1.0e6;
    state.counters["history_MB"] = historyBytes(sampleRate) / 1.0e6;
}

const bool registered = []
{
    benchmark::RegisterBenchmark("memory/prepared_instance", instanceMemory)
        ->Arg(44100)
        ->Arg(48000)
        ->Arg(96000)
        ->Arg(192000)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    return true;
}();
} // namespace
