#pragma once

#include "ui/components/SectionPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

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
} // namespace bench_support
