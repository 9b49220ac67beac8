/*
 * Maps each URI the plug-in compares through the host's urid:map once, in the constructor, so that
 * later code compares plain integers. parameters follows ParameterTable's row order, and
 * parameterOf gives that index back for a patch:Set property. numberOf reads number atoms out of
 * host buffers, checking each body's size before copying it.
 */
#include "lv2/Lv2Urids.h"

#include "lv2/Lv2Uris.h"

#include <lv2/buf-size/buf-size.h>
#include <lv2/patch/patch.h>
#include <lv2/time/time.h>

#include <cstring>

Lv2Urids::Lv2Urids(const LV2_URID_Map& map)
{
    const auto m = [&map](const char* uri) { return map.map(map.handle, uri); };
    atomBlank = m(LV2_ATOM__Blank);
    atomBool = m(LV2_ATOM__Bool);
    atomDouble = m(LV2_ATOM__Double);
    atomFloat = m(LV2_ATOM__Float);
    atomInt = m(LV2_ATOM__Int);
    atomLong = m(LV2_ATOM__Long);
    atomObject = m(LV2_ATOM__Object);
    atomSequence = m(LV2_ATOM__Sequence);
    atomString = m(LV2_ATOM__String);
    atomUrid = m(LV2_ATOM__URID);
    timePosition = m(LV2_TIME__Position);
    timeFrame = m(LV2_TIME__frame);
    timeSpeed = m(LV2_TIME__speed);
    timeBar = m(LV2_TIME__bar);
    timeBarBeat = m(LV2_TIME__barBeat);
    timeBeat = m(LV2_TIME__beat);
    timeBeatUnit = m(LV2_TIME__beatUnit);
    timeBeatsPerBar = m(LV2_TIME__beatsPerBar);
    timeBeatsPerMinute = m(LV2_TIME__beatsPerMinute);
    patchSet = m(LV2_PATCH__Set);
    patchProperty = m(LV2_PATCH__property);
    patchValue = m(LV2_PATCH__value);
    bufMaxBlockLength = m(LV2_BUF_SIZE__maxBlockLength);
    // The strings are temporaries, but c_str stays valid until the map call returns.
    stateString = m(Lv2Uris::stateString().c_str());
    program = m(Lv2Uris::program().c_str());
    for (size_t index = 0; index < parameters.size(); ++index)
        parameters[index] = m(Lv2Uris::parameter(ParameterTable::rows[index].id).c_str());
}

int Lv2Urids::parameterOf(LV2_URID property) const noexcept
{
    for (size_t index = 0; index < parameters.size(); ++index)
        if (property != 0 && parameters[index] == property)
            return static_cast<int>(index);
    return -1;
}

std::optional<double> Lv2Urids::numberOf(const LV2_Atom* atom) const noexcept
{
    if (atom == nullptr)
        return std::nullopt;
    // The body may sit unaligned for its type inside a host's buffer, so it is copied out.
    const auto* body = reinterpret_cast<const char*>(atom + 1);
    const auto read = [&](auto value) -> std::optional<double>
    {
        // A body shorter than the type is refused, so a 4-byte body read as a Long never reads
        // past the atom.
        if (atom->size < sizeof(value))
            return std::nullopt;
        std::memcpy(&value, body, sizeof(value));
        return static_cast<double>(value);
    };
    if (atom->type == atomFloat)
        return read(float{});
    if (atom->type == atomDouble)
        return read(double{});
    // A Bool's body is a 32-bit int, so true reads as 1.0.
    if (atom->type == atomInt || atom->type == atomBool)
        return read(int32_t{});
    if (atom->type == atomLong)
        return read(int64_t{});
    return std::nullopt;
}
