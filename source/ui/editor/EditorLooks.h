#pragma once

#include "ui/components/GremlinLookAndFeel.h"
#include "ui/components/UnderlineComboLnF.h"

// The window's looks: the editor's own and MODE's underlined box. Held first, so that they outlive
// every component drawn with them.
struct EditorLooks
{
    GremlinLookAndFeel gremlin;
    UnderlineComboLnF underline;
};
