/*
 * Loads the plug-in from one bundle folder into a lilv world shared by the whole process, and
 * wraps one instance whose audio, control and atom buffers are sized and connected once, at
 * construction. A single URI table behind the map and unmap features gives every host the same
 * numbers, so a state saved by one host restores into another. Tests queue events through the atom
 * forge into the input sequence. process then feeds the input in runs: it copies audio in, runs,
 * copies audio out and resets both event buffers after each run. State goes through lilv with the
 * control slots as port values, while restoreStateValue calls the plug-in's own state interface
 * with a single value.
 */
#include "Lv2TestHost.h"

#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/patch/patch.h>
#include <lv2/state/state.h>
#include <lv2/time/time.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace lv2_testing
{
namespace
{
// names[0] is a placeholder, so the first mapped URI gets 1 and no URI ever maps to 0, the value
// LV2 reserves for no URID.
struct Uris
{
    // Guards both containers together, so that names[ids[u]] == u holds after every map.
    std::mutex lock;
    std::map<std::string, LV2_URID> ids;
    std::vector<std::string> names{""};
};

Uris& uris()
{
    // A function-local static, built on first use and shared by every host in the process.
    static Uris table;
    return table;
}

// Returns the existing number, or appends the URI and returns its index. For example, "a" then "b"
// then "a" on a fresh table gives 1, 2, 1. The handle is ignored.
LV2_URID mapUri(LV2_URID_Map_Handle, const char* uri)
{
    auto& table = uris();
    const std::lock_guard<std::mutex> hold(table.lock);
    const auto found = table.ids.find(uri);
    if (found != table.ids.end())
        return found->second;
    table.names.push_back(uri);
    return table.ids[uri] = static_cast<LV2_URID>(table.names.size() - 1);
}

const char* unmapUri(LV2_URID_Unmap_Handle, LV2_URID id)
{
    auto& table = uris();
    const std::lock_guard<std::mutex> hold(table.lock);
    // Returns null for 0 and for numbers never handed out.
    return id > 0 && id < table.names.size() ? table.names[id].c_str() : nullptr;
}

// Maps a URI through the shared table, for building options, features and atoms in this file.
LV2_URID id(const char* uri)
{
    return mapUri(nullptr, uri);
}

const char* defaultBundle()
{
    return JITTLE_LV2_BUNDLE;
}
} // namespace

// Left is a 110 Hz sine and right a 167 Hz sine, both at amplitude 0.5. Sample 0 is 0 in both
// channels.
Stereo testSignal(int length, double rate)
{
    Stereo s;
    for (int i = 0; i < length; ++i)
    {
        s.left.push_back(0.5f * static_cast<float>(std::sin(2.0 * M_PI * 110.0 * i / rate)));
        s.right.push_back(0.5f * static_cast<float>(std::sin(2.0 * M_PI * 167.0 * i / rate)));
    }
    return s;
}

LV2_URID_Map* uridMap()
{
    // The handle is null because mapUri works on the global table.
    static LV2_URID_Map map{nullptr, mapUri};
    return &map;
}

LV2_URID_Unmap* uridUnmap()
{
    static LV2_URID_Unmap unmap{nullptr, unmapUri};
    return &unmap;
}

std::string bundleDir()
{
    const char* chosen = std::getenv("JITTLE_LV2_BUNDLE_DIR");
    // An empty variable counts as unset and falls back to the compiled-in bundle path.
    std::string dir = chosen != nullptr && *chosen != 0 ? chosen : defaultBundle();
    // Ensures a trailing slash so that a file name can be appended: "/x" becomes "/x/". An empty
    // result stays empty.
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

LilvWorld* world()
{
    // Created once, with only the chosen bundle loaded, and kept for the rest of the process.
    static LilvWorld* w = []
    {
        auto* created = lilv_world_new();
        LilvNode* bundle = lilv_new_file_uri(created, nullptr, bundleDir().c_str());
        lilv_world_load_bundle(created, bundle);
        lilv_node_free(bundle);
        return created;
    }();
    return w;
}

// Looked up anew on each call. Returns null when the loaded bundle lacks the plug-in URI.
const LilvPlugin* jittlePlugin()
{
    LilvNode* uri = lilv_new_uri(world(), JITTLE_LV2_URI);
    const LilvPlugin* plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world()), uri);
    lilv_node_free(uri);
    return plugin;
}

Lv2TestHost::Lv2TestHost() : Lv2TestHost(Options{}) {}

