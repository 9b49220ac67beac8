/*
 * Turns command-line "ID=VALUE" texts into checked parameter assignments, applies them the way
 * host automation would, and lists a processor's ranged parameters. Every refusal fills error with
 * exit code 2; parseAssignments stops at the first one and discards what it had gathered.
 * applyAssignment looks the parameter up by ID again, and an ID the state does not know is skipped
 * without a word.
 */
#include "common/ParameterArgs.h"

#include "processor/FiniteValueParameter.h"

#include <cmath>
#include <cstdlib>

std::optional<ParameterAssignment>
parseAssignment(const juce::String& text, juce::AudioProcessorValueTreeState& apvts, CommandLineError& error)
{
    if (!text.containsChar('='))
    {
        error = {"expected ID=VALUE, got '" + text + "'", 2};
        return std::nullopt;
    }
    // Only the first '=' splits: "a=b=c" gives ID "a" and value text "b=c".
    const auto id = text.upToFirstOccurrenceOf("=", false, false).trim();
    const auto valueText = text.fromFirstOccurrenceOf("=", false, false);
    if (apvts.getParameter(id) == nullptr)
    {
        error = {"unknown parameter ID '" + id + "'", 2};
        return std::nullopt;
    }
    const auto value = NumberText::parseFinite(valueText);
    if (!value)
    {
        error = {"value for " + id + " is not a number: '" + valueText + "'", 2};
        return std::nullopt;
    }
    // The value narrows to float here, and nothing checks the range yet: an out-of-range number is
    // kept until applyAssignment clamps it.
    return ParameterAssignment{id, static_cast<float>(*value)};
}

std::optional<juce::Array<ParameterAssignment>> parseAssignments(const juce::StringArray& texts,
                                                                 juce::AudioProcessorValueTreeState& apvts,
                                                                 CommandLineError& error)
{
    juce::Array<ParameterAssignment> assignments;
    for (const auto& text : texts)
    {
        auto assignment = parseAssignment(text, apvts, error);
        if (!assignment)
            return std::nullopt;
        assignments.add(*assignment);
    }
    return assignments;
}

void applyAssignment(const ParameterAssignment& assignment, juce::AudioProcessorValueTreeState& apvts)
{
    if (auto* parameter = apvts.getParameter(assignment.id))
    {
        const auto& range = parameter->getNormalisableRange();
        // Clamping happens in real units before normalising: 150 on a 0..100 range becomes 100,
        // which normalises to 1.
        const float clamped = juce::jlimit(range.start, range.end, assignment.value);
        parameter->setValueNotifyingHost(parameter->convertTo0to1(clamped));
    }
}

juce::String describeParameters(juce::AudioProcessor& processor)
{
    juce::String text;
    const auto& parameters = processor.getParameters();
    for (int index = 0; index < parameters.size(); ++index)
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*>(parameters[index]);
        // A parameter that is not ranged has no range to print and is skipped, but the printed
        // index still counts it.
        if (parameter == nullptr)
            continue;
        const auto& range = parameter->getNormalisableRange();
        // getDefaultValue is normalised, so it is converted back to real units to sit beside the
        // printed range.
        const float defaultValue = parameter->convertFrom0to1(parameter->getDefaultValue());
        text << index << "\t" << parameter->getParameterID() << "\t" << parameter->getName(64) << "\t"
             << juce::String(range.start) << ".." << juce::String(range.end) << "\tdefault "
             << juce::String(defaultValue);
        if (auto* choice = parameterOfKind<juce::AudioParameterChoice>(parameter))
            text << " (" << choice->choices.joinIntoString(", ") << ")";
        text << "\n";
    }
    return text;
}
