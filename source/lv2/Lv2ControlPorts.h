#pragma once

#include "state/ParameterTable.h"

#include <array>

class Lv2ParameterSink;

// The parameters' control ports. A port applies its value only when it differs from the last value
// seen there, which starts as the port's lv2:default: a host restoring a session saved before these
// ports existed leaves them at their defaults, and the parameters restored from the plug-in's state
// stand; a session saved with them gives the ports the values the state holds too.
class Lv2ControlPorts
{
public:
    Lv2ControlPorts() noexcept;

    void connect(int parameterIndex, const float* port) noexcept;

    // Audio thread: every port whose value changed since the last call sets its parameter.
    void applyChanges(Lv2ParameterSink& sink) noexcept;

private:
    std::array<const float*, ParameterTable::numParameters> ports{};
    std::array<float, ParameterTable::numParameters> lastSeen{};
};
