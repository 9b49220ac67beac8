#pragma once

#include "processor/JittleAudioProcessor.h"

#include <juce_core/juce_core.h>

#include <map>

namespace ardour_tests
{
enum class PluginFormat
{
    vst3,
    lv2
};

// Where the session script finds one of Jittle's parameters among Ardour's controls. Either
// Ardour's parameter number (port >= 0: a VST3 parameter's index, an LV2 control port's index),
// with the name Ardour must show there (empty: not checked), or an LV2 parameter that Ardour shows
// as a property, by the property's URI.
struct ControlAddress
{
    juce::String id;
    int port = -1;
    juce::String name;
    juce::String property;
};

// Jittle's parameters, by ID, as Ardour's controls for one format take them.
//  - VST3: Ardour numbers the parameters in the plug-in's host order and shows each as 0..1, the
//    value JUCE's VST3 client reports (a choice's index over its last index, a skewed range through
//    its skew); the harness converts with the plug-in's own parameters.
//  - LV2: a control port whose symbol is the ID (read from the bundle with lv2info, as hosts read
//    it), or else the parameter property "URI:ID" that JUCE's LV2 client declares; both take the
//    value in the parameter's own units.
class JittleControls
{
public:
    explicit JittleControls(PluginFormat format);

    PluginFormat format() const { return pluginFormat; }
    // Ardour's name of the plug-in type and what it finds the plug-in by.
    juce::String typeName() const;
    juce::String identifier() const;

    // Empty when every lookup is ready; the reason otherwise (lv2info failed to read the bundle).
    const juce::String& problem() const { return error; }

    juce::StringArray ids() const;
    ControlAddress address(const juce::String& id) const;

    // A value in the parameter's own units (as jittle-render --set takes it) as the control takes
    // it, and back.
    double toControl(const juce::String& id, double value) const;
    double fromControl(const juce::String& id, double controlValue) const;

private:
    juce::RangedAudioParameter& parameter(const juce::String& id) const;

    PluginFormat pluginFormat;
    juce::String error;
    std::unique_ptr<JittleAudioProcessor> processor;
    std::map<juce::String, int> hostIndex;
    std::map<juce::String, int> lv2Ports; // symbol to port index
};
} // namespace ardour_tests
