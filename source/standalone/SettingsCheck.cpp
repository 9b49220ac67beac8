#include "standalone/SettingsCheck.h"

namespace SettingsCheck
{
namespace
{
// The names JUCE's PropertiesFile writes and reads; its own constants are private to it.
constexpr const char* fileTag = "PROPERTIES";
constexpr const char* valueTag = "VALUE";
constexpr const char* nameAttribute = "name";
constexpr const char* valueAttribute = "val";
constexpr const char* filterStateKey = "filterState";

// The characters juce::MemoryBlock::toBase64Encoding writes, six bits each.
constexpr const char* base64Characters = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";

// Eighteen digits cannot overflow a 64-bit number; more are shown as they are written.
constexpr int maxLengthDigits = 18;

// Text from the file, shown in a message: short, and never breaking the line it is on.
juce::String quoted(const juce::String& text)
{
    juce::String shown;
    for (auto p = text.getCharPointer(); !p.isEmpty() && shown.length() < 24;)
    {
        const auto c = p.getAndAdvance();
        shown += (c >= 0x20 && c < 0x7f) ? juce::String::charToString(c) : juce::String("?");
    }
    return "\"" + shown + (text.length() > 24 ? "...\"" : "\"");
}

// The property's value exactly as PropertiesFile::loadAsXml makes it.
juce::String propertyValue(const juce::XmlElement& value)
{
    if (auto* child = value.getFirstChildElement())
        return child->toString(juce::XmlElement::TextFormat().singleLine().withoutHeader());
    return value.getStringAttribute(valueAttribute);
}
} // namespace

juce::String problemWithFilterState(const juce::String& value)
{
    if (value.isEmpty())
        return {};

    const auto dot = value.indexOfChar('.');
    if (dot < 0)
        return "has a filterState with no length";

    const auto declared = value.substring(0, dot);
    if (declared.isEmpty() || !declared.containsOnly("0123456789"))
        return "has a filterState declaring a length of " + quoted(declared);

    const auto length = declared.length() > maxLengthDigits ? -1 : declared.getLargeIntValue();
    if (length < 0 || length > maxFilterStateBytes)
        return "has a filterState declaring " + (length < 0 ? quoted(declared) : juce::String(length)) +
               " bytes, more than " + juce::String(maxFilterStateBytes);

    const auto data = value.substring(dot + 1);
    const auto expectedCharacters = (length * 8 + 5) / 6;
    if (!data.containsOnly(base64Characters) || data.length() != expectedCharacters)
        return "has a filterState whose data is not the " + juce::String(length) + " bytes it declares";

    return {};
}

juce::String problemWith(const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return "is empty";
    if (size > maxFileBytes)
        return "is larger than " + juce::String(static_cast<juce::int64>(maxFileBytes)) + " bytes";

    const auto text = juce::String::createStringFromData(data, static_cast<int>(size));
    // JUCE would take a file starting "PROP" or "CPRP" for its binary format and read that instead;
    // this program only ever writes XML, in UTF-8.
    if (!PresetDocument::isUtf8(text) || !text.trimStart().startsWithChar('<'))
        return "is not XML";
    // The project's own bounds for XML from anywhere.
    if (const auto problem = PresetDocument::problemWith(text); problem.isNotEmpty())
        return problem;

    const auto xml = juce::parseXML(text);
    if (xml == nullptr)
        return "is not XML";
    // Tags compare as PropertiesFile compares them, ignoring case; property names exactly.
    if (!xml->getTagName().equalsIgnoreCase(fileTag))
        return "is not a settings file";

    for (auto* value : xml->getChildIterator())
        if (value->getTagName().equalsIgnoreCase(valueTag) &&
            value->getStringAttribute(nameAttribute) == filterStateKey)
            if (auto problem = problemWithFilterState(propertyValue(*value)); problem.isNotEmpty())
                return problem;

    return {};
}
} // namespace SettingsCheck
