#pragma once
// The key of a placed decoration's record in the player's placed decorations.

#include <string>

#include "engine/core/Component.h"

class DecInfo : public engine::Component {
public:
    const std::string& GetUID() const { return UID; }
    void SetUID(const std::string& uid) { UID = uid; }
    std::string UID;
};
