/*
 * Parses the log the session script writes into process calls and reported latencies. Equality and
 * printing let tests compare calls and show them in failures.
 */
#include "ProcessLog.h"

namespace ardour_tests
{
bool ProcessCall::operator==(const ProcessCall& other) const
{
    return samples == other.samples && position == other.position && rolling == other.rolling &&
           beats == other.beats && ticks == other.ticks && tempoMilli == other.tempoMilli;
}

std::ostream& operator<<(std::ostream& stream, const ProcessCall& call)
{
    return stream << "{" << call.samples << " at " << call.position
                  << (call.rolling ? " rolling" : " stopped") << ", " << call.beats << ":" << call.ticks
                  << ", tempo " << call.tempoMilli << "}";
}

bool ProcessLog::read(const juce::File& file)
{
    calls.clear();
    latencies.clear();
    if (!file.existsAsFile())
        return false;
    for (const auto& line : juce::StringArray::fromLines(file.loadFileAsString()))
    {
        // Splitting on spaces and dropping empty tokens lets runs of spaces separate words.
        auto words = juce::StringArray::fromTokens(line, " ", "");
        words.removeEmptyStrings();
        if (words.isEmpty())
            continue;
        if (words[0] == "#")
        {
            // "# latency NAME SAMPLES"
            if (words.size() == 4 && words[1] == "latency")
                latencies[words[2]] = words[3].getLargeIntValue();
            continue;
        }
        // A malformed line ends the read with false, keeping the calls read before it.
        if (words.size() != 6)
            return false;
        ProcessCall call;
        call.samples = words[0].getIntValue();
        call.position = words[1].getLargeIntValue();
        // Any word but "1" reads as stopped.
        call.rolling = words[2] == "1";
        call.beats = words[3].getIntValue();
        call.ticks = words[4].getIntValue();
        call.tempoMilli = words[5].getIntValue();
        calls.push_back(call);
    }
    return true;
}
} // namespace ardour_tests
