/*
 * Gives a row's choice names in stored order, taken from the engine's rate list or sketch-mode
 * list. A row without choices gets an empty list.
 */
#include "state/ParameterTable.h"

namespace ParameterTable
{
juce::StringArray choiceNames(const Row& row)
{
    juce::StringArray names;
    switch (row.choices)
    {
    case Choices::rate:
        for (const auto& choice : jittle::rateChoices)
            names.add(choice.name);
        break;
    case Choices::sketchMode:
        for (const auto* name : jittle::sketchModeNames)
            names.add(name);
        break;
    case Choices::none:
        break;
    }
    return names;
}
} // namespace ParameterTable
