#pragma once

#include <lv2/core/lv2.h>

#include <cstring>

// The data of the host's feature with the URI, or null when the host gives none.
inline const void* lv2FeatureData(const LV2_Feature* const* features, const char* uri)
{
    for (auto* const* feature = features; feature != nullptr && *feature != nullptr; ++feature)
        if (std::strcmp((*feature)->URI, uri) == 0)
            return (*feature)->data;
    return nullptr;
}
