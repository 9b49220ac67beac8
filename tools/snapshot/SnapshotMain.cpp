/*
 * Runs the snapshot tool: it parses the arguments and builds a processor with the preset and --set
 * values applied. It then drives the editor by explicit timer ticks, and optionally by played
 * audio, and paints it into one PNG or a numbered sequence. Every failure goes through refuse,
 * whose result becomes the exit status.
 */
#include "common/ParameterArgs.h"
#include "common/PngFile.h"
#include "common/PresetArgs.h"
#include "common/ToolMain.h"
#include "processor/JittleAudioProcessor.h"
#include "snapshot/LivePlayback.h"
#include "snapshot/SnapshotOptions.h"
#include "ui/editor/JittleAudioProcessorEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <optional>

namespace
{
int refuse(const CommandLineError& error)
{
    return refuseRun("jittle-snapshot", error);
}

// A fixed seed: the same arguments always give the same pictures.
constexpr juce::int64 animationSeed = 20261213;

juce::Image paintEditor(JittleAudioProcessorEditor& editor)
{
    // A transparent ARGB image the editor's size; paintEntireComponent draws the editor and its
    // children into it.
    juce::Image image(juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g(image);
    editor.paintEntireComponent(g, true);
    return image;
}

int run(const juce::StringArray& args)
{
    auto parsed = parseSnapshotOptions(args);
    if (auto* error = std::get_if<CommandLineError>(&parsed))
        return refuse(*error);
    const auto& options = std::get<SnapshotOptions>(parsed);

    JittleAudioProcessor processor;

    CommandLineError assignmentError;
    // The --set values are checked against the processor's parameters before the preset is
    // applied, so a bad assignment refuses the run first.
    const auto parsedAssignments = parseAssignments(options.assignments, processor.apvts, assignmentError);
    if (!parsedAssignments)
        return refuse(assignmentError);
    const auto& assignments = *parsedAssignments;

    CommandLineError presetError;
    if (!applyPresetThenAssignments(processor, options.preset, assignments, presetError))
        return refuse(presetError);

    processor.uiScale.store(options.scale);
    processor.lightning.store(options.lightning);

    // The editor's own timer never fires here (no message loop runs); the ticks are explicit.
    JittleAudioProcessorEditor editor(processor);
    // Seeding before the first tick makes the animation repeat exactly from run to run.
    editor.seedAnimation(animationSeed);
    for (int i = 0; i < options.ticks; ++i)
        editor.tick();

    std::optional<LivePlayback> playback;
    if (options.playSeconds > 0.0)
    {
        playback.emplace(processor, editor);
        // Thirty ticks per second: --play 1.5 gives 45 advances of 1600 samples each.
        const auto playTicks = static_cast<int>(std::lround(options.playSeconds * 30.0));
        for (int i = 0; i < playTicks; ++i)
            playback->advance();
    }

    if (options.frames == 0)
    {
        if (!writePngFile(paintEditor(editor), options.output))
            return refuse({"cannot write " + options.output.getFullPathName(), 1});
        return 0;
    }
    for (int frame = 0; frame < options.frames; ++frame)
    {
        // Frame 0 shows the state after --ticks and --play; each later frame first advances one
        // tick, with audio when playback is running.
        if (frame > 0)
        {
            if (playback)
                playback->advance();
            else
                editor.tick();
        }
        const auto file = frameFile(options.output, frame);
        if (!writePngFile(paintEditor(editor), file))
            return refuse({"cannot write " + file.getFullPathName(), 1});
    }
    return 0;
}
} // namespace

int main(int argc, char* argv[])
{
    return runToolMain(argc, argv, snapshotUsage(), run);
}
