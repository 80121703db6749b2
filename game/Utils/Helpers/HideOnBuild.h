#pragma once
// HideOnBuild: switches off, when created, an object that serves only while scenes are authored.
#include "engine/core/Component.h"

class HideOnBuild : public engine::Component {
public:
    bool hideOnBuild = true;

    void Awake() override;
};
