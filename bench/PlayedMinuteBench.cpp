// A played minute of the window: the editor open at 1.3 while the host plays 60 s of the demo loop
// through "Stand Back" with lightning on. Each timer period of audio goes through the processor, and
// then the window's tick runs on what the processor published, and whatever the tick dirtied is
// painted into an image at the window's size, as a window would.
//
// editor/played_minute runs the minute once per iteration and counts the ticks by what they repainted:
// bolt_ticks (a bolt showing), moving_ticks (the playhead, the mascot or a readout, no bolt) and
// still_ticks (nothing). The window's own cost is windowFrame(), kept out of line so that callgrind can
// count it alone:
//   valgrind --tool=callgrind --toggle-collect='*windowFrame*'
//       build/bench/jittle_bench --benchmark_filter=played_minute
// gives its instructions; divided by the 1,800 ticks, the mean per tick.
#include "EditorBenchSupport.h"
#include "presets/PresetNaming.h"
#include "processor/JittleAudioProcessor.h"
#include "snapshot/LivePlayback.h"
#include "support/RepaintRecorder.h"
#include "ui/editor/JittleAudioProcessorEditor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr int ticksPerMinute = 60 * 30;

enum class TickKind
{
    bolt,
    moving,
    still
};

// One tick of the window and the repaint it asked for.
[[gnu::noinline]] TickKind windowFrame(JittleAudioProcessorEditor& editor, const SectionPanel& panel,
                                       juce::Image& image)
{
    const auto dirty = testing_support::recordRepaints(editor, [&] { editor.tick(); });
    if (dirty.isEmpty())
        return TickKind::still;
    {
        juce::Graphics g(image);
        g.reduceClipRegion(dirty);
        editor.paintEntireComponent(g, true);
    }
    benchmark::DoNotOptimize(image.getPixelAt(0, 0));
    return panel.boltShowing() ? TickKind::bolt : TickKind::moving;
}

void playedMinute(benchmark::State& state)
{
    bench_support::useScratchHome();
    JittleAudioProcessor processor;
    processor.uiScale.store(1.3f);
    processor.lightning.store(true);
    processor.presets.ensureFactoryPresets();
    if (!processor.presets.loadPreset(
            PresetNaming::fileIn(processor.presets.getFactoryFolder(), "Stand Back"), true))
    {
        state.SkipWithError("cannot load Stand Back");
        return;
    }

    auto open = bench_support::openEditor(processor, state);
    if (open.panel == nullptr)
        return;
    auto& editor = open.editor;
    auto& panel = open.panel;
    auto& image = open.image;
    LivePlayback playback(processor, *editor);

    int counts[3] = {};
    for (auto _ : state)
        for (int tick = 0; tick < ticksPerMinute; ++tick)
        {
            playback.playOnePeriod();
            ++counts[static_cast<int>(windowFrame(*editor, *panel, image))];
        }

    const auto perMinute = [&](TickKind kind)
    {
        return benchmark::Counter(static_cast<double>(counts[static_cast<int>(kind)]) /
                                  static_cast<double>(state.iterations()));
    };
    state.counters["bolt_ticks"] = perMinute(TickKind::bolt);
    state.counters["moving_ticks"] = perMinute(TickKind::moving);
    state.counters["still_ticks"] = perMinute(TickKind::still);
}

const bool registered = []
{
    benchmark::RegisterBenchmark("editor/played_minute", playedMinute)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return true;
}();
} // namespace
