#pragma once
// TabManager: shows which tab of a bar is selected by swapping panel sprites.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class TabManager : public engine::Component {
public:
    engine::Ref<engine::Image> defaultTab;
    void SetDefaultTab();
    // Every image named with "Tab" here or below gets the unselected look; `tab` the selected one
    // (gold for a "unique" tab).
    void SetActiveTab(engine::Image* tab);
};
