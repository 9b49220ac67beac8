#include "state/PresetDocument.h"

#include "state/FileSystemChecks.h"
#include "state/StateXml.h"
#include "state/Utf8Text.h"

#include <cstring>

namespace PresetDocument
{
namespace
{
using CharPointer = juce::String::CharPointerType;

bool startsWith(CharPointer p, const char* prefix)
{
    return juce::CharacterFunctions::compareUpTo(p, juce::CharPointer_ASCII(prefix),
                                                 static_cast<int>(std::strlen(prefix))) == 0;
}

void skipPast(CharPointer& p, const char* terminator)
{
    // Stepped over as indexOf counted, character by character: jumping by a count steps over a
    // malformed sequence differently and can pass the end of the text.
    const auto found = p.indexOf(juce::CharPointer_ASCII(terminator));
    if (found < 0)
    {
        p = p.findTerminatingNull();
        return;
    }
    for (int step = found + static_cast<int>(std::strlen(terminator)); step > 0 && !p.isEmpty(); --step)
        p.getAndAdvance();
}

// Reads the rest of a start tag; true when it closes itself. Quoted attribute values are skipped
// whole, as the parser reads them, so a ">" or "/>" inside one ends nothing.
bool skipStartTag(CharPointer& p)
{
    juce::juce_wchar previous = 0;
    while (!p.isEmpty())
    {
        const auto c = p.getAndAdvance();
        if (c == '"' || c == '\'')
        {
            while (!p.isEmpty() && p.getAndAdvance() != c)
            {
            }
        }
        else if (c == '>')
        {
            return previous == '/';
        }
        previous = c;
    }
    return false;
}

// Follows element nesting the way the parser tokenises the text (comments, processing
// instructions and character data hold no elements) without building anything.
bool nestingStaysShallow(const juce::String& text)
{
    int depth = 0;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        if (p.getAndAdvance() != '<')
            continue;

        if (startsWith(p, "!--"))
            skipPast(p, "-->");
        else if (startsWith(p, "![CDATA["))
            skipPast(p, "]]>");
        else if (*p == '?')
            skipPast(p, "?>");
        else if (*p == '!')
            skipPast(p, ">");
        else if (*p == '/')
        {
            --depth;
            skipPast(p, ">");
        }
        else if (!skipStartTag(p) && ++depth > maxNestingDepth)
            return false;
    }
    return true;
}
} // namespace

bool isUtf8(const juce::String& text)
{
    // Counted as raw bytes: getNumBytesAsUTF8() decodes, and stops at a malformed sequence.
    return Utf8Text::isSafe(text.toRawUTF8(), std::strlen(text.toRawUTF8()));
}

juce::String problemWith(const juce::String& text)
{
    if (!isUtf8(text))
        return "is not UTF-8";
    // A file cut short can still parse as a root element with its children missing; a complete
    // document always ends with the closing bracket of its root.
    if (!text.trimEnd().endsWithChar('>'))
        return "is cut short";
    if (text.containsIgnoreCase("<!DOCTYPE"))
        return "declares a document type";
    // JUCE's parser never returns from a processing instruction followed by text inside an element.
    // The only one a document of ours holds is the XML declaration at its start.
    const auto body = text.trimStart();
    const int instruction = body.indexOf("<?");
    if (instruction > 0 || (instruction == 0 && body.indexOf(2, "<?") >= 0))
        return "holds a processing instruction after its start";
    if (!nestingStaysShallow(text))
        return "nests deeper than " + juce::String(maxNestingDepth) + " levels";
    return {};
}

bool isSafeToParse(const juce::String& text)
{
    return problemWith(text).isEmpty();
}

std::unique_ptr<juce::XmlElement> read(const juce::File& file)
{
    if (!FileSystemChecks::isRegularFile(file))
        return nullptr;

    juce::FileInputStream input(file);
    if (!input.openedOk())
        return nullptr;

    juce::MemoryBlock data;
    input.readIntoMemoryBlock(data, static_cast<ssize_t>(maxPresetFileBytes + 1));
    if (data.getSize() == 0 || static_cast<juce::int64>(data.getSize()) > maxPresetFileBytes)
        return nullptr;

    return parse(juce::String::createStringFromData(data.getData(), static_cast<int>(data.getSize())));
}

std::unique_ptr<juce::XmlElement> parse(const juce::String& text)
{
    if (text.getNumBytesAsUTF8() > static_cast<size_t>(maxPresetFileBytes) || !isSafeToParse(text))
        return nullptr;

    auto xml = juce::parseXML(text);
    // Tags compare exactly: the framework's own tag test ignores case.
    if (xml == nullptr || xml->getTagName() != StateXml::rootTag.toString())
        return nullptr;
    return xml;
}
} // namespace PresetDocument
