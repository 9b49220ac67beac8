// The text an LV2 host hands back as the plug-in's saved state.
#include "lv2/Lv2StateText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const auto block = Lv2StateText::decode(reinterpret_cast<const char*>(data), size))
        (void)block->getSize();
    return 0;
}
