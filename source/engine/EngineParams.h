#pragma once

#include <cstdint>

namespace jittle
{

// The per-block parameter snapshot the processor hands to the engine, in real parameter units.
struct EngineParams
{
    int32_t rateIndex = 1;        // st_rate choice index 0..6 (6 = FREE)
    float freeStepMs = 125.0f;    // st_free_ms
    int32_t seed = 42;            // st_seed
    float half = 0.0f;            // jt_half
    float repeat = 0.0f;          // jt_repeat
    float reverse = 0.0f;         // jt_reverse
    float stop = 0.0f;            // jt_stop
    float scratch = 0.0f;         // jt_scratch
    float gate = 0.0f;            // jt_gate
    float pump = 0.0f;            // jt_pump
    float filter = 0.0f;          // jt_filter
    float drive = 0.0f;           // jt_drive
    float liquid = 0.0f;          // jt_liquid
    float pan = 0.0f;             // jt_pan
    float sketchAmount = 0.0f;    // st_sketch
    int32_t sketchMode = 0;       // st_sketch_mode: 0 TIME, 1 VOL, 2 FILTER
    float sketchHeights[16] = {}; // st_sk0 .. st_sk15
};

} // namespace jittle
