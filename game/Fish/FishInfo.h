#pragma once
// A fish's identity in the tank (unique id, type string, tank number, name) and its tap, which
// opens the fish panel.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

class FishInfo : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    // What the fish panel offers a tapped fish; the panel fills these in. Unset: no panel.
    struct PanelHooks {
        std::function<bool()> infoPaneOpen;
        std::function<float()> lastCloseTime;  // game clock when the panel last closed
        std::function<void(const std::string& uid)> openFishInfo;
    };
    static PanelHooks& panel();
    // Taps this soon after the panel closed (this long included) do not reopen it.
    static constexpr float CLOSE_COOLDOWN = 0.2f;

    void Initialize(const std::string& uid, const std::string& name, const std::string& type, int tank);

    const std::string& UID() const { return uid; }
    const std::string& Type() const { return fishType; }
    int TankNumber() const { return tankNumber; }
    const std::string& Name() const { return fishName; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    std::string uid;
    std::string fishType;
    int tankNumber = 0;
    std::string fishName;
};
