// The standalone program's settings file as its check takes it, before JUCE would read it.
#include "standalone/SettingsCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)SettingsCheck::problemWith(data, size);
    return 0;
}
