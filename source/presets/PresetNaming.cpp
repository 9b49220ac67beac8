#include "presets/PresetNaming.h"

namespace PresetNaming
{
juce::String fileNameFor(const juce::String& presetName)
{
    const auto legal = juce::File::createLegalFileName(presetName);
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
