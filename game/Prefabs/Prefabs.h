#pragma once
// The one registry of the game's templates and the builders of the shared screens. Each screen's
// tree lives in its own file in game/Prefabs (built with engine::UiNode and the looks of
// game/UI/UiTheme) with its own registration; RegisterAll calls them all (again: replaces them).
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class BreedingManager;
class FishInfoHandler;
class TankManager;
class ShopBehaviour;
class DecoratorModeManager;
class CatchResults;
class CollectionsBehaviour;
class CompletionWindowBehaviour;
class AchievementsBehaviour;
class LoginManager;
class SocialPanelBehaviour;
class RodCustomiser;
class CharacterCustomizer;
class FishGiftWindow;
namespace engine {
class Button;
}

namespace Prefabs {

void RegisterAll();

// One registration per screen file.
void RegisterMessageWindows();  // "Prefabs/MessageWindow", "Prefabs/BreedingBoostMsg", "Prefabs/BreedingBoostSentMsg"
void RegisterSavingIndicator();  // "Prefabs/SavingIndicator"
void RegisterBubbles();          // "Prefabs/BubbleTransition", "Prefabs/SmallBubble", "Prefabs/LargeBubble"
inline constexpr const char* kAchievementNotice = "Prefabs/AchievementNotice";
void RegisterAchievementNotice();  // kAchievementNotice
inline constexpr const char* kRankUpScreen = "Prefabs/RankUpScreen";
void RegisterRankUpScreen();  // kRankUpScreen
void RegisterBreedingWindow();     // "Prefabs/Offspring", "Prefabs/BreedingHeart"
void RegisterDecorationShop();     // "Prefabs/ShopItemPrefab"

// The coins and pearls bar with its `PlayerBar` under `parent` (top-left of the screen); returns
// the object carrying the component.
engine::GameObject* BuildPlayerBar(engine::GameObject* parent);
// The settings window (hidden) with its `SettingsManager` under `parent`.
engine::GameObject* BuildSettingsWindow(engine::GameObject* parent);
// The login window (hidden, over the whole screen) under `parent`, its parts bound into `manager`.
engine::GameObject* BuildLoginWindow(engine::GameObject* parent, LoginManager& manager);
// The fish panel (hidden) under the tank's `canvas`, its parts bound into `handler`.
engine::GameObject* BuildFishPanel(engine::GameObject* canvas, FishInfoHandler& handler);
// The fish detail windows (both hidden) with their `FishInfoWindowManager` under a scene's
// `canvas`; returns the object carrying the component. Built last, so they draw over the rest.
engine::GameObject* BuildFishDetailWindows(engine::GameObject* canvas);
// The breeding window (hidden) under the tank's `canvas`, and the breed button beside `navBar`
// (hidden until the tank breeds), their parts bound into `manager`.
engine::GameObject* BuildBreedingWindow(engine::GameObject* canvas, engine::GameObject* navBar, BreedingManager& manager);
// The tank switcher window (hidden) under the tank's `canvas`, its controls bound into `tm`; and
// its row template.
inline constexpr const char* kTankRow = "Prefabs/TankRow";
void RegisterTankSwitcher();  // kTankRow
engine::GameObject* BuildTankSwitcher(engine::GameObject* canvas, TankManager& tm);
// The message-in-a-bottle window (hidden) with its `BottleWindow` under `parent`.
engine::GameObject* BuildBottleWindow(engine::GameObject* parent);
// Decorator mode's screen (hidden): the mode's buttons, the background switcher, the decoration
// shop and the placement controls, under the tank's `canvas`, bound into `shop` and `mode`.
engine::GameObject* BuildDecorationShop(engine::GameObject* canvas, ShopBehaviour& shop, DecoratorModeManager& mode);
// What follows a reel-in round (pop-up, chest screen, caught-fish window) on `host`, or on a new
// object "CatchResults".
CatchResults* BuildCatchResults(engine::GameObject* host = nullptr);
// The collection book (hidden) with its `CollectionsBehaviour` under the tank's `canvas`, and its
// card template.
inline constexpr const char* kCollectionItem = "Prefabs/CollectionItem";
void RegisterCollectionBook();  // kCollectionItem
CollectionsBehaviour* BuildCollectionBook(engine::GameObject* canvas);
// The completion window (hidden) with its `CompletionWindowBehaviour` under the tank's `canvas`;
// `openButton` is the tank's button that shows the rank badge.
CompletionWindowBehaviour* BuildCompletionWindow(engine::GameObject* canvas, engine::Button* openButton);
// The achievements window (hidden) with its `AchievementsBehaviour` under the tank's `canvas`, and
// its trophy template.
inline constexpr const char* kAchievementTrophy = "Prefabs/AchievementTrophy";
void RegisterAchievementsWindow();  // kAchievementTrophy
AchievementsBehaviour* BuildAchievementsWindow(engine::GameObject* canvas);
// The friends panel (hidden) with its `SocialPanelBehaviour` under the tank's `canvas`; the
// navigation bar's friends button opens it. And the four list items' templates.
void RegisterFriendsPanel();
SocialPanelBehaviour* BuildFriendsPanel(engine::GameObject* canvas, engine::Button* navFriendsButton);
// The fishing scene's rod screen (hidden) with its `RodCustomiser` under the scene's `canvas`, its
// controls wired; the scene binds the character's rod and where the rod's values go.
RodCustomiser* BuildRodCustomiser(engine::GameObject* canvas);
// The fishing scene's character customiser panel (hidden) with its `CharacterCustomizer` under the
// scene's `canvas`, its controls wired; the scene binds the character, the camera and the flags.
CharacterCustomizer* BuildCharacterCustomizer(engine::GameObject* canvas);
// The gift window (hidden) with its `FishGiftWindow` on the tank's `canvas`.
FishGiftWindow* BuildFishGiftWindow(engine::GameObject* canvas);
// The `HintManager` with its dimmer and one hidden panel per hint.
struct HintText {
    std::string key;
    std::string title;
    std::string body;
};
engine::GameObject* BuildHints(engine::GameObject* parent, const std::vector<HintText>& hints);

}  // namespace Prefabs
