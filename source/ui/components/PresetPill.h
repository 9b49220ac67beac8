#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The preset selector: the current preset's name between two arrows. The arrows step through the
// presets and the middle opens the preset menu; what each does is up to the editor.
class PresetPill : public juce::Component
{
public:
    PresetPill() = default;

    std::function<void()> onPrevious;
    std::function<void()> onNext;
    std::function<void()> onOpenMenu;
    juce::String name{"INIT"};
    bool matchesPreset = true;

    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetPill)
};
