/*
 * Tells the Ardour session tests where each of Jittle's parameters sits among Ardour's controls
 * for one plug-in format, and converts values to and from those controls. The constructor builds a
 * processor only to read its parameters and records each ranged parameter's position in the
 * processor's list by ID. For LV2 it also reads the bundle's port symbols with lv2info. address,
 * toControl and fromControl then look IDs up in those maps. A failed lv2info run is kept as the
 * error text rather than thrown.
 */
#include "JittleControls.h"

#include "ArdourPaths.h"
#include "ChildRun.h"

namespace ardour_tests
{
namespace
{
// Every port of the plug-in as lv2info prints it ("Port N:" then "Symbol: NAME"): symbol to index.
std::map<juce::String, int> readLv2Ports(juce::String& error)
{
    std::map<juce::String, int> ports;
    const auto folder = juce::File::createTempFile("jittle-lv2info");
    folder.createDirectory();
    juce::StringPairArray search;
    // lv2info runs with the temporary folder as HOME and finds the bundle only through LV2_PATH,
    // the folder that holds it.
    search.set("LV2_PATH", paths::lv2Bundle().getParentDirectory().getFullPathName());
    const auto run = runWithHome({paths::lv2Info().getFullPathName(), JITTLE_LV2_URI}, folder,
                                 folder.getChildFile("lv2info.log"), 60000, search);
    folder.deleteRecursively();
    if (!run.exitedCleanly())
    {
        error = "lv2info (" + run.describe() + "): " + run.output;
        return ports;
    }
    // Stays -1 until the first "Port N:" line, so a Symbol line before it is ignored. For example,
    // "Port 3:" gives 3, and a following "Symbol: gate" maps gate to 3.
    int port = -1;
    for (const auto& line : juce::StringArray::fromLines(run.output))
    {
        const auto text = line.trim();
        if (text.startsWith("Port ") && text.endsWithChar(':'))
            port = text.fromFirstOccurrenceOf("Port ", false, false).dropLastCharacters(1).getIntValue();
        else if (text.startsWith("Symbol:") && port >= 0)
            ports[text.fromFirstOccurrenceOf(":", false, false).trim()] = port;
    }
    if (ports.empty())
        error = "lv2info listed no ports: " + run.output;
    return ports;
}
} // namespace

JittleControls::JittleControls(PluginFormat format)
    : pluginFormat(format),
      // A preset folder that is never made: the harness only reads the parameters' ranges.
      processor(
          std::make_unique<JittleAudioProcessor>(juce::File::getSpecialLocation(juce::File::tempDirectory)
                                                     .getChildFile("jittle-ardour-unused-presets")))
{
    const auto& parameters = processor->getParameters();
    // The index counts every parameter in the list, ranged or not, so it is the position the host
    // numbers.
    for (int index = 0; index < parameters.size(); ++index)
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameters[index]))
            hostIndex[ranged->getParameterID()] = index;
    if (format == PluginFormat::lv2)
        lv2Ports = readLv2Ports(error);
}

juce::String JittleControls::typeName() const
{
    return pluginFormat == PluginFormat::vst3 ? "VST3" : "LV2";
}

juce::String JittleControls::identifier() const
{
    // Ardour finds a VST3 by the name it scanned, an LV2 by its URI.
    return pluginFormat == PluginFormat::vst3 ? juce::String("Jittle") : juce::String(JITTLE_LV2_URI);
}

juce::StringArray JittleControls::ids() const
{
    juce::StringArray all;
    for (const auto* p : processor->getParameters())
        if (auto* ranged = dynamic_cast<const juce::RangedAudioParameter*>(p))
            all.add(ranged->getParameterID());
    return all;
}

juce::RangedAudioParameter& JittleControls::parameter(const juce::String& id) const
{
    const auto found = hostIndex.find(id);
    jassert(found != hostIndex.end());
    // The ID must be known, which is checked only in debug builds; the cast cannot fail, as only
    // ranged parameters were put in hostIndex.
    return *dynamic_cast<juce::RangedAudioParameter*>(processor->getParameters()[found->second]);
}

ControlAddress JittleControls::address(const juce::String& id) const
{
    ControlAddress address;
    address.id = id;
    if (pluginFormat == PluginFormat::vst3)
    {
        address.port = hostIndex.at(id);
        address.name = parameter(id).getName(1024);
        return address;
    }
    // A port symbol is used when lv2info listed one; otherwise the control is addressed as a
    // property.
    if (const auto port = lv2Ports.find(id); port != lv2Ports.end())
        address.port = port->second;
    else
        address.property = juce::String(JITTLE_LV2_URI) + ":" + id;
    return address;
}

double JittleControls::toControl(const juce::String& id, double value) const
{
    if (pluginFormat == PluginFormat::lv2)
        return value;
    return parameter(id).convertTo0to1(static_cast<float>(value));
}

double JittleControls::fromControl(const juce::String& id, double controlValue) const
{
    if (pluginFormat == PluginFormat::lv2)
        return controlValue;
    return parameter(id).convertFrom0to1(static_cast<float>(controlValue));
}
} // namespace ardour_tests
