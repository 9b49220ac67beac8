/*
 * Builds ui.ttl for the <URI:UI> subject declared in manifest.ttl: the extension data the UI
 * offers, the features a host must provide, and the optional ones, including the scale factor
 * option.
 */
#include "lv2/description/Lv2Description.h"

namespace Lv2Description
{
std::string uiTurtle(const BundleFacts& facts)
{
    // ui:idleInterface is listed twice: once as extension data the UI offers and once as a feature
    // the host must provide.
    return "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
           "@prefix opts:  <http://lv2plug.in/ns/ext/options#> .\n"
           "@prefix param: <http://lv2plug.in/ns/ext/parameters#> .\n"
           "@prefix ui:    <http://lv2plug.in/ns/extensions/ui#> .\n"
           "@prefix urid:  <http://lv2plug.in/ns/ext/urid#> .\n"
           "\n"
           "<" +
           facts.uri +
           ":UI>\n"
           "\tlv2:extensionData\n"
           "\t\tui:idleInterface ,\n"
           "\t\tui:resize ,\n"
           "\t\topts:interface ;\n"
           "\tlv2:requiredFeature\n"
           "\t\tui:idleInterface ,\n"
           "\t\tui:parent ,\n"
           "\t\t<http://lv2plug.in/ns/ext/instance-access> ;\n"
           "\tlv2:optionalFeature\n"
           "\t\tui:resize ,\n"
           "\t\turid:map ,\n"
           "\t\topts:options ;\n"
           "\topts:supportedOption\n"
           "\t\tui:scaleFactor .\n";
}
} // namespace Lv2Description
