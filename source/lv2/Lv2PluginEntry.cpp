#include "lv2/Lv2Instance.h"
#include "lv2/Lv2Uris.h"

#include <lv2/core/lv2.h>
#include <lv2/state/state.h>

#include <cstring>

// The plug-in's LV2 entry. Nothing thrown inside the plug-in may reach the host, whose stack it would
// unwind through C code: every call catches everything, and fails the way LV2 lets it.
namespace
{
Lv2Instance& instanceOf(LV2_Handle handle)
{
    return *static_cast<Lv2Instance*>(handle);
}

LV2_Handle instantiate(const LV2_Descriptor*, double sampleRate, const char*,
                       const LV2_Feature* const* features)
{
    try
    {
        return Lv2Instance::create(sampleRate, features).release();
    }
    catch (...)
    {
        return nullptr;
    }
}

void connectPort(LV2_Handle handle, uint32_t port, void* data)
{
    instanceOf(handle).connect(port, data);
}

void activate(LV2_Handle handle)
{
    try
    {
        instanceOf(handle).activate();
    }
    catch (...)
    {
    }
}

// Nothing in a run throws; the catch costs nothing until something does.
void run(LV2_Handle handle, uint32_t frames)
{
    try
    {
        instanceOf(handle).run(frames);
    }
    catch (...)
    {
    }
}

void deactivate(LV2_Handle) {}

void cleanup(LV2_Handle handle)
{
    try
    {
        delete static_cast<Lv2Instance*>(handle);
    }
    catch (...)
    {
    }
}

LV2_State_Status saveState(LV2_Handle handle, LV2_State_Store_Function store, LV2_State_Handle state,
                           uint32_t, const LV2_Feature* const*)
{
    try
    {
        return instanceOf(handle).save(store, state);
    }
    catch (...)
    {
        return LV2_STATE_ERR_UNKNOWN;
    }
}

LV2_State_Status restoreState(LV2_Handle handle, LV2_State_Retrieve_Function retrieve, LV2_State_Handle state,
                              uint32_t, const LV2_Feature* const*)
{
    try
    {
        return instanceOf(handle).restore(retrieve, state);
    }
    catch (...)
    {
        return LV2_STATE_ERR_UNKNOWN;
    }
}

const void* extensionData(const char* uri)
{
    static const LV2_State_Interface state{saveState, restoreState};
    return uri != nullptr && std::strcmp(uri, LV2_STATE__interface) == 0 ? &state : nullptr;
}
} // namespace

extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index)
{
    static const LV2_Descriptor descriptor{Lv2Uris::plugin(), instantiate, connectPort,  activate, run,
                                           deactivate,        cleanup,     extensionData};
    return index == 0 ? &descriptor : nullptr;
}
