#include "lv2/Lv2ParameterSink.h"

#include "processor/JittleAudioProcessor.h"
#include "state/QueuedCallLock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// The sinks alive, so that a timer callback already on its way when its sink is destroyed on another
// thread finds out under the lock and touches nothing. Guarded by queuedCallLock().
std::vector<const Lv2ParameterSink*>& liveSinks()
{
    static std::vector<const Lv2ParameterSink*> sinks;
    return sinks;
}
} // namespace

Lv2ParameterSink::Lv2ParameterSink(JittleAudioProcessor& processor)
{
    for (size_t index = 0; index < slots.size(); ++index)
    {
        const char* id = ParameterTable::rows[index].id;
        slots[index].parameter = processor.apvts.getParameter(id);
        slots[index].raw = processor.apvts.getRawParameterValue(id);
        jassert(slots[index].parameter != nullptr && slots[index].raw != nullptr);
    }
    {
        const std::lock_guard<std::mutex> hold(queuedCallLock());
        liveSinks().push_back(this);
    }
    startTimerHz(30);
}

Lv2ParameterSink::~Lv2ParameterSink()
{
    const std::lock_guard<std::mutex> hold(queuedCallLock());
    stopTimer();
    auto& sinks = liveSinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), this), sinks.end());
}

void Lv2ParameterSink::set(int parameterIndex, float value) noexcept
{
    if (parameterIndex < 0 || parameterIndex >= static_cast<int>(slots.size()) || !std::isfinite(value))
        return;
    auto& slot = slots[static_cast<size_t>(parameterIndex)];
    auto& parameter = *slot.parameter;
    const auto& range = parameter.getNormalisableRange();
    // The same steps as a host's normalised value: the parameter keeps the snapped value and the
    // raw value is what the tree's adapter makes of the parameter's value.
    parameter.setValue(parameter.convertTo0to1(juce::jlimit(range.start, range.end, value)));
    slot.raw->store(parameter.convertFrom0to1(parameter.getValue()), std::memory_order_relaxed);
    slot.changed.store(true, std::memory_order_release);
}

void Lv2ParameterSink::notifyListeners()
{
    for (auto& slot : slots)
    {
        if (!slot.changed.exchange(false, std::memory_order_acquire))
            continue;
        // The tree's adapter passes a value on only when it differs from the raw value, which already
        // holds it: the raw value is made NaN first, which the audio callback reads as no value and so
        // keeps the one it has (this one) until the adapter stores it again.
        slot.raw->store(std::numeric_limits<float>::quiet_NaN(), std::memory_order_relaxed);
        slot.parameter->sendValueChangedMessageToListeners(slot.parameter->getValue());
    }
}

void Lv2ParameterSink::timerCallback()
{
    // An exception escaping here would end the plug-in's message thread.
    try
    {
        const std::lock_guard<std::mutex> hold(queuedCallLock());
        const auto& sinks = liveSinks();
        if (std::find(sinks.begin(), sinks.end(), this) != sinks.end())
            notifyListeners();
    }
    catch (...)
    {
    }
}
