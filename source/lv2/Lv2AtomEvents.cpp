/*
 * Reads the two kinds of control event the plug-in understands out of an LV2 atom: a time:Position
 * object, each of whose fields becomes an optional number, and a patch:Set whose property names a
 * parameter. Both first pass objectOfType, which accepts an object or blank atom big enough for an
 * object body and with the wanted otype. Then lv2_atom_object_query fills in the pointers of the
 * keys the object holds.
 */
#include "lv2/Lv2AtomEvents.h"

#include <lv2/atom/util.h>

namespace Lv2AtomEvents
{
namespace
{
const LV2_Atom_Object* objectOfType(const LV2_Atom& atom, LV2_URID type, const Lv2Urids& urids) noexcept
{
    // An atom too small for the object body's id and otype would be read past its end by the otype
    // check, so it is turned away first; a blank atom counts as an object.
    if ((atom.type != urids.atomObject && atom.type != urids.atomBlank) ||
        atom.size < sizeof(LV2_Atom_Object_Body))
        return nullptr;
    const auto* object = reinterpret_cast<const LV2_Atom_Object*>(&atom);
    return object->body.otype == type ? object : nullptr;
}
} // namespace

std::optional<Lv2Position> positionIn(const LV2_Atom& atom, const Lv2Urids& urids) noexcept
{
    const auto* object = objectOfType(atom, urids.timePosition, urids);
    if (object == nullptr)
        return std::nullopt;
    // The query sets only the pointers of keys the object holds; a key the host leaves out keeps
    // its null here.
    const LV2_Atom *frame = nullptr, *speed = nullptr, *bar = nullptr, *barBeat = nullptr, *beat = nullptr,
                   *beatUnit = nullptr, *beatsPerBar = nullptr, *beatsPerMinute = nullptr;
    LV2_Atom_Object_Query query[] = {{urids.timeFrame, &frame},
                                     {urids.timeSpeed, &speed},
                                     {urids.timeBar, &bar},
                                     {urids.timeBarBeat, &barBeat},
                                     {urids.timeBeat, &beat},
                                     {urids.timeBeatUnit, &beatUnit},
                                     {urids.timeBeatsPerBar, &beatsPerBar},
                                     {urids.timeBeatsPerMinute, &beatsPerMinute},
                                     LV2_ATOM_OBJECT_QUERY_END};
    lv2_atom_object_query(object, query);
    Lv2Position position;
    // Every field goes through numberOf, so a field the host left out reaches it as null.
    position.frame = urids.numberOf(frame);
    position.speed = urids.numberOf(speed);
    position.bar = urids.numberOf(bar);
    position.barBeat = urids.numberOf(barBeat);
    position.beat = urids.numberOf(beat);
    position.beatUnit = urids.numberOf(beatUnit);
    position.beatsPerBar = urids.numberOf(beatsPerBar);
    position.beatsPerMinute = urids.numberOf(beatsPerMinute);
    return position;
}

std::optional<ParameterChange> parameterChangeIn(const LV2_Atom& atom, const Lv2Urids& urids) noexcept
{
    const auto* object = objectOfType(atom, urids.patchSet, urids);
    if (object == nullptr)
        return std::nullopt;
    const LV2_Atom *property = nullptr, *value = nullptr;
    LV2_Atom_Object_Query query[] = {
        {urids.patchProperty, &property}, {urids.patchValue, &value}, LV2_ATOM_OBJECT_QUERY_END};
    lv2_atom_object_query(object, query);
    // The property must be a URID atom with room for its body before that body is read as a URID;
    // no property, or one of another type, is no parameter change.
    if (property == nullptr || property->type != urids.atomUrid || property->size < sizeof(LV2_URID))
        return std::nullopt;
    const int index = urids.parameterOf(reinterpret_cast<const LV2_Atom_URID*>(property)->body);
    const auto number = urids.numberOf(value);
    // A negative index or a value numberOf finds no number in gives nothing, so a patch:Set of
    // some other property changes no parameter.
    if (index < 0 || !number.has_value())
        return std::nullopt;
    // The number is narrowed to float, the type the sink takes.
    return ParameterChange{index, static_cast<float>(*number)};
}
} // namespace Lv2AtomEvents
