#pragma once

#include <juce_core/juce_core.h>

namespace FolderListing
{
// The files (links to files included, folders left out) directly inside a folder whose names match
// a wildcard, case ignored, hidden ones included: what JUCE's findChildFiles(findFiles) gives. On
// Linux a name is bytes that any program or unpacked zip may have written, and JUCE's own listing
// makes each one a string as it stands: an overlong character then writes past the string's end.
// Here a name that is not safe UTF-8 is left out before it becomes a string.
juce::Array<juce::File> filesIn(const juce::File& folder, const juce::String& wildcard);
} // namespace FolderListing
