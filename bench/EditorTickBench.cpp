// Cost of one frame of the window: the editor's timer tick plus the repaint it causes, painted into
// an image at the window's real size. The worst case is measured: lightning on, a strong bolt showing
// across the panel (so the whole panel repaints, not only the mascot), a drawn sketch with the
// playhead moving, every knob of "Stand Back" up and the engine reporting activity.
//
// editor/tick_and_repaint paints exactly the areas the tick asked to repaint, as a window would;
// editor/tick_and_full_paint paints the whole window every time, an upper bound;
// editor/tick_and_repaint_between_bolts is the common frame: the playhead and the mascot moving, no
// bolt showing (lightning is off there, so that none strikes during the run);
// editor/tick_and_repaint_still is the window with nothing moving: transport stopped, lightning off,
// every parameter at its default.
// Time is per tick (real time, in ms), after a few frames that load the fonts and fill the caches.
// A tick comes every 33 ms.
#include "EditorBenchSupport.h"
#include "processor/JittleAudioProcessor.h"
#include "support/RepaintRecorder.h"
#include "ui/components/SectionPanel.h"
#include "ui/editor/JittleAudioProcessorEditor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
void setValue(JittleAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.apvts.getParameter(id);
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

// A strong bolt `frame` ticks into its life; the editor's tick has aimed it at the mascot. It loses a
// sixth of its brightness per tick and is gone after about 22 ticks, so every frame of a run shows
// it at another brightness, as a real fade does.
void showStrongBolt(SectionPanel& panel, int frame)
{
    auto state = panel.getState();
    state.boltIntensity = std::pow(0.84f, static_cast<float>(frame % 21 + 1));
    state.boltKind = 2;
    panel.setState(state);
}

enum class Scene
{
    strongBolt,
    betweenBolts,
    still
};

void editorTick(benchmark::State& state, bool wholeWindow, Scene scene)
{
    bench_support::useScratchHome();
    const float scale = static_cast<float>(state.range(0)) / 100.0f;
    const bool moving = scene != Scene::still;

    JittleAudioProcessor processor;
    processor.uiScale.store(scale);
    processor.lightning.store(scene == Scene::strongBolt);
    const std::pair<const char*, float> standBack[] = {
        {"jt_repeat", 0.7f}, {"jt_reverse", 0.4f}, {"jt_stop", 0.3f},   {"jt_scratch", 0.4f},
        {"jt_gate", 0.5f},   {"jt_pump", 0.3f},    {"jt_filter", 0.5f}, {"jt_drive", 0.4f},
        {"jt_liquid", 0.3f}, {"jt_pan", 0.5f},     {"st_rate", 2.0f},   {"st_seed", 1337.0f},
        {"st_sketch", 0.8f}};
    if (moving)
    {
        for (const auto& [id, value] : standBack)
            setValue(processor, id, value);
        for (int k = 0; k < 16; ++k)
            setValue(processor, ("st_sk" + std::to_string(k)).c_str(), (k % 3 == 0) ? 1.0f : 0.35f);
    }

    auto open = bench_support::openEditor(processor, state);
    if (open.panel == nullptr)
        return;
    auto& editor = open.editor;
    auto& panel = open.panel;
    auto& image = open.image;
    int step = 0;
    const auto frame = [&]
    {
        // What the engine reports between two ticks (a stopped transport reports no step and no
        // activity); in the worst case a strong bolt is showing after every tick.
        if (moving)
        {
            processor.activeSketchStep.store(step++ % 16);
            processor.activityLevel.store((step % 4 == 0) ? 0.9f : 0.3f);
        }
        const auto dirty = testing_support::recordRepaints(*editor,
                                                           [&]
                                                           {
                                                               editor->tick();
                                                               if (scene == Scene::strongBolt)
                                                                   showStrongBolt(*panel, step);
                                                           });
        if (wholeWindow || !dirty.isEmpty())
        {
            juce::Graphics g(image);
            if (!wholeWindow)
                g.reduceClipRegion(dirty);
            editor->paintEntireComponent(g, true);
        }
        benchmark::DoNotOptimize(image.getPixelAt(0, 0));
    };

    // The mascot's rest comes over the first frames.
    for (int warmUp = 0; warmUp < 60; ++warmUp)
        frame();

    for (auto _ : state)
        frame();
    state.SetLabel("scale " + std::to_string(scale).substr(0, 4) + ", " + std::to_string(editor->getWidth()) +
                   " x " + std::to_string(editor->getHeight()));
}

const bool registered = []
{
    struct Row
    {
        const char* name;
        bool wholeWindow;
        Scene scene;
    };
    for (const auto& row : {Row{"editor/tick_and_repaint", false, Scene::strongBolt},
                            Row{"editor/tick_and_full_paint", true, Scene::strongBolt},
                            Row{"editor/tick_and_repaint_between_bolts", false, Scene::betweenBolts},
                            Row{"editor/tick_and_repaint_still", false, Scene::still}})
        benchmark::RegisterBenchmark(row.name, editorTick, row.wholeWindow, row.scene)
            ->Arg(100)
            ->Arg(130)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return true;
}();
} // namespace
