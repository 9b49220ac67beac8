#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A quiet one-line bubble for hints and warnings. The editor fades it in and out through the
// component's alpha, so it starts invisible, and it never takes clicks from what lies beneath.
class HintPill : public juce::Component
{
public:
    HintPill();

    juce::String text;

    void paint(juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HintPill)
};
