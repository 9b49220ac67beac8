#pragma once

#include "common/CommandLineError.h"
#include "render/RenderOptions.h"

#include <optional>

// Refuses file arguments a render would destroy or hang on: an input that is not a regular file
// (a FIFO, a device, a folder), an output or trace that exists and is not a regular file, and an
// output or trace that is the input or each other, through symbolic links, relative paths and hard
// links alike.
std::optional<CommandLineError> checkRenderPaths(const RenderOptions& options);
