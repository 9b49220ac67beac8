#pragma once

#include "processor/JittleAudioProcessor.h"
#include "ui/components/SectionPanel.h"
#include "ui/editor/JittleAudioProcessorEditor.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <memory>

namespace bench_support
{
// The editor writes the factory presets when it opens; keep them out of the real user's folders.
inline void useScratchHome()
{
    static const bool done = []
    {
        const auto home =
            juce::File::getSpecialLocation(juce::File::tempDirectory)
                .getChildFile("jittle-bench-home-" + juce::String(juce::Time::currentTimeMillis()));
        home.createDirectory();
        ::setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
        ::setenv("XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName().toRawUTF8(), 1);
        return true;
    }();
    juce::ignoreUnused(done);
}

inline SectionPanel* findPanel(juce::Component& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* panel = dynamic_cast<SectionPanel*>(child))
            return panel;
    return nullptr;
}
// An editor as a window shows it: its animation seeded so that runs repeat, visible (repaint requests
// reach the top only from a visible component), and painted whole once into a picture at its size,
// which loads the glyphs and fills the caches. panel is null, and the run skipped, if it has none.
struct OpenEditor
{
    std::unique_ptr<JittleAudioProcessorEditor> editor;
    SectionPanel* panel = nullptr;
    juce::Image image;
};

inline OpenEditor openEditor(JittleAudioProcessor& processor, benchmark::State& state)
{
    OpenEditor open;
    open.editor = std::make_unique<JittleAudioProcessorEditor>(processor);
    open.editor->seedAnimation(1);
    open.editor->setVisible(true);
    open.panel = findPanel(*open.editor);
    if (open.panel == nullptr)
        state.SkipWithError("no panel in the editor");
    open.image = juce::Image(juce::Image::ARGB, open.editor->getWidth(), open.editor->getHeight(), true);
    juce::Graphics g(open.image);
    open.editor->paintEntireComponent(g, true);
    return open;
}
} // namespace bench_support
