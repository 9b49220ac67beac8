#include "lv2/Lv2ControlPorts.h"

#include "lv2/Lv2ParameterSink.h"

#include <cmath>

Lv2ControlPorts::Lv2ControlPorts() noexcept
{
    for (size_t index = 0; index < lastSeen.size(); ++index)
        lastSeen[index] = ParameterTable::rows[index].defaultValue;
}

void Lv2ControlPorts::connect(int parameterIndex, const float* port) noexcept
{
    if (parameterIndex >= 0 && parameterIndex < static_cast<int>(ports.size()))
        ports[static_cast<size_t>(parameterIndex)] = port;
}

void Lv2ControlPorts::applyChanges(Lv2ParameterSink& sink) noexcept
{
    for (size_t index = 0; index < ports.size(); ++index)
    {
        if (ports[index] == nullptr)
            continue;
        const float value = *ports[index];
        // A NaN or an infinity is no value: the one in force stays, and so does the last one seen.
        if (!std::isfinite(value) || value == lastSeen[index])
            continue;
        lastSeen[index] = value;
        sink.set(static_cast<int>(index), value);
    }
}
