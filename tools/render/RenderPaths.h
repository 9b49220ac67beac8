#pragma once

#include "common/CommandLineError.h"
#include "render/RenderOptions.h"

#include <optional>

// Refuses the render's file arguments that it would destroy or hang on (see refuseUnsafeFiles): the
// input, the output and the trace.
std::optional<CommandLineError> checkRenderPaths(const RenderOptions& options);
