/*
 * Builds the same PropertiesFile options the standalone application uses and asks JUCE for their
 * default file, so the path checked is the path JUCE later reads.
 */
#include "standalone/StandaloneSettingsFile.h"

#include <juce_data_structures/juce_data_structures.h>

namespace StandaloneSettingsFile
{
juce::File location()
{
    // As juce::StandaloneFilterApp's constructor sets them.
    juce::PropertiesFile::Options options;
    options.applicationName = JucePlugin_Name;
    options.filenameSuffix = ".settings";
    options.osxLibrarySubFolder = "Application Support";
    options.folderName = "~/.config";
    return options.getDefaultFile();
}
} // namespace StandaloneSettingsFile
