// An audio file as jittle-render and jittle-pattern read their input: the header checks, then the
// samples. The bytes go through a file, as the tools only read files.
#include "render/WavInput.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const juce::File file = juce::File::createTempFile(".wav");
    if (!file.replaceWithData(data, size))
        return 0;
    (void)readInputAudio(file, 0.5);
    return 0;
}
