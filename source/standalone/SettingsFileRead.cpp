#include "standalone/SettingsFileRead.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SettingsFileRead
{
namespace
{
Result problem(const juce::String& text)
{
    Result result;
    result.kind = Result::Kind::problem;
    result.problem = text;
    return result;
}

juce::String describeType(mode_t mode)
{
    if (S_ISDIR(mode))
        return "is a folder, not a file";
    if (S_ISFIFO(mode))
        return "is a FIFO, not a file";
    if (S_ISSOCK(mode))
        return "is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "is a device, not a file";
    return "is not an ordinary file";
}

juce::String tooLarge(size_t maxBytes)
{
    return "is larger than " + juce::String(static_cast<juce::int64>(maxBytes)) + " bytes";
}

// Closes the descriptor however reading ends.
struct Descriptor
{
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};
} // namespace

Result read(const juce::File& file, size_t maxBytes)
{
    const auto path = file.getFullPathName().toRawUTF8();

    // Opening a FIFO waits for a writer and a device may never stop giving bytes, so the type is
    // known before anything is opened; links are followed, as JUCE follows them.
    struct stat info
    {
    };
    if (::stat(path, &info) != 0)
    {
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return problem("cannot be examined (" + juce::String(std::strerror(errno)) + ")");
    }
    if (!S_ISREG(info.st_mode))
        return problem(describeType(info.st_mode));
    if (static_cast<juce::uint64>(info.st_size) > maxBytes)
        return problem(tooLarge(maxBytes));

    // O_NONBLOCK in case something else has taken the path's place since; fstat then refuses it.
    const Descriptor input{::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
    if (input.fd < 0)
        return problem("cannot be read (" + juce::String(std::strerror(errno)) + ")");
    if (::fstat(input.fd, &info) != 0 || !S_ISREG(info.st_mode))
        return problem("is not an ordinary file");

    Result result;
    result.kind = Result::Kind::read;
    char buffer[65536];
    for (;;)
    {
        const auto got = ::read(input.fd, buffer, sizeof(buffer));
        if (got < 0)
            return problem("cannot be read (" + juce::String(std::strerror(errno)) + ")");
        if (got == 0)
            return result;
        result.bytes.append(buffer, static_cast<size_t>(got));
        // The file may have grown since it was examined.
        if (result.bytes.getSize() > maxBytes)
            return problem(tooLarge(maxBytes));
    }
}
} // namespace SettingsFileRead
