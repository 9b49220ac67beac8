#include "presets/PresetNaming.h"

namespace PresetNaming
{
namespace
{
// Line breaks, tabs and other control characters have no place in a file name: each run of them
// becomes one space, which keeps the words apart. Any other name is left exactly as it was, so
// it still finds the file it was saved to.
juce::String withoutControlCharacters(const juce::String& presetName)
{
    const auto isControl = [](juce::juce_wchar c) { return c < 0x20 || c == 0x7f; };
    bool anyControl = false;
    for (auto p = presetName.getCharPointer(); !p.isEmpty();)
        anyControl = isControl(p.getAndAdvance()) || anyControl;
    if (!anyControl)
        return presetName;

    juce::String result;
    bool previousWasControl = false;
    for (auto p = presetName.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (!isControl(c))
            result << juce::String::charToString(c);
        else if (!previousWasControl)
            result << ' ';
        previousWasControl = isControl(c);
    }
    return result;
}

juce::String legalNameFor(const juce::String& presetName)
{
    return juce::File::createLegalFileName(withoutControlCharacters(presetName));
}
} // namespace

juce::String fileNameFor(const juce::String& presetName)
{
    const auto legal = legalNameFor(presetName);
    const auto nothingButBlanksAndDots = [&legal]
    {
        for (auto p = legal.getCharPointer(); !p.isEmpty();)
        {
            const auto c = p.getAndAdvance();
            if (c != '.' && !juce::CharacterFunctions::isWhitespace(c))
                return false;
        }
        return true;
    };
    if (nothingButBlanksAndDots())
        return {};
    return legal + ".xml";
}

juce::String fileStemFor(const juce::String& presetName)
{
    return fileNameFor(presetName).dropLastCharacters(4);
}

bool isCutShort(const juce::String& presetName)
{
    // The legal name only ever drops characters; beyond the ones it removes, it drops the cut.
    const auto kept = withoutControlCharacters(presetName).removeCharacters("\"#@,;:<>*^|?\\/");
    return legalNameFor(presetName).length() < kept.length();
}

juce::File fileIn(const juce::File& folder, const juce::String& presetName)
{
    const auto fileName = fileNameFor(presetName);
    if (fileName.isEmpty() || folder == juce::File())
        return {};

    // getChildFile would read a leading "~" as someone's home folder.
    juce::File file(folder.getFullPathName() + juce::File::getSeparatorString() + fileName);
    if (file.getParentDirectory() != folder)
        return {};
    return file;
}
} // namespace PresetNaming
