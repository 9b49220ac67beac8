#pragma once

#include "ui/components/ParameterControlAttachments.h"

#include <memory>
#include <vector>

// What ties the window's controls to their parameters. Held after the controls, so that it lets go
// of them before they go.
struct ParameterTies
{
    std::vector<std::unique_ptr<KnobAttachment>> knobs;
    std::unique_ptr<ChoiceBoxAttachment> rate;
    std::unique_ptr<ChoiceBoxAttachment> mode;
    std::unique_ptr<SwitchAttachment> bypass;
};
