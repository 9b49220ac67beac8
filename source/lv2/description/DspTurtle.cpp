/*
 * Builds dsp.ttl, the main description: prefixes, the two stereo port groups, the plug-in's
 * features and version, then every port. dspTurtle writes the fixed header and opens the port
 * list. The helpers each write the body of one or more ports, and the caller writes the "] , ["
 * separators between them, so each helper's text must sit inside a bracket it did not open. Port
 * indices come from Lv2PortLayout and bounds from ParameterTable, so the text follows the values
 * the binary uses.
 */
#include "lv2/Lv2PortLayout.h"
#include "lv2/description/Lv2Description.h"
#include "lv2/description/TurtleWords.h"
#include "state/ParameterTable.h"

#include <sstream>
#include <vector>

namespace Lv2Description
{
namespace
{
using TurtleWords::decimal;
using TurtleWords::quoted;

// Channel 1 is designated left and any other number right. For example, input channel 2 gives the
// symbol "audio_in_2". The group name plug:input_group_1 or plug:output_group_1 must match a group
// declared in dspTurtle's header.
void writeAudioPort(std::ostringstream& out, uint32_t index, bool input, int channel)
{
    const char* side = input ? "in" : "out";
    out << "\t\ta lv2:" << (input ? "InputPort" : "OutputPort") << " , lv2:AudioPort ;\n"
        << "\t\tlv2:index " << index << " ;\n"
        << "\t\tlv2:symbol \"audio_" << side << "_" << channel << "\" ;\n"
        << "\t\tlv2:name \"Audio " << (input ? "In " : "Out ") << channel << "\" ;\n"
        << "\t\tpg:group plug:" << (input ? "input" : "output") << "_group_1 ;\n"
        << "\t\tlv2:designation pg:" << (channel == 1 ? "left" : "right") << " ;\n";
}

// The host's ports beside the audio: the events in and out, the latency and the host's switches.
void writeHostPorts(std::ostringstream& out)
{
    using namespace Lv2PortLayout;
    // Five ports are written here, joined by their own "] , [" separators, and the last one is
    // left unclosed for the caller.
    out << "\t\ta lv2:InputPort , atom:AtomPort ;\n"
        << "\t\tatom:bufferType atom:Sequence ;\n"
        << "\t\tatom:supports patch:Message , time:Position ;\n"
        << "\t\tlv2:designation lv2:control ;\n"
        << "\t\tlv2:index " << eventsIn << " ;\n"
        << "\t\tlv2:symbol \"in\" ;\n"
        << "\t\tlv2:name \"In\" ;\n"
        << "\t] , [\n"
        << "\t\ta lv2:OutputPort , atom:AtomPort ;\n"
        << "\t\tatom:bufferType atom:Sequence ;\n"
        << "\t\tatom:supports patch:Message ;\n"
        << "\t\tlv2:designation lv2:control ;\n"
        << "\t\tlv2:index " << eventsOut << " ;\n"
        << "\t\tlv2:symbol \"out\" ;\n"
        << "\t\tlv2:name \"Out\" ;\n"
        << "\t] , [\n"
        << "\t\ta lv2:OutputPort , lv2:ControlPort ;\n"
        << "\t\tlv2:designation lv2:latency ;\n"
        << "\t\tlv2:index " << latency << " ;\n"
        << "\t\tlv2:symbol \"latency\" ;\n"
        << "\t\tlv2:name \"Latency\" ;\n"
        << "\t\tlv2:portProperty lv2:reportsLatency , lv2:integer , lv2:connectionOptional , pprop:notOnGUI "
           ";\n"
        << "\t\tunits:unit units:frame ;\n"
        << "\t] , [\n"
        << "\t\ta lv2:InputPort , lv2:ControlPort ;\n"
        << "\t\tlv2:designation lv2:freeWheeling ;\n"
        << "\t\tlv2:index " << freeWheeling << " ;\n"
        << "\t\tlv2:symbol \"freeWheeling\" ;\n"
        << "\t\tlv2:name \"Free Wheeling\" ;\n"
        << "\t\tlv2:default 0.0 ;\n"
        << "\t\tlv2:minimum 0.0 ;\n"
        << "\t\tlv2:maximum 1.0 ;\n"
        << "\t\tlv2:portProperty lv2:toggled , lv2:connectionOptional , pprop:notOnGUI ;\n"
        << "\t] , [\n"
        << "\t\ta lv2:InputPort , lv2:ControlPort ;\n"
        << "\t\tlv2:designation lv2:enabled ;\n"
        << "\t\tlv2:index " << enabled << " ;\n"
        << "\t\tlv2:symbol \"enabled\" ;\n"
        << "\t\tlv2:name \"Enabled\" ;\n"
        << "\t\tlv2:default 1.0 ;\n"
        << "\t\tlv2:minimum 0.0 ;\n"
        << "\t\tlv2:maximum 1.0 ;\n"
        << "\t\tlv2:portProperty lv2:toggled , lv2:connectionOptional , pprop:notOnGUI ;\n";
}

// One control port per parameter, in its own units: a choice lists its names, SEED is a whole
// number, the switch is a toggle.
void writeParameterPort(std::ostringstream& out, int parameterIndex)
{
    using Kind = ParameterTable::Kind;
    // The row is indexed without a check, so parameterIndex must lie in 0..numParameters-1, which
    // dspTurtle's loop provides.
    const auto& row = ParameterTable::rows[static_cast<size_t>(parameterIndex)];
    out << "\t\ta lv2:InputPort , lv2:ControlPort ;\n"
        << "\t\tlv2:index " << Lv2PortLayout::portOfParameter(parameterIndex) << " ;\n"
        << "\t\tlv2:symbol " << quoted(row.id) << " ;\n"
        << "\t\tlv2:name " << quoted(row.name) << " ;\n"
        << "\t\tlv2:default " << decimal(row.defaultValue) << " ;\n"
        << "\t\tlv2:minimum " << decimal(row.start) << " ;\n"
        << "\t\tlv2:maximum " << decimal(row.end) << " ;\n";
    switch (row.kind)
    {
    case Kind::choice:
    {
        out << "\t\tlv2:portProperty lv2:integer , lv2:enumeration ;\n"
            << "\t\tlv2:scalePoint ";
        const auto names = ParameterTable::choiceNames(row);
        // Choice n gets the value start + n. For example, start 0 with three names gives 0.0, 1.0
        // and 2.0. Only the first point goes without a leading comma.
        for (int choice = 0; choice < names.size(); ++choice)
            out << (choice == 0 ? "" : " , ") << "[ rdfs:label " << quoted(names[choice].toStdString())
                << " ; rdf:value " << decimal(row.start + static_cast<float>(choice)) << " ]";
        out << " ;\n";
        break;
    }
    case Kind::integer:
        out << "\t\tlv2:portProperty lv2:integer ;\n";
        break;
    case Kind::toggle:
        out << "\t\tlv2:portProperty lv2:toggled , lv2:integer ;\n";
        break;
    // A floating parameter gets no port property beyond its range.
    case Kind::floating:
        break;
    }
    // Only the milliseconds and decibels readouts have a unit; any other readout writes none.
    if (row.readout == ParameterTable::Readout::milliseconds)
        out << "\t\tunits:unit units:ms ;\n";
    else if (row.readout == ParameterTable::Readout::decibels)
        out << "\t\tunits:unit units:db ;\n";
}

// Splits the version at dots and returns the part fromEnd places from the end. It returns "0" when
// there are too few parts or that part is empty. For example, "1.4.2" gives "4" for 2 and "2" for
// 1; "7" gives "0" for 2; "1..3" gives "0" for 2. The major part is never asked for.
std::string versionPart(const std::string& version, int fromEnd)
{
    std::istringstream parts(version);
    std::string part;
    std::vector<std::string> all;
    while (std::getline(parts, part, '.'))
        all.push_back(part);
    return static_cast<int>(all.size()) >= fromEnd && !all[all.size() - size_t(fromEnd)].empty()
               ? all[all.size() - size_t(fromEnd)]
               : "0";
}
} // namespace

std::string dspTurtle(const BundleFacts& facts)
{
    std::ostringstream out;
    // The plug prefix is the URI followed by a colon. The groups therefore become
    // <URI:input_group_1> and <URI:output_group_1>, the same pattern as the <URI:UI> named by
    // ui:ui, which manifest.ttl and ui.ttl describe.
    out << "@prefix atom:  <http://lv2plug.in/ns/ext/atom#> .\n"
           "@prefix bufs:  <http://lv2plug.in/ns/ext/buf-size#> .\n"
           "@prefix doap:  <http://usefulinc.com/ns/doap#> .\n"
           "@prefix foaf:  <http://xmlns.com/foaf/0.1/> .\n"
           "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
           "@prefix opts:  <http://lv2plug.in/ns/ext/options#> .\n"
           "@prefix patch: <http://lv2plug.in/ns/ext/patch#> .\n"
           "@prefix pg:    <http://lv2plug.in/ns/ext/port-groups#> .\n"
           "@prefix plug:  <"
        << facts.uri
        << ":> .\n"
           "@prefix pprop: <http://lv2plug.in/ns/ext/port-props#> .\n"
           "@prefix rdf:   <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
           "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
           "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
           "@prefix time:  <http://lv2plug.in/ns/ext/time#> .\n"
           "@prefix ui:    <http://lv2plug.in/ns/extensions/ui#> .\n"
           "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
           "@prefix urid:  <http://lv2plug.in/ns/ext/urid#> .\n"
           "\n"
           "plug:input_group_1\n"
           "\ta pg:InputGroup , pg:StereoGroup ;\n"
           "\tlv2:name \"Input\" ;\n"
           "\tlv2:symbol \"input_group_1\" .\n"
           "\n"
           "plug:output_group_1\n"
           "\ta pg:OutputGroup , pg:StereoGroup ;\n"
           "\tlv2:name \"Output\" ;\n"
           "\tlv2:symbol \"output_group_1\" .\n"
           "\n"
           "<"
        << facts.uri << ">\n"
        << "\ta lv2:Plugin ;\n"
        << "\tui:ui <" << facts.uri << ":UI> ;\n"
        << "\tdoap:name \"Jittle\" ;\n"
        << "\tlv2:minorVersion " << versionPart(facts.version, 2) << " ;\n"
        << "\tlv2:microVersion " << versionPart(facts.version, 1) << " ;\n"
        << "\tdoap:maintainer [\n"
        << "\t\ta foaf:Person ;\n"
        << "\t\tfoaf:name " << quoted(facts.vendor) << " ;\n"
        << "\t\tfoaf:homepage <" << facts.vendorHomepage << "> ;\n"
        << "\t] ;\n"
        << "\tdoap:release [\n"
        << "\t\ta doap:Version ;\n"
        << "\t\tdoap:revision " << quoted(facts.version) << " ;\n"
        << "\t] ;\n"
        << "\tlv2:requiredFeature urid:map ;\n"
        << "\tlv2:optionalFeature lv2:hardRTCapable , opts:options , bufs:boundedBlockLength ;\n"
        << "\topts:supportedOption bufs:maxBlockLength ;\n"
        << "\tlv2:extensionData state:interface ;\n"
        << "\tpg:mainInput plug:input_group_1 ;\n"
        << "\tpg:mainOutput plug:output_group_1 ;\n"
        << "\tlv2:port [\n";
    using namespace Lv2PortLayout;
    // Audio ports come first, then the host ports, then one port per parameter. The index numbers
    // come from Lv2PortLayout, so this order sets only the text, not the indices.
    writeAudioPort(out, audioInLeft, true, 1);
    out << "\t] , [\n";
    writeAudioPort(out, audioInRight, true, 2);
    out << "\t] , [\n";
    writeAudioPort(out, audioOutLeft, false, 1);
    out << "\t] , [\n";
    writeAudioPort(out, audioOutRight, false, 2);
    out << "\t] , [\n";
    writeHostPorts(out);
    // Each pass closes the previous port before opening the next. The "] ." after the loop closes
    // the last one, so the list stays well formed even with zero parameters.
    for (int index = 0; index < ParameterTable::numParameters; ++index)
    {
        out << "\t] , [\n";
        writeParameterPort(out, index);
    }
    out << "\t] .\n";
    return out.str();
}
} // namespace Lv2Description
