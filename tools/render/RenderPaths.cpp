/*
 * Collects the files the render writes (the output always, the trace only when one was given) and
 * passes them with the input to refuseUnsafeFiles.
 */
#include "render/RenderPaths.h"

#include "common/FileArguments.h"

std::optional<CommandLineError> checkRenderPaths(const RenderOptions& options)
{
    std::vector<WrittenFile> written{{"output", options.output}};
    if (options.trace != juce::File())
        written.push_back({"trace", options.trace});
    return refuseUnsafeFiles(options.input, written);
}