// The event buffers hold uint64_t, so capacity / 8 elements give capacity bytes (65536) with the
// 8-byte alignment atoms need.
Lv2TestHost::Lv2TestHost(const Options& options)
    : inLeft(capacity), inRight(capacity), outLeft(capacity), outRight(capacity), eventsIn(capacity / 8),
      eventsOut(capacity / 8)
{
    const LilvPlugin* plugin = jittlePlugin();
    // Without the plug-in, instance stays null and controls stays empty, so ok() is false.
    if (plugin == nullptr)
        return;
    // Kept in a member because the option entry points at it.
    blockLength = static_cast<int32_t>(options.maxBlockLength.value_or(0));
    std::vector<LV2_Options_Option> optionList;
    if (options.maxBlockLength.has_value())
        optionList.push_back({LV2_OPTIONS_INSTANCE, 0, id(LV2_BUF_SIZE__maxBlockLength), sizeof(int32_t),
                              id(LV2_ATOM__Int), &blockLength});
    // A zero-filled entry ends the options array.
    optionList.push_back({LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr});
    LV2_Feature mapFeature{LV2_URID__map, uridMap()};
    LV2_Feature unmapFeature{LV2_URID__unmap, uridUnmap()};
    LV2_Feature optionsFeature{LV2_OPTIONS__options, optionList.data()};
    LV2_Feature bounded{LV2_BUF_SIZE__boundedBlockLength, nullptr};
    std::vector<const LV2_Feature*> features{&mapFeature, &unmapFeature, &bounded};
    // With withOptions false, the options feature is omitted even when maxBlockLength is set.
    if (options.withOptions)
        features.push_back(&optionsFeature);
    // A null pointer ends the feature list. The features are locals and are only offered during
    // instantiation.
    features.push_back(nullptr);
    instance = lilv_plugin_instantiate(plugin, options.rate, features.data());
    if (instance == nullptr)
        return;

    const uint32_t ports = lilv_plugin_get_num_ports(plugin);
    // One slot per port index, including audio and atom ports, whose slots are never read.
    controls.assign(ports, 0.0f);
    std::vector<float> defaults(ports, 0.0f);
    lilv_plugin_get_port_ranges_float(plugin, nullptr, nullptr, defaults.data());
    // lilv reports NaN for a port without a default, so such ports start at 0.
    for (uint32_t port = 0; port < ports; ++port)
        controls[port] = std::isnan(defaults[port]) ? 0.0f : defaults[port];
    lv2_atom_forge_init(&forge, uridMap());
    // Connects before clearEvents writes the first, empty sequence header into the event input.
    connectAll();
    clearEvents();
}

void Lv2TestHost::activate()
{
    // Activates only once. active becomes true even without an instance, so the destructor still
    // checks instance.
    if (!active && instance != nullptr)
        lilv_instance_activate(instance);
    active = true;
}

Lv2TestHost::~Lv2TestHost()
{
    if (instance != nullptr)
    {
        if (active)
            lilv_instance_deactivate(instance);
        lilv_instance_free(instance);
    }
}

// Walks the ports in index order. The first audio input gets inLeft and any later one gets
// inRight, with the outputs handled the same way. For ports audio-in, audio-in, audio-out,
// audio-out this gives inLeft, inRight, outLeft, outRight. Every atom input shares eventsIn and
// every atom output shares eventsOut. All other ports get their own control slot.
void Lv2TestHost::connectAll()
{
    const LilvPlugin* plugin = jittlePlugin();
    LilvNode* audio = lilv_new_uri(world(), LV2_CORE__AudioPort);
    LilvNode* atom = lilv_new_uri(world(), LV2_ATOM__AtomPort);
    LilvNode* input = lilv_new_uri(world(), LV2_CORE__InputPort);
    int audioIns = 0, audioOuts = 0;
    for (uint32_t index = 0; index < controls.size(); ++index)
    {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, index);
        const bool isInput = lilv_port_is_a(plugin, port, input);
        void* data = &controls[index];
        if (lilv_port_is_a(plugin, port, audio))
            data = isInput ? (audioIns++ == 0 ? inLeft.data() : inRight.data())
                           : (audioOuts++ == 0 ? outLeft.data() : outRight.data());
        else if (lilv_port_is_a(plugin, port, atom))
            data = isInput ? eventsIn.data() : eventsOut.data();
        lilv_instance_connect_port(instance, index, data);
    }
    lilv_node_free(audio);
    lilv_node_free(atom);
    lilv_node_free(input);
}

