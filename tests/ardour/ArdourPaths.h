#pragma once

#include <juce_core/juce_core.h>

// Where the programs, bundles and scripts the Ardour tests use are, as CMake found and built them.
namespace ardour_tests::paths
{
inline juce::File ardourLua()
{
    return juce::File(JITTLE_ARDOUR_LUA);
}

// ardour-vst3-scanner is a program of Ardour's own folder; it needs Ardour's libraries on the path.
inline juce::File vst3Scanner()
{
    return juce::File(JITTLE_ARDOUR_VST3_SCANNER);
}

inline juce::File lv2Info()
{
    return juce::File(JITTLE_LV2INFO);
}

inline juce::File vst3Bundle()
{
    return juce::File(JITTLE_VST3_BUNDLE);
}

inline juce::File lv2Bundle()
{
    return juce::File(JITTLE_LV2_BUNDLE);
}

// The tests' own plug-in that delays by a latency it reports.
inline juce::File latencyBundle()
{
    return juce::File(JITTLE_LATENCY_BUNDLE);
}

inline juce::File renderer()
{
    return juce::File(JITTLE_RENDER_PATH);
}

// A file of tests/ardour: the session script, the process-call log, the export format.
inline juce::File script(const juce::String& name)
{
    return juce::File(JITTLE_ARDOUR_SCRIPTS).getChildFile(name);
}
} // namespace ardour_tests::paths
