// Found by fuzzing: an argument that is not UTF-8 becomes a JUCE string that steps over its
// malformed sequences one way when counting and another when copying or searching, and a path made
// of one could loop for ever. Every tool refuses it before it becomes a string.
#include "support/ToolProcess.h"
#include "support/ToolRefusals.h"

#include <gtest/gtest.h>

TEST(ToolArgumentText, EveryToolRefusesAnArgumentThatIsNotUtf8)
{
    // Raw bytes: JUCE keeps them as they are when a string is made from a sized buffer.
    const char malformed[] = "\xf8\xf8//\x85\xe0\xc3.wav";
    const auto notUtf8 = juce::String::fromUTF8(malformed, static_cast<int>(sizeof(malformed) - 1));
    ASSERT_FALSE(
        juce::CharPointer_UTF8::isValidString(notUtf8.toRawUTF8(), static_cast<int>(sizeof(malformed))));

    for (const char* tool : {"jittle-render", "jittle-pattern", "jittle-demo-loop", "jittle-snapshot"})
    {
        SCOPED_TRACE(tool);
        const auto path = juce::File(JITTLE_RENDER_PATH).getSiblingFile(tool).getFullPathName();
        const auto run = testing_support::runToolWithin({path, notUtf8, "out.wav"});
        testing_support::expectOneLineRefusal(run, tool, 2, "argument 1 is not UTF-8 text");
    }
}