uint32_t Lv2TestHost::indexOf(const std::string& symbol) const
{
    LilvNode* node = lilv_new_string(world(), symbol.c_str());
    const LilvPort* port = lilv_plugin_get_port_by_symbol(jittlePlugin(), node);
    lilv_node_free(node);
    // Returns UINT32_MAX for an unknown symbol. setPort and getPort then throw std::out_of_range
    // from at().
    return port == nullptr ? UINT32_MAX : lilv_port_get_index(jittlePlugin(), port);
}

void Lv2TestHost::setPort(const std::string& symbol, float value)
{
    controls.at(indexOf(symbol)) = value;
}

float Lv2TestHost::getPort(const std::string& symbol) const
{
    return controls.at(indexOf(symbol));
}

void Lv2TestHost::clearEvents()
{
    // Restarts the forge at the start of eventsIn and opens a sequence measured in frames.
    // sequenceFrame stays open, so each later event grows that sequence.
    lv2_atom_forge_set_buffer(&forge, reinterpret_cast<uint8_t*>(eventsIn.data()), eventsIn.size() * 8);
    lv2_atom_forge_sequence_head(&forge, &sequenceFrame, 0);
    auto* out = reinterpret_cast<LV2_Atom_Sequence*>(eventsOut.data());
    out->atom.type = 0;
    // Tells the plug-in how much room the output sequence has: 65536 − 8 = 65528 bytes.
    out->atom.size = static_cast<uint32_t>(eventsOut.size() * 8 - sizeof(LV2_Atom));
}

// Appends one time:Position event holding only the fields that are set. Events must be added in
// non-decreasing frame order within a run.
void Lv2TestHost::addPosition(int64_t frame, const Position& position)
{
    lv2_atom_forge_frame_time(&forge, frame);
    LV2_Atom_Forge_Frame object;
    lv2_atom_forge_object(&forge, &object, 0, id(LV2_TIME__Position));
    if (position.frame)
    {
        lv2_atom_forge_key(&forge, id(LV2_TIME__frame));
        lv2_atom_forge_long(&forge, *position.frame);
    }
    if (position.speed)
    {
        lv2_atom_forge_key(&forge, id(LV2_TIME__speed));
        lv2_atom_forge_float(&forge, *position.speed);
    }
    if (position.beatsPerMinute)
    {
        lv2_atom_forge_key(&forge, id(LV2_TIME__beatsPerMinute));
        lv2_atom_forge_float(&forge, *position.beatsPerMinute);
    }
    if (position.beat)
    {
        lv2_atom_forge_key(&forge, id(LV2_TIME__beat));
        lv2_atom_forge_double(&forge, *position.beat);
    }
    if (position.bar)
    {
        lv2_atom_forge_key(&forge, id(LV2_TIME__bar));
        lv2_atom_forge_long(&forge, *position.bar);
    }
    if (position.barBeat)
    {
        lv2_atom_forge_key(&forge, id(LV2_TIME__barBeat));
        lv2_atom_forge_float(&forge, *position.barBeat);
    }
    if (position.beatsPerBar)
    {
        lv2_atom_forge_key(&forge, id(LV2_TIME__beatsPerBar));
        lv2_atom_forge_float(&forge, *position.beatsPerBar);
    }
    if (position.beatUnit)
    {
        lv2_atom_forge_key(&forge, id(LV2_TIME__beatUnit));
        lv2_atom_forge_int(&forge, *position.beatUnit);
    }
    lv2_atom_forge_pop(&forge, &object);
}

void Lv2TestHost::addPatchSet(int64_t frame, const std::string& parameterId, float value)
{
    lv2_atom_forge_frame_time(&forge, frame);
    LV2_Atom_Forge_Frame object;
    lv2_atom_forge_object(&forge, &object, 0, id(LV2_PATCH__Set));
    lv2_atom_forge_key(&forge, id(LV2_PATCH__property));
    // The property URI is the plug-in URI, a colon and the id. For example, "jt_gate" becomes
    // "<plugin URI>:jt_gate".
    lv2_atom_forge_urid(&forge, id((std::string(JITTLE_LV2_URI) + ":" + parameterId).c_str()));
    lv2_atom_forge_key(&forge, id(LV2_PATCH__value));
    lv2_atom_forge_float(&forge, value);
    lv2_atom_forge_pop(&forge, &object);
}

// There is no bounds check here: from + frames must lie within input, and frames must not exceed
// capacity.
void Lv2TestHost::loadInput(const Stereo& input, std::size_t from, uint32_t frames)
{
    std::memcpy(inLeft.data(), input.left.data() + from, frames * sizeof(float));
    std::memcpy(inRight.data(), input.right.data() + from, frames * sizeof(float));
}

