/*
 * Builds the private home folder for one Ardour run. prepare makes the folder, links the built
 * bundles into it and copies the session scripts and export files into Ardour's configuration. It
 * then runs Ardour's VST3 scanner with that folder as HOME. Each step stops at the first failure
 * and leaves its reason in the error text.
 */
#include "PrivateHome.h"

#include "ArdourPaths.h"
#include "ChildRun.h"

namespace ardour_tests
{
PrivateHome::PrivateHome(const juce::File& folder) : home(folder) {}

namespace
{
bool link(const juce::File& target, const juce::File& link, juce::String& error)
{
    if (!target.exists())
    {
        error = "missing " + target.getFullPathName();
        return false;
    }
    // The parent folders are made first; an existing link at the path is replaced.
    if (!link.getParentDirectory().createDirectory() || !target.createSymbolicLink(link, true))
    {
        error = "cannot link " + link.getFullPathName();
        return false;
    }
    return true;
}

bool copy(const juce::File& source, const juce::File& destination, juce::String& error)
{
    if (!destination.getParentDirectory().createDirectory() || !source.copyFileTo(destination))
    {
        error = "cannot copy " + source.getFullPathName() + " to " + destination.getFullPathName();
        return false;
    }
    return true;
}
} // namespace

bool PrivateHome::prepare(juce::String& error) const
{
    if (!home.createDirectory())
    {
        error = "cannot make " + home.getFullPathName();
        return false;
    }
    const auto vst3 = home.getChildFile(".vst3/Jittle.vst3");
    const auto config = home.getChildFile(".config/ardour7");
    // Short-circuits, so the error text names the first step that failed.
    if (!link(paths::vst3Bundle(), vst3, error) ||
        !link(paths::lv2Bundle(), home.getChildFile(".lv2/Jittle.lv2"), error) ||
        !link(paths::latencyBundle(), home.getChildFile(".lv2/JittleTestLatency.lv2"), error) ||
        !copy(paths::script("process_log.lua"), config.getChildFile("scripts/jittle_process_log.lua"), error))
        return false;
    // Only the export folder's top-level files are copied.
    for (const auto& file : paths::script("export").findChildFiles(juce::File::findFiles, false))
        if (!copy(file, config.getChildFile("export").getChildFile(file.getFileName()), error))
            return false;

    // The scanner caches a bundle by its path, so it scans the link, the path Ardour then finds.
    juce::StringPairArray libraries;
    // Lets the scanner load libraries kept in its own folder.
    libraries.set("LD_LIBRARY_PATH", paths::vst3Scanner().getParentDirectory().getFullPathName());
    const auto scan =
        runWithHome({paths::vst3Scanner().getFullPathName(), "--force", "--quiet", vst3.getFullPathName()},
                    home, home.getChildFile("vst3-scan.log"), 60000, libraries);
    // A clean exit is not enough: at least one .v3i file must be in the scanner's cache folder.
    if (!scan.exitedCleanly() || home.getChildFile(".cache/ardour7/vst")
                                     .findChildFiles(juce::File::findFiles, false, "*.v3i")
                                     .isEmpty())
    {
        error = "Ardour's VST3 scanner (" + scan.describe() + ") left no cache: " + scan.output;
        return false;
    }
    return true;
}
} // namespace ardour_tests
