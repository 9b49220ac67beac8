#include "ui/editor/JittleAudioProcessorEditor.h"

namespace
{
constexpr int informationTicks = 90;
constexpr int warningTicks = 75;
constexpr float fadeInStep = 0.25f;
constexpr float fadeOutStep = 0.12f;
constexpr float smallestAlphaChange = 0.004f;

const char* const padHintId = "st_skpad";
const char* const rateText = "RATE is the step size for every JITTLE knob";
const char* const seedText = "SEED picks the pattern for REPEAT, REVERSE, STOP, SCRATCH and GATE";
const char* const freeWarning = "Set RATE to FREE for this knob to work";
const char* const sketchWarning = "SKETCH needs to be above 0 for ";

// Wraps a no-argument callback: the hint first, then whatever the control did before.
std::function<void()> showingHintFirst(JittleAudioProcessorEditor& editor, const char* hintId,
                                       std::function<void()> previous)
{
    return [&editor, hintId, previous = std::move(previous)]
    {
        editor.showHint(hintId);
        if (previous)
            previous();
    };
}
} // namespace

bool JittleAudioProcessorEditor::checkHintCondition(const juce::String& id, juce::String& text) const
{
    if (id == ParameterIds::freeMs && !rateIsFree())
    {
        text = freeWarning;
        return false;
    }
    const bool isPad = id == padHintId;
    if ((isPad || id == ParameterIds::sketchMode) && rawValue(ParameterIds::sketch) <= 0.001f)
    {
        text = juce::String(sketchWarning) + (isPad ? "the pad" : "MODE");
        return false;
    }
    return true;
}

void JittleAudioProcessorEditor::showHint(const juce::String& id)
{
    juce::String text;
    if (checkHintCondition(id, text))
    {
        if (id == ParameterIds::rate)
            text = rateText;
        else if (id == ParameterIds::seed)
            text = seedText;
        else
            return; // nothing to explain, and the hint showing now stays
        hintParamId.clear();
        hintTicks = informationTicks;
    }
    else
    {
        hintParamId = id;
        hintTicks = warningTicks;
    }

    // Repeated touches only restart the count; the pill repaints when its text changes.
    if (text != hintPill.text)
    {
        hintPill.text = text;
        hintPill.repaint();
    }
}

void JittleAudioProcessorEditor::fadeHint()
{
    bool showing = hintTicks > 0;
    if (hintTicks > 0 && hintParamId.isNotEmpty())
    {
        // A warning goes as soon as the control it is about works again.
        juce::String ignored;
        if (checkHintCondition(hintParamId, ignored))
        {
            hintTicks = 0;
            showing = false;
        }
    }
    if (hintTicks > 0)
        --hintTicks;

    const float next = juce::jlimit(0.0f, 1.0f, hintAlpha + (showing ? fadeInStep : -fadeOutStep));
    if (std::abs(next - hintAlpha) > smallestAlphaChange)
    {
        hintAlpha = next;
        hintPill.setAlpha(next);
    }
}

void JittleAudioProcessorEditor::installHintTriggers()
{
    rateBox.onPress = [this] { showHint(ParameterIds::rate); };
    modeBox.onPress = [this] { showHint(ParameterIds::sketchMode); };
    auto& freeKnob = knobFor(ParameterIds::freeMs);
    freeKnob.onDragStart = showingHintFirst(*this, ParameterIds::freeMs, std::move(freeKnob.onDragStart));
    auto& seedKnob = knobFor(ParameterIds::seed);
    seedKnob.onDragStart = showingHintFirst(*this, ParameterIds::seed, std::move(seedKnob.onDragStart));
    sketchPad.onDraw = showingHintFirst(*this, padHintId, std::move(sketchPad.onDraw));
}