void Lv2TestHost::runOnly(uint32_t frames)
{
    // Neither activates nor clears the events, so queued events go with every run until
    // clearEvents.
    lilv_instance_run(instance, frames);
}

void Lv2TestHost::readOutput(Stereo& output, std::size_t from, uint32_t frames) const
{
    std::memcpy(output.left.data() + from, outLeft.data(), frames * sizeof(float));
    std::memcpy(output.right.data() + from, outRight.data(), frames * sizeof(float));
}

Stereo Lv2TestHost::process(const Stereo& input, const std::vector<uint32_t>& runs)
{
    activate();
    // The output starts zeroed and has the input's length.
    Stereo output{std::vector<float>(input.size()), std::vector<float>(input.size())};
    std::vector<uint32_t> lengths = runs;
    if (lengths.empty())
        lengths.push_back(static_cast<uint32_t>(input.size()));
    std::size_t from = 0;
    for (uint32_t length : lengths)
    {
        // Stops at the first run that passes the end of the input or the buffer size. For 1000
        // samples with runs {512, 512}, the second run stops the loop and samples 512–999 stay
        // zero.
        if (from + length > input.size() || length > capacity)
            break;
        loadInput(input, from, length);
        runOnly(length);
        readOutput(output, from, length);
        // Clears after every run, so events queued before process go only with the first run, and
        // the output room is reset.
        clearEvents();
        from += length;
    }
    return output;
}

namespace
{
const void* portValue(const char* symbol, void* host, uint32_t* size, uint32_t* type)
{
    auto* self = static_cast<Lv2TestHost*>(host);
    // The returned pointer must outlive the call. Each call overwrites this value.
    static thread_local float value;
    value = self->getPort(symbol);
    *size = sizeof(float);
    *type = id(LV2_ATOM__Float);
    return &value;
}

void setPortValue(const char* symbol, void* host, const void* value, uint32_t size, uint32_t type)
{
    // Only single Float values are applied. Anything else is ignored.
    if (size == sizeof(float) && type == id(LV2_ATOM__Float))
        static_cast<Lv2TestHost*>(host)->setPort(symbol, *static_cast<const float*>(value));
}
} // namespace

std::string Lv2TestHost::saveState()
{
    LilvNode* audio = lilv_new_uri(world(), LV2_CORE__AudioPort);
    LV2_Feature mapFeature{LV2_URID__map, uridMap()};
    const LV2_Feature* features[] = {&mapFeature, nullptr};
    LilvState* state = lilv_state_new_from_instance(jittlePlugin(), instance, uridMap(), nullptr, nullptr,
                                                    nullptr, nullptr, portValue, this, 0, features);
    lilv_node_free(audio);
    if (state == nullptr)
        return {};
    char* text =
        lilv_state_to_string(world(), uridMap(), uridUnmap(), state, "urn:jittle:test-state", nullptr);
    // Returns an empty string when there is no state or no text.
    std::string result = text != nullptr ? text : "";
    lilv_free(text);
    lilv_state_free(state);
    return result;
}

bool Lv2TestHost::restoreState(const std::string& text)
{
    LilvState* state = lilv_state_new_from_string(world(), uridMap(), text.c_str());
    if (state == nullptr)
        return false;
    LV2_Feature mapFeature{LV2_URID__map, uridMap()};
    const LV2_Feature* features[] = {&mapFeature, nullptr};
    lilv_state_restore(state, instance, setPortValue, this, 0, features);
    lilv_state_free(state);
    return true;
}

namespace
{
// One key with its value. The key and type are already mapped.
struct OneValue
{
    LV2_URID key, type;
    std::string value;
};

// Any other key reads as absent. The size counts the terminating null: "abc" gives 4.
const void* retrieveOne(LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type, uint32_t* flags)
{
    auto* one = static_cast<OneValue*>(handle);
    if (key != one->key)
        return nullptr;
    *size = one->value.size() + 1;
    *type = one->type;
    *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
    return one->value.c_str();
}
} // namespace

int Lv2TestHost::restoreStateValue(const std::string& key, const std::string& value, const std::string& type)
{
    const auto* interface = static_cast<const LV2_State_Interface*>(
        lilv_instance_get_extension_data(instance, LV2_STATE__interface));
    // Returns -1 when the plug-in has no state interface, and otherwise the status returned by its
    // restore.
    if (interface == nullptr)
        return -1;
    OneValue one{id(key.c_str()), id(type.c_str()), value};
    return interface->restore(lilv_instance_get_handle(instance), retrieveOne, &one, 0, nullptr);
}
} // namespace lv2_testing
