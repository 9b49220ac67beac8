#pragma once

#include <string>

// The addresses the plug-in answers to beside its own URI (JITTLE_LV2_URI, set by the build). They
// are those the bundles before this one used, since hosts keep them in sessions and presets.
namespace Lv2Uris
{
inline const char* plugin()
{
    return JITTLE_LV2_URI;
}

inline std::string ui()
{
    return std::string(JITTLE_LV2_URI) + ":UI";
}

// The key of the plug-in's whole state, a text.
inline std::string stateString()
{
    return std::string(JITTLE_LV2_URI) + ":StateString";
}

// The key of the one program the manifest offers as a preset.
inline std::string program()
{
    return std::string(JITTLE_LV2_URI) + ":Program";
}

// A parameter as a patch:Set property names it.
inline std::string parameter(const char* id)
{
    return std::string(JITTLE_LV2_URI) + ":" + id;
}
} // namespace Lv2Uris
