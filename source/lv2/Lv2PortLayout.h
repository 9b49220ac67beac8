#pragma once

#include "state/ParameterTable.h"

#include <cstdint>

// The plug-in's LV2 ports by index, shared by the binary and the description the build writes, so
// that the two cannot disagree. Hosts store port values by symbol in their sessions: the first nine
// are those of the bundles made before this one, and the parameters follow in host order, so a port
// is only ever added at the end.
namespace Lv2PortLayout
{
inline constexpr uint32_t audioInLeft = 0;
inline constexpr uint32_t audioInRight = 1;
inline constexpr uint32_t audioOutLeft = 2;
inline constexpr uint32_t audioOutRight = 3;
inline constexpr uint32_t eventsIn = 4;
inline constexpr uint32_t eventsOut = 5;
inline constexpr uint32_t latency = 6;
inline constexpr uint32_t freeWheeling = 7;
inline constexpr uint32_t enabled = 8;
inline constexpr uint32_t firstParameter = 9;
inline constexpr uint32_t numPorts = firstParameter + ParameterTable::numParameters;

inline constexpr uint32_t portOfParameter(int parameterIndex)
{
    return firstParameter + static_cast<uint32_t>(parameterIndex);
}

// The parameter a port controls; -1 for the other ports.
inline constexpr int parameterOfPort(uint32_t port)
{
    return port >= firstParameter && port < numPorts ? static_cast<int>(port - firstParameter) : -1;
}
} // namespace Lv2PortLayout
