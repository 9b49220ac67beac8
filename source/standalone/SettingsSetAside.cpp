/*
 * Reads the settings file through SettingsFileRead, bounded by SettingsCheck's size limit, and
 * checks its bytes with SettingsCheck. When either step reports a problem, setAsideIfBad renames
 * the file to a free name beside it and writes one line on stderr. A free name is one that lstat
 * finds nothing at, and up to 100 numbered names are tried. If no name is free or the rename
 * fails, the file stays where it is and the caller is told to stop.
 */
#include "standalone/SettingsSetAside.h"

#include "standalone/SettingsCheck.h"
#include "standalone/SettingsFileRead.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace SettingsSetAside
{
namespace
{
juce::String problemWith(const juce::File& settingsFile)
{
    const auto file = SettingsFileRead::read(settingsFile, SettingsCheck::maxFileBytes);
    // An absent file carries an empty problem, so it falls through to "usable", as a readable file
    // with good bytes does.
    if (file.kind != SettingsFileRead::Result::Kind::read)
        return file.problem;
    return SettingsCheck::problemWith(file.bytes.getData(), file.bytes.getSize());
}

bool nothingAt(const juce::File& file)
{
    struct stat info
    {
    };
    // lstat does not follow links, so a dangling link at a candidate name counts as taken. Any
    // error other than ENOENT also counts as taken.
    return ::lstat(file.getFullPathName().toRawUTF8(), &info) != 0 && errno == ENOENT;
}

// A name beside the file saying when it was set aside; a number follows when that name is taken.
// An empty File when no free name turns up: renaming onto a taken one would destroy what is there.
juce::File freeNameBeside(const juce::File& settingsFile)
{
    const auto base =
        settingsFile.getFileName() + ".bad-" + juce::Time::getCurrentTime().formatted("%Y%m%d-%H%M%S");
    // The first try is the bare base name; the next ones are base-2 through base-100. If all 100
    // are taken, the result is an empty File.
    for (int number = 1; number <= 100; ++number)
    {
        const auto candidate =
            settingsFile.getSiblingFile(number == 1 ? base : base + "-" + juce::String(number));
        if (nothingAt(candidate))
            return candidate;
    }
    return {};
}

void say(const juce::String& line)
{
    std::fprintf(stderr, "jittle: %s\n", line.toRawUTF8());
    // Flushed at once, so the line is written even if the program exits straight after returning
    // 1.
    std::fflush(stderr);
}
} // namespace

Outcome setAsideIfBad(const juce::File& settingsFile)
{
    const auto problem = problemWith(settingsFile);
    if (problem.isEmpty())
        return Outcome::usable;

    const auto aside = freeNameBeside(settingsFile);
    const auto path = settingsFile.getFullPathName();
    if (aside == juce::File())
    {
        say(path + " " + problem +
            " and cannot be set aside (no free name beside it); move it away and start again");
        return Outcome::stillThere;
    }
    // On POSIX, rename replaces an existing target; this is why freeNameBeside only offers names
    // with nothing at them.
    if (std::rename(path.toRawUTF8(), aside.getFullPathName().toRawUTF8()) != 0)
    {
        const juce::String reason(std::strerror(errno));
        say(path + " " + problem + " and cannot be set aside (" + reason + "); move it away and start again");
        return Outcome::stillThere;
    }

    say(path + " " + problem + "; set aside as " + aside.getFileName() + ", starting with default settings");
    return Outcome::setAside;
}
} // namespace SettingsSetAside
