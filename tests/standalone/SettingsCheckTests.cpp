/*
 * Tests SettingsCheck, which judges a standalone settings file and its filterState property before
 * the framework reads them. It returns an empty string when they are acceptable, and otherwise a
 * phrase naming the problem. The first test drives problemWithFilterState over well-formed blobs
 * and malformed length prefixes. The second drives problemWith over whole documents, covering
 * nesting depth, document types, truncation, wrong roots and size. Each accepted case is then
 * given to JUCE's own decoder or PropertiesFile reader to confirm that it reads and stays within
 * maxFilterStateBytes.
 */
#include "standalone/SettingsCheck.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

namespace
{
// The text the framework writes for a state block of this many bytes.
juce::String blobOfLength(size_t bytes)
{
    juce::MemoryBlock block(bytes, true);
    // The bytes follow a fixed pattern, so a blob is the same on every run and is not all zero.
    for (size_t i = 0; i < bytes; ++i)
        block[i] = static_cast<char>(i * 37 + 11);
    // JUCE writes the byte count, a dot, then the data, so the prefix of each blob is its declared
    // length.
    return block.toBase64Encoding();
}

juce::String settingsDocument(const juce::String& values)
{
    // Wraps VALUE elements in the PROPERTIES root, laid out as the framework writes a settings
    // file.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n  " + values + "\n</PROPERTIES>\n";
}

juce::String filterState(const juce::String& value)
{
    return "<VALUE name=\"filterState\" val=\"" + value + "\"/>";
}

// A property whose value is DEPTH elements one inside the other: with PROPERTIES and VALUE the
// document nests DEPTH + 2 levels deep.
juce::String nestedProperty(int depth)
{
    // nestedProperty(30) gives 30 + 2 = 32 levels, the deepest accepted; nestedProperty(31) gives
    // 33 and is refused.
    return "<VALUE name=\"deep\">" + juce::String::repeatedString("<a>", depth) +
           juce::String::repeatedString("</a>", depth) + "</VALUE>";
}

juce::String problemWithText(const juce::String& text)
{
    // Passes the UTF-8 bytes and their count, not counting a terminator.
    return SettingsCheck::problemWith(text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// From the messages below, largest is 1048585: one byte more is refused as declaring 1048586.
const auto largest = static_cast<size_t>(SettingsCheck::maxFilterStateBytes);
} // namespace

TEST(SettingsCheck, AFilterStateIsAcceptedOnlyWhenItDecodesToTheLengthItDeclaresWithinBounds)
{
    struct Case
    {
        juce::String value;
        juce::String expected; // empty: accepted
    };
    // Empty and "0." are accepted. A length must be plain decimal digits: a sign, a leading space
    // or nothing before the dot is refused and quoted as written. Numbers that are too large are
    // refused by size, and only the largest unsigned 64-bit value is quoted. Data that does not
    // decode to the declared count is refused, as with "12.ABCD".
    const std::vector<Case> cases{
        {{}, {}},
        {"0.", {}},
        {blobOfLength(1), {}},
        {blobOfLength(2), {}},
        {blobOfLength(3), {}},
        {blobOfLength(4), {}},
        {blobOfLength(1000), {}},
        {blobOfLength(largest), {}},
        {blobOfLength(largest + 1), "has a filterState declaring 1048586 bytes, more than 1048585"},
        {"-1.ABCD", "has a filterState declaring a length of \"-1\""},
        {"-2147483648.ABCD", "has a filterState declaring a length of \"-2147483648\""},
        {"4294967295.ABCD", "has a filterState declaring 4294967295 bytes, more than 1048585"},
        {"18446744073709551615.ABCD",
         "has a filterState declaring \"18446744073709551615\" bytes, more than 1048585"},
        {"999999999999999999.ABCD",
         "has a filterState declaring 999999999999999999 bytes, more than 1048585"},
        {" 3.ABCD", "has a filterState declaring a length of \" 3\""},
        {"+3.ABCD", "has a filterState declaring a length of \"+3\""},
        {".ABCD", "has a filterState declaring a length of \"\""},
        {"ABCD", "has a filterState with no length"},
        {"12.ABCD", "has a filterState whose data is not the 12 bytes it declares"},
        {"3.ABC", "has a filterState whose data is not the 3 bytes it declares"},
        {"3.ABCDE", "has a filterState whose data is not the 3 bytes it declares"},
        {"3.AB/D", "has a filterState whose data is not the 3 bytes it declares"},
        {"3.AB D", "has a filterState whose data is not the 3 bytes it declares"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value.substring(0, 40).quoted());
        const auto problem = SettingsCheck::problemWithFilterState(c.value);
        EXPECT_EQ(problem, c.expected);

        // What is accepted, the framework decodes to at most the largest state, allocating no more.
        if (problem.isEmpty() && c.value.isNotEmpty())
        {
            juce::MemoryBlock decoded;
            // Empty values were skipped because they decode to nothing. Each accepted blob must
            // decode and give exactly its declared count, so blobOfLength(1000) yields 1000 bytes
            // under its "1000" prefix.
            ASSERT_TRUE(decoded.fromBase64Encoding(c.value));
            EXPECT_EQ(juce::String(static_cast<juce::int64>(decoded.getSize())),
                      c.value.upToFirstOccurrenceOf(".", false, false));
            EXPECT_LE(decoded.getSize(), largest);
        }
    }
}

TEST(SettingsCheck, ASettingsDocumentIsAcceptedOnlyWhenTheFrameworkCanReadItSafely)
{
    // Shaped like a file saved on first run: an audio setup element, a 300-byte filterState and a
    // window position.
    const auto firstRun = settingsDocument(
        "<VALUE name=\"audioSetup\">\n    <DEVICESETUP deviceType=\"ALSA\" audioOutputDeviceName=\"\"/>\n"
        "  </VALUE>\n  " +
        filterState(blobOfLength(300)) + "\n  <VALUE name=\"windowX\" val=\"120\"/>");

    struct Case
    {
        const char* description;
        juce::String text;
        juce::String expected; // empty: accepted
    };
    // Names are matched exactly but tags are not. FilterState is ignored, while lower-case tags, a
    // value given as element text and a bad value after a good one are all still checked. The size
    // limit is 4 << 20, or 4194304 bytes.
    const std::vector<Case> cases{
        {"as a first run saves it", firstRun, {}},
        {"with no properties", "<PROPERTIES/>", {}},
        {"a filterState the wrapper never asks for (names are exact)",
         settingsDocument("<VALUE name=\"FilterState\" val=\"-1.ABCD\"/>"),
         {}},
        {"declaring -1 bytes", settingsDocument(filterState("-1.ABCD")),
         "has a filterState declaring a length of \"-1\""},
        {"declaring -1 bytes in tags written in lower case",
         "<properties><value name=\"filterState\" val=\"-1.ABCD\"/></properties>",
         "has a filterState declaring a length of \"-1\""},
        {"declaring -1 bytes as the element's text",
         settingsDocument("<VALUE name=\"filterState\">-1.ABCD</VALUE>"),
         "has a filterState declaring a length of \"-1\""},
        {"a bad filterState after a good one",
         settingsDocument(filterState(blobOfLength(8)) + filterState("-1.ABCD")),
         "has a filterState declaring a length of \"-1\""},
        {"32 levels deep", settingsDocument(nestedProperty(30)), {}},
        {"33 levels deep", settingsDocument(nestedProperty(31)), "nests deeper than 32 levels"},
        {"100,000 levels deep, never closed",
         "<PROPERTIES>" + juce::String::repeatedString("<a>", 100000) + "</PROPERTIES>",
         "nests deeper than 32 levels"},
        {"with a document type", "<!DOCTYPE PROPERTIES [<!ENTITY x \"y\">]>\n" + settingsDocument({}),
         "declares a document type"},
        {"cut short", firstRun.substring(0, 200), "is cut short"},
        {"empty", {}, "is empty"},
        {"only blank", "  \n", "is not XML"},
        {"in the framework's binary format", "PROP\x01", "is not XML"},
        {"with another root element", "<SETTINGS><VALUE name=\"x\" val=\"1\"/></SETTINGS>",
         "is not a settings file"},
        {"a start tag never closed", "<PROPERTIES><VALUE</PROPERTIES>", "is not XML"},
        {"larger than 4 MiB", settingsDocument("<!-- " + juce::String::repeatedString("x", 4 << 20) + " -->"),
         "is larger than 4194304 bytes"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.description);
        // Any problem ends the case, and only accepted documents go on to the framework's reader.
        const auto problem = problemWithText(c.text);
        EXPECT_EQ(problem, c.expected);
        if (problem.isNotEmpty())
            continue;

        // What is accepted, the framework's own reader takes as the program's settings and its
        // filterState decodes within bounds.
        juce::TemporaryFile file(".settings");
        ASSERT_TRUE(file.getFile().replaceWithText(c.text));
        juce::PropertiesFile::Options options;
        // doNotSave keeps PropertiesFile from writing the temporary file back.
        options.doNotSave = true;
        juce::PropertiesFile settings(file.getFile(), options);
        EXPECT_TRUE(settings.isValidFile());
        juce::MemoryBlock state;
        // Only a filterState that decodes is measured against the limit.
        if (state.fromBase64Encoding(settings.getValue("filterState")))
        {
            EXPECT_LE(state.getSize(), largest);
        }
    }
}

TEST(SettingsCheck, NoBytesAtAllAreEmpty)
{
    // A zero count is empty whatever the pointer is, null or not.
    EXPECT_EQ(SettingsCheck::problemWith(nullptr, 0), "is empty");
    EXPECT_EQ(SettingsCheck::problemWith("<", 0), "is empty");
}
