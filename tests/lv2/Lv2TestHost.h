#pragma once

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A small LV2 host on lilv that drives a bundle the way the tests need it to: every control port,
// the events of the control input at chosen frames, the state, the options. It loads the bundle
// folder named by JITTLE_LV2_BUNDLE_DIR when set (an older build of the plug-in, say), else the one
// just built.
namespace lv2_testing
{
struct Stereo
{
    std::vector<float> left, right;
    std::size_t size() const { return left.size(); }
    bool operator==(const Stereo& other) const { return left == other.left && right == other.right; }
};

// Two sines a fifth-ish apart, so left and right differ and every stage has something to change.
Stereo testSignal(int length, double rate);

// What a time:Position carries; a field left empty is not sent.
struct Position
{
    std::optional<int64_t> frame;
    std::optional<float> speed, beatsPerMinute, barBeat, beatsPerBar;
    std::optional<double> beat;
    std::optional<int64_t> bar;
    std::optional<int32_t> beatUnit;
};

// A host playing at the tempo from the beat (in quarter notes) on, at the frame.
inline Position playingFrom(double beat, float beatsPerMinute, int64_t frame = 0)
{
    Position position;
    position.frame = frame;
    position.speed = 1.0f;
    position.beatsPerMinute = beatsPerMinute;
    position.beat = beat;
    position.beatUnit = 4;
    position.beatsPerBar = 4.0f;
    return position;
}

// URIs to numbers, shared by every host of the run (a state made by one restores into another).
LV2_URID_Map* uridMap();
LV2_URID_Unmap* uridUnmap();
LilvWorld* world();
const LilvPlugin* jittlePlugin();
std::string bundleDir();

class Lv2TestHost
{
public:
    static constexpr uint32_t capacity = 1 << 16;

    struct Options
    {
        double rate = 48000.0;
        // The bufs:maxBlockLength option; none leaves it out. Without options no options feature at all.
        std::optional<int64_t> maxBlockLength = 512;
        bool withOptions = true;
    };

    Lv2TestHost();
    explicit Lv2TestHost(const Options& options);
    ~Lv2TestHost();

    bool ok() const { return instance != nullptr; }
    LilvInstance* getInstance() const { return instance; }

    void setPort(const std::string& symbol, float value);
    float getPort(const std::string& symbol) const;
    uint32_t indexOf(const std::string& symbol) const;

    // Events sent with the next run, at their frames in order.
    void addPosition(int64_t frame, const Position& position);
    void addPatchSet(int64_t frame, const std::string& parameterId, float value);

    // As a host does before the first run, after giving the ports their values.
    void activate();

    // Runs the audio through (activating first) in runs of the given lengths (one run of all when empty);
    // events added before go with the first run.
    Stereo process(const Stereo& input, const std::vector<uint32_t>& runs = {});

    // The parts of one run, for tests that watch run() alone: the input goes into the port buffers,
    // run() processes them, the output comes out.
    void loadInput(const Stereo& input, std::size_t from, uint32_t frames);
    void runOnly(uint32_t frames);
    void readOutput(Stereo& output, std::size_t from, uint32_t frames) const;

    // The plug-in's state with the control ports' values, as a host saves it into a session; the
    // restore sets the ports from it too.
    std::string saveState();
    bool restoreState(const std::string& text);
    // The plug-in's own state interface with one value for its key (no port values).
    int restoreStateValue(const std::string& key, const std::string& value, const std::string& type);

    // Forgets the events added since the last run.
    void clearEvents();

private:
    void connectAll();

    LilvInstance* instance = nullptr;
    std::vector<float> controls;
    std::vector<float> inLeft, inRight, outLeft, outRight;
    std::vector<uint64_t> eventsIn, eventsOut;
    LV2_Atom_Forge forge{};
    LV2_Atom_Forge_Frame sequenceFrame{};
    int32_t blockLength = 0;
    bool active = false;
};
} // namespace lv2_testing
