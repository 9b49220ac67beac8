#pragma once

#include <juce_core/juce_core.h>

// Checks on real file-system objects rather than on path strings: preset files may arrive through
// symbolic links or paths with ".." in them, and a FIFO or device named like a preset must never
// be opened (reading one would block or never end).
namespace FileSystemChecks
{
// True when the path, after following links, is an ordinary file.
bool isRegularFile(const juce::File& file);

// The canonical absolute path with every link and "." or ".." resolved; an empty File when the
// path does not exist or cannot be resolved.
juce::File resolveRealPath(const juce::File& file);

// True when the file's real location lies inside the folder's real location, at any depth.
bool isInsideFolder(const juce::File& file, const juce::File& folder);
} // namespace FileSystemChecks
