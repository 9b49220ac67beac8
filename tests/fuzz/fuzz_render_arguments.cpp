// jittle-render's command line: the bytes are its arguments, separated by zero bytes.
#include "render/RenderOptions.h"
#include "state/Utf8Text.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    juce::StringArray args;
    const auto* text = reinterpret_cast<const char*>(data);
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i)
        if (i == size || text[i] == '\0')
        {
            // The tools refuse an argument that is not UTF-8 before it becomes a string.
            if (!Utf8Text::isSafe(text + start, i - start))
                return 0;
            args.add(juce::String::fromUTF8(text + start, static_cast<int>(i - start)));
            start = i + 1;
        }
    (void)parseRenderOptions(args);
    return 0;
}
