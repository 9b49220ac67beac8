// Found by fuzzing: an argument that is not UTF-8 becomes a JUCE string that steps over its
// malformed sequences one way when counting and another when copying or searching, and a path made
// of one could loop for ever or write past its end. Every tool refuses it before it becomes a string.
#include "state/Utf8Text.h"
#include "support/ToolProcess.h"
#include "support/ToolRefusals.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(ToolArgumentText, EveryToolRefusesAnArgumentThatIsNotUtf8)
{
    const char* const arguments[] = {
        "\xf8\xf8//\x85\xe0\xc3.wav", // malformed sequences
        "\xe0\x96\x9b.wav",           // U+059B in three bytes instead of two
    };
    for (const char* argument : arguments)
    {
        // Raw bytes: JUCE keeps them as they are when a string is made from a sized buffer.
        const auto notUtf8 = juce::String::fromUTF8(argument, static_cast<int>(std::strlen(argument)));
        ASSERT_FALSE(Utf8Text::isSafe(notUtf8.toRawUTF8(), std::strlen(argument)));

        for (const char* tool : {"jittle-render", "jittle-pattern", "jittle-demo-loop", "jittle-snapshot"})
        {
            SCOPED_TRACE(tool);
            const auto path = juce::File(JITTLE_RENDER_PATH).getSiblingFile(tool).getFullPathName();
            const auto run = testing_support::runToolWithin({path, notUtf8, "out.wav"});
            testing_support::expectOneLineRefusal(run, tool, 2, "argument 1 is not UTF-8 text");
        }
    }
}
