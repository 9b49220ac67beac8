/*
 * Builds manifest.ttl, which names three subjects from the URI: the plug-in itself, its X11 UI at
 * URI plus ":UI", and a preset at URI plus ":preset1". The plug-in and the UI point at the same
 * binary, and at dsp.ttl and ui.ttl for the rest of their description.
 */
#include "lv2/description/Lv2Description.h"

namespace Lv2Description
{
std::string manifestTurtle(const BundleFacts& facts)
{
    // The preset's state holds a single key, the URI plus ":Program", set to the xsd:int 0.
    const std::string& uri = facts.uri;
    // The preset is the one program the bundles before this one offered; hosts may have stored its URI.
    return "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
           "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
           "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
           "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
           "@prefix ui:    <http://lv2plug.in/ns/extensions/ui#> .\n"
           "@prefix xsd:   <http://www.w3.org/2001/XMLSchema#> .\n"
           "\n"
           "<" +
           uri +
           ">\n"
           "\ta lv2:Plugin ;\n"
           "\tlv2:binary <" +
           facts.binary +
           "> ;\n"
           "\trdfs:seeAlso <dsp.ttl> .\n"
           "\n"
           "<" +
           uri +
           ":UI>\n"
           "\ta ui:X11UI ;\n"
           "\tlv2:binary <" +
           facts.binary +
           "> ;\n"
           "\trdfs:seeAlso <ui.ttl> .\n"
           "\n"
           "<" +
           uri +
           ":preset1>\n"
           "\ta pset:Preset ;\n"
           "\tlv2:appliesTo <" +
           uri +
           "> ;\n"
           "\trdfs:label \"Default\" ;\n"
           "\tstate:state [ <" +
           uri + ":Program> \"0\"^^xsd:int ; ] .\n";
}
} // namespace Lv2Description
