/* A plug-in that only delays its stereo input by a whole number of samples and reports that delay as
 * its latency. Placed after Jittle on a track, it makes Ardour compensate the track's latency, so an
 * export rolls the transport in from before the song's start as it does in a session with latent
 * plug-ins; Ardour aligns the delayed output again, so what is exported is Jittle's output. */
#include <lv2/core/lv2.h>

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#define PROBE_URI "urn:jittle:test:latency"

enum
{
    inLeft,
    inRight,
    outLeft,
    outRight,
    delayPort,
    latencyPort
};

/* The longest delay, and the ring that holds it. */
#define MAX_DELAY 8192u
#define RING (MAX_DELAY + 1u)

typedef struct
{
    const float* in[2];
    float* out[2];
    const float* delay;
    float* latency;
    float ring[2][RING];
    uint32_t write;
} Probe;

static LV2_Handle instantiate(const LV2_Descriptor* descriptor, double rate, const char* path,
                              const LV2_Feature* const* features)
{
    (void)descriptor;
    (void)rate;
    (void)path;
    (void)features;
    return calloc(1, sizeof(Probe));
}

static void connect(LV2_Handle handle, uint32_t port, void* data)
{
    Probe* probe = (Probe*)handle;
    switch (port)
    {
    case inLeft:
    case inRight:
        probe->in[port - inLeft] = (const float*)data;
        break;
    case outLeft:
    case outRight:
        probe->out[port - outLeft] = (float*)data;
        break;
    case delayPort:
        probe->delay = (const float*)data;
        break;
    case latencyPort:
        probe->latency = (float*)data;
        break;
    default:
        break;
    }
}

static void activate(LV2_Handle handle)
{
    Probe* probe = (Probe*)handle;
    memset(probe->ring, 0, sizeof(probe->ring));
    probe->write = 0;
}

static uint32_t delayOf(const Probe* probe)
{
    const float d = probe->delay != NULL ? *probe->delay : 0.0f;
    return d > 0.0f ? (d < (float)MAX_DELAY ? (uint32_t)d : MAX_DELAY) : 0u;
}

static void run(LV2_Handle handle, uint32_t frames)
{
    Probe* probe = (Probe*)handle;
    const uint32_t delay = delayOf(probe);
    for (uint32_t i = 0; i < frames; ++i)
    {
        const uint32_t read = (probe->write + RING - delay) % RING;
        for (int c = 0; c < 2; ++c)
        {
            probe->ring[c][probe->write] = probe->in[c][i];
            probe->out[c][i] = probe->ring[c][read];
        }
        probe->write = (probe->write + 1u) % RING;
    }
    if (probe->latency != NULL)
        *probe->latency = (float)delay;
}

static void cleanup(LV2_Handle handle)
{
    free(handle);
}

static const LV2_Descriptor descriptor = {PROBE_URI, instantiate, connect, activate, run, NULL, cleanup, NULL};

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index)
{
    return index == 0 ? &descriptor : NULL;
}
