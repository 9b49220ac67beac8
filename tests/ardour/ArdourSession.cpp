/*
 * Runs one Ardour session through ardour7-lua and reads back what it left behind. runSession first
 * builds JittleControls for the plan's plug-in, then makes attempts, each in a new temporary
 * folder. runOnce writes the input channels as WAVs and puts a Lua prelude defining `job` before
 * session.lua. It then runs Ardour with a private home. Only when Ardour exited cleanly and wrote
 * out/finished does it read the exports, bounces, call logs, control values, descriptors and
 * latencies into the SessionResult. Each run's Outcome decides whether runSession tries again and
 * which folder is kept.
 */
#include "ArdourSession.h"

#include "ArdourPaths.h"
#include "ChildRun.h"
#include "LuaTable.h"
#include "PrivateHome.h"
#include "support/WavFiles.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace ardour_tests
{
namespace
{
// The rate given to the session and to the input WAVs written for it.
constexpr double sessionRate = 48000.0;
// The time runWithHome is given for each run. A run that does not end cleanly is retried, unless
// it exited with a script error.
constexpr int runTimeoutMilliseconds = 90000;
// The preset in tests/ardour/export: WAV, 32-bit float, session rate, no dither or normalising.
constexpr const char* exportPreset = "3d2b8f60-1c4a-4f0e-a3b7-6e9d5c2f8a40";

// A control with a port of zero or more is addressed by port, with an optional name. A control
// with a negative port is addressed by its property instead. Only the keys of the kind that
// applies are sent, along with the ID.
LuaTable addressTable(const ControlAddress& address)
{
    LuaTable table;
    table.set("id", luaString(address.id));
    if (address.port >= 0)
    {
        table.set("port", luaNumber(address.port));
        if (address.name.isNotEmpty())
            table.set("name", luaString(address.name));
    }
    else
    {
        table.set("property", luaString(address.property));
    }
    return table;
}

// One entry per pass, in the plan's order, each with its label and its export and bounce flags.
LuaTable passesTable(const std::vector<Pass>& passes)
{
    LuaTable table;
    for (const auto& pass : passes)
        table.add(LuaTable()
                      .set("label", luaString(pass.label))
                      .set("export", luaBool(pass.exportMaster))
                      .set("bounce", luaBool(pass.bounce)));
    return table;
}

// The prelude that defines `job` for tests/ardour/session.lua.
juce::String prelude(const SessionPlan& plan, const std::optional<JittleControls>& controls,
                     const juce::File& folder, const juce::StringArray& inputChannels)
{
    LuaTable channels;
    for (const auto& path : inputChannels)
        channels.add(luaString(path));

    LuaTable job;
    job.set("session", luaString(folder.getChildFile("session").getFullPathName()))
        .set("name", luaString("jittle"))
        .set("rate", luaNumber(sessionRate))
        .set("buffer", luaNumber(plan.bufferSize))
        .set("out", luaString(folder.getChildFile("out").getFullPathName()))
        .set("export_preset", luaString(exportPreset))
        .set("input",
             LuaTable().set("length", luaNumber(plan.input.getNumSamples())).set("channels", channels))
        .set("tempo", luaNumber(plan.tempo))
        .set("log_calls", luaBool(plan.logProcessCalls))
        .set("latency_after", luaNumber(plan.latencyAfter))
        .set("describe", luaBool(plan.describe))
        .set("passes", passesTable(plan.passes));
    // The reopen passes appear in the prelude only when reopen is set.
    if (plan.reopen)
        job.set("reopen", passesTable(plan.passesAfterReopen));

    // Without a plug-in, the prelude has no plugin, controls, automation or readback keys. With
    // one, each value in the parameter's own units goes through toControl and is paired with the
    // control's address.
    if (controls.has_value())
    {
        job.set("plugin", LuaTable()
                              .set("type", luaString(controls->typeName()))
                              .set("id", luaString(controls->identifier())));
        LuaTable settings, lanes, readBack;
        for (const auto& [id, value] : plan.parameters)
            settings.add(
                addressTable(controls->address(id)).set("value", luaNumber(controls->toControl(id, value))));
        for (const auto& lane : plan.automation)
        {
            LuaTable points;
            // Each automation point is a two-element Lua array: the sample, then the control
            // value.
            for (const auto& [sample, value] : lane.steps)
                points.add(LuaTable()
                               .add(luaNumber(static_cast<double>(sample)))
                               .add(luaNumber(controls->toControl(lane.id, value))));
            lanes.add(addressTable(controls->address(lane.id)).set("points", points));
        }
        for (const auto& id : plan.readBack)
            readBack.add(addressTable(controls->address(id)));
        job.set("controls", settings).set("automation", lanes).set("readback", readBack);
    }
    // The script file is this single assignment, with the job table rendered as a Lua literal,
    // followed by session.lua's text.
    return "job = " + job.text() + "\n";
}

// The input's channels as the mono 32-bit float WAVs that replace the region's sources.
bool writeInputChannels(const juce::AudioBuffer<float>& input, const juce::File& folder,
                        juce::StringArray& paths)
{
    // Channel N is written to input.N.wav, counting from 1. A failed write stops at once, leaving
    // paths holding only the channels written so far.
    for (int channel = 0; channel < input.getNumChannels(); ++channel)
    {
        juce::AudioBuffer<float> mono(1, input.getNumSamples());
        mono.copyFrom(0, 0, input, channel, 0, input.getNumSamples());
        const auto file = folder.getChildFile("input." + juce::String(channel + 1) + ".wav");
        if (!testing_support::writeWav(file, mono, sessionRate, 32))
            return false;
        paths.add(file.getFullPathName());
    }
    return true;
}

// "ID VALUE" lines; strtod, since the session script writes the 17 digits that name the double
// exactly and juce::String's parser may land an ulp away.
std::map<juce::String, double> readControls(const juce::File& file)
{
    std::map<juce::String, double> values;
    // The key is the text before the first space and the value the text after it. A repeated ID
    // keeps the later value, and an absent file gives an empty map.
    for (const auto& line : juce::StringArray::fromLines(file.loadFileAsString()))
        if (line.isNotEmpty())
            values[line.upToFirstOccurrenceOf(" ", false, false)] =
                std::strtod(line.fromFirstOccurrenceOf(" ", false, false).toRawUTF8(), nullptr);
    return values;
}

// Tab-separated "label enumeration integer toggled lower upper" lines.
std::map<juce::String, ControlDescriptor> readDescriptors(const juce::File& file)
{
    std::map<juce::String, ControlDescriptor> descriptors;
    for (const auto& line : juce::StringArray::fromLines(file.loadFileAsString()))
    {
        const auto fields = juce::StringArray::fromTokens(line, "\t", "");
        // Lines without exactly six tab-separated fields are skipped. Each flag is true only when
        // written as 1.
        if (fields.size() != 6)
            continue;
        descriptors[fields[0]] = {fields[0],
                                  fields[1] == "1",
                                  fields[2] == "1",
                                  fields[3] == "1",
                                  std::strtod(fields[4].toRawUTF8(), nullptr),
                                  std::strtod(fields[5].toRawUTF8(), nullptr)};
    }
    return descriptors;
}

// A bounce's channels, which Ardour writes as one mono file each, as one buffer.
juce::AudioBuffer<float> readBounce(const juce::File& out, const juce::String& label)
{
    std::vector<juce::AudioBuffer<float>> channels;
    // Reads label.bounce.1.wav, then .2.wav and so on, up to the first missing number. A gap in
    // the numbering ends the channels there.
    for (int channel = 1;; ++channel)
    {
        const auto file = out.getChildFile(label + ".bounce." + juce::String(channel) + ".wav");
        if (!file.existsAsFile())
            break;
        channels.push_back(testing_support::readWav(file));
    }
    // No files, or channels of different lengths, give an empty buffer, which readPasses reports
    // as no bounce.
    if (channels.empty())
        return {};
    juce::AudioBuffer<float> audio(static_cast<int>(channels.size()), channels[0].getNumSamples());
    for (size_t channel = 0; channel < channels.size(); ++channel)
    {
        if (channels[channel].getNumSamples() != audio.getNumSamples())
            return {};
        audio.copyFrom(static_cast<int>(channel), 0, channels[channel], 0, 0, audio.getNumSamples());
    }
    return audio;
}

// Fills result.passes by label and stops at the first pass whose expected export, bounce or call
// log is missing, naming that pass in failure. Two passes with one label share a PassResult, and
// the later read replaces the earlier.
bool readPasses(const std::vector<Pass>& passes, bool logged, const juce::File& out, SessionResult& result)
{
    for (const auto& pass : passes)
    {
        auto& found = result.passes[pass.label];
        // The export is stored inside the condition before its length is tested, so an empty or
        // unreadable WAV fails the pass.
        if (pass.exportMaster &&
            (found.exported = testing_support::readWav(out.getChildFile(pass.label + ".wav")))
                    .getNumSamples() == 0)
        {
            result.failure = "no export " + pass.label;
            return false;
        }
        if (pass.bounce && (found.bounced = readBounce(out, pass.label)).getNumSamples() == 0)
        {
            result.failure = "no bounce " + pass.label;
            return false;
        }
        if (logged && !found.calls.read(out.getChildFile(pass.label + ".calls")))
        {
            result.failure = "no readable process-call log " + pass.label;
            return false;
        }
    }
    return true;
}

// A new folder under the temporary folder, made atomically: ctest runs several of these tests at
// once, and two runs must never share one.
juce::File freshFolder()
{
    auto pattern = juce::File::getSpecialLocation(juce::File::tempDirectory)
                       .getChildFile("jittle-ardour-XXXXXX")
                       .getFullPathName()
                       .toStdString();
    // mkdtemp rewrites the XXXXXX in pattern's own buffer, so the created folder's name is read
    // from pattern. On failure an empty File comes back, which runSession compares with
    // juce::File().
    return mkdtemp(pattern.data()) != nullptr ? juce::File(pattern) : juce::File();
}

// What runSession does after one run: keep its result, try again in a new folder, or stop.
enum class Outcome
{
    done,
    retry,
    failed
};

Outcome runOnce(const SessionPlan& plan, const std::optional<JittleControls>& controls,
                const juce::File& folder, SessionResult& result)
{
    juce::String error;
    juce::StringArray inputChannels;
    // The home sits inside the run's folder, so deleting the folder deletes the home too.
    const PrivateHome home(folder.getChildFile("home"));
    // Any step that fails here ends the run as failed, not retried. The failure uses the home's
    // own error when it gave one.
    if (!home.prepare(error) || !folder.getChildFile("out").createDirectory() ||
        !writeInputChannels(plan.input, folder, inputChannels))
    {
        result.failure = error.isNotEmpty() ? error : "cannot prepare " + folder.getFullPathName();
        return Outcome::failed;
    }
    const auto script = folder.getChildFile("run.lua");
    script.replaceWithText(prelude(plan, controls, folder, inputChannels) +
                           paths::script("session.lua").loadFileAsString());

    const auto started = juce::Time::getMillisecondCounterHiRes();
    const auto run = runWithHome({paths::ardourLua().getFullPathName(), script.getFullPathName()},
                                 home.folder(), folder.getChildFile("ardour.log"), runTimeoutMilliseconds);
    // Times Ardour's run alone; the preparation before it and the reading after it are not
    // counted.
    result.secondsOfLastRun = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;

    const auto out = folder.getChildFile("out");
    // Nothing is read unless there is both a clean exit and the finished file in out. Otherwise
    // failure holds the run's description, its folder and the last 4000 characters of its output.
    if (!run.exitedCleanly() || !out.getChildFile("finished").existsAsFile())
    {
        result.failure = "ardour7-lua: " + run.describe() + " (run folder " + folder.getFullPathName() +
                         ")\n" + run.output.getLastCharacters(4000);
        // A Lua error exits 1 having printed "Error: ..."; it would do the same again.
        const bool scriptFailed = run.ending == ChildRun::Ending::exited && run.output.contains("Error: ");
        return scriptFailed ? Outcome::failed : Outcome::retry;
    }

    // A run that got through clears the failure and passes left by earlier retried runs.
    result.failure.clear();
    result.passes.clear();
    // Both pass lists are read into one passes map, so a label shared by the two lists keeps only
    // the reopened results.
    if (!readPasses(plan.passes, plan.logProcessCalls, out, result) ||
        !readPasses(plan.passesAfterReopen, plan.logProcessCalls, out, result))
        return Outcome::failed;
    result.controlsAsSet = readControls(out.getChildFile("controls.set"));
    result.controlsReopened = readControls(out.getChildFile("controls.reopened"));
    result.descriptors = readDescriptors(out.getChildFile("descriptors"));
    // The whitespace-separated worst export preroll, then the track's latency. With fewer than two
    // tokens, both stay at -1.
    const auto latencies =
        juce::StringArray::fromTokens(out.getChildFile("latencies").loadFileAsString(), false);
    if (latencies.size() >= 2)
    {
        result.worstLatencyPreroll = latencies[0].getIntValue();
        result.trackLatency = latencies[1].getIntValue();
    }
    return Outcome::done;
}
} // namespace

SessionResult runSession(const SessionPlan& plan, int maxAttempts)
{
    SessionResult result;
    std::optional<JittleControls> controls;
    // A plug-in whose controls report a problem fails before any run, and attempts stays 0.
    if (plan.plugin.has_value())
    {
        controls.emplace(*plan.plugin);
        if (controls->problem().isNotEmpty())
        {
            result.failure = controls->problem();
            return result;
        }
    }

    while (result.attempts < maxAttempts)
    {
        ++result.attempts;
        // Every attempt gets a new folder. If none can be made, the loop ends with that failure.
        const auto folder = freshFolder();
        if (folder == juce::File())
        {
            result.failure = "cannot make a folder for the run";
            break;
        }
        const auto outcome = runOnce(plan, controls, folder, result);
        if (outcome == Outcome::retry)
        {
            // Only the failure's first line is kept in retriedRuns and printed, without the output
            // tail.
            result.retriedRuns.add(result.failure.upToFirstOccurrenceOf("\n", false, false));
            std::cerr << "run " << result.attempts << " of " << maxAttempts << ": "
                      << result.retriedRuns.strings.getLast() << "\n";
        }
        // The last failed run's folder stays for a look; the others go.
        const bool last = outcome != Outcome::retry || result.attempts == maxAttempts;
        // With maxAttempts 8 and a crash on every run, the first seven folders are deleted and the
        // eighth is kept. A done run's folder is always deleted.
        if (outcome == Outcome::done || !last)
            folder.deleteRecursively();
        if (last)
            break;
    }
    // failure is empty only when the last run was done, and attempts counts every run made.
    return result;
}
} // namespace ardour_tests
