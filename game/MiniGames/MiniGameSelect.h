#pragma once
// The minigame chooser ("MiniGameSelect"): one of the three games at a time with its framed
// picture and its title, paged through in a ring, played (its scene, with a save), or left for
// the tank, where the fish that played pops in. Arriving with a fish that needed no play says so once.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class MiniGameSelect : public engine::Component {
public:
    static constexpr const char* kAlreadyPlayed =
        "Fish already has its play needs fulfilled\nfor today, but you can still play\nfor fun and leaderboard clout!";
    static constexpr const char* kFramesFolder = "Prefabs/Minigames/Frames/";

    // Each name is the game's scene and its frame template.
    std::array<std::string, 3> availableMinigames{"CavernDash", "TotalDoreruzo", "BubbleBust"};
    int currentGameIndex = 0;
    std::string minigameName;
    std::vector<engine::Ref<engine::GameObject>> instantiatedFrames;

    // Set by the scene's builder.
    engine::Ref<engine::Button> playBtn, nxtBtn, prevBtn, tankBtn;
    engine::Ref<engine::Text> minigameNameText;

    void Start() override;

    void NextGame();
    void PreviousGame();
    void LoadSelectedGame();
    void LoadTankScene();
    void UpdateMinigameDisplay();

    // "CavernDash" -> "Cavern Dash": a space between a lower-case letter and the capital after it.
    static std::string SpacedTitle(const std::string& name);
};
