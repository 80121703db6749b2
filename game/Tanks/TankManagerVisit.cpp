// TankManager's visit of a friend's tank: the friend's save (outside input, read by the bounded
// reader and put on show only through the checks of the tank's own building: known fish types,
// decorations and backgrounds, positions within the view, counts a tank could hold), the visit bar
// with the friend's name, the friend's tanks one by one, one breeding boost a visit, and home.
#include <algorithm>
#include <cmath>
#include <string>

#include "backend/client/Client.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Ui.h"
#include "game/Backend/GameBackend.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "game/Core/SceneTransitionManager.h"
#include "game/Scenes/GameScenes.h"
#include "game/Sound/UISoundManager.h"
#include "game/Tanks/TankManager.h"
#include "game/Tanks/TankView.h"
#include "game/UI/UIFunctions.h"

namespace Log = engine::Log;

namespace {

UIFunctions* Ui() { return UIFunctions::Instance(); }

// With no UIFunctions the message is dropped, which is why callers write to the log as well.
void Failure(const std::string& message) {
    if (UIFunctions* ui = Ui()) ui->ShowMessage(message, true, 5);
}

void HideLoading() {
    if (UIFunctions* ui = Ui()) ui->HideLoadingScreen();
}

// NaN would pass straight through std::clamp, since its comparisons are all false, so it is caught
// first. NaN and both infinities become lo: for 0 to 10, NaN gives 0 and 25 gives 10.
float Finite(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : lo; }

// Draws a button as up or pressed: the label's height and alpha change along with the sprite.
// Without a sprite the old picture stays, but the button is still switched on or off.
void ButtonLook(engine::Button* button, const std::shared_ptr<engine::Sprite>& sprite, bool pressable, float textY,
                float textAlpha) {
    if (!button) return;
    button->SetInteractable(pressable);
    if (auto* image = button->gameObject()->GetComponent<engine::Image>(); image && sprite) image->SetSprite(sprite);
    if (auto* text = button->gameObject()->GetComponentInChildren<engine::Text>(true)) {
        if (auto* rect = text->gameObject()->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0, textY});
        engine::Color c = text->color();
        c.a = textAlpha;
        text->SetColor(c);
    }
}

// Replaces the listeners rather than adding one. UpdateFriendTankUI runs again for each tank
// shown, and handlers that piled up would make one press act several times.
void Rewire(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
}

}  // namespace

// The save is JSON within JSON: SaveData is a string that PlayerData::FromJson parses in turn. No
// visit state changes until that has worked, so a bad save leaves the player where they were.
void TankManager::LoadFriendTank(const nlohmann::json& wrapper, const std::string& friendId) {
    try {
        // A wrapper that isn't an object gives end() here. The tests below run in order, so save
        // is only read once it is known to point at a string.
        const auto save = wrapper.is_object() ? wrapper.find("SaveData") : wrapper.end();
        if (!wrapper.is_object() || save == wrapper.end() || !save->is_string() ||
            save->get_ref<const std::string&>().empty()) {
            Log::Error("Failed to parse friend's save data wrapper");
            Failure("Failed to load friend's tank data");
            HideLoading();
            return;
        }
        std::string error;
        std::shared_ptr<PlayerData> record = PlayerData::FromJson(save->get_ref<const std::string&>(), &error);
        if (!record) {
            Log::Error("Failed to parse friend's tank data: " + error);
            Failure("Failed to load friend's tank data");
            HideLoading();
            return;
        }
        friendTankData = std::move(record);
        visitingFriendId = friendId;
        isVisitingFriend = true;
        currentFriendTankNumber = 0;
        // A new visit brings the boost button back up, after SendBreedingBoost pressed it down in
        // an earlier one.
        ButtonLook(breedingBoostButton.Get(), boostBtnUpstateSprite, true, 0.5f, 1);
        // The way home is up before anything of the friend's is built, so no failure strands the player.
        UpdateFriendTankUI();
        // Handles its own exceptions, so a tank that can't be built leaves the visit open with its
        // buttons working.
        LoadCurrentFriendTank();
    } catch (const std::exception& e) {
        Log::Error(std::string("Error loading friend's tank: ") + e.what());
        Failure("Error loading friend's tank");
        HideLoading();
        // Does nothing unless isVisitingFriend was already set, so an exception during parsing
        // doesn't reload the player's own tank scene.
        ReturnToMyTank();
    }
}

// Clears the scene, copies what belongs to the shown tank out of the friend's save into local
// maps, and builds from those. friendTankData isn't changed, so a tank can be left and come back
// to.
void TankManager::LoadCurrentFriendTank() {
    try {
        DestroyGroup("Fish");
        DestroyGroup("Decorations");
        DestroyGroup("Food");
        if (UIFunctions* ui = Ui()) ui->HideFriendUIElements();
        FishMap fish;
        DecMap decs;
        TankMap tanks;
        const int shown = currentFriendTankNumber;
        if (friendTankData) {
            if (const auto& list = friendTankData->fishDataList)
                for (const auto& pair : *list) {
                    // Counts only fish already accepted, so fish in the friend's other tanks don't
                    // use up the limit.
                    if (fish.size() >= kMaxFriendFishShown) break;
                    // When a key appears twice the first entry is kept. For tanks, further down,
                    // the last one wins.
                    if (pair.Value.TankNumber != shown || fish.contains(pair.Key)) continue;
                    Config::OwnedFishData f = pair.Value;
                    f.IsNew = false;  // a friend's fish never pops in, and nothing of theirs is written
                    fish.insert_or_assign(pair.Key, f);
                }
            // Within the view whatever the save says: a decoration can neither vanish nor cover the screen.
            const float hw = TankView::HalfWidth(), h = 2 * TankView::HalfHeight();
            if (const auto& list = friendTankData->decDataList)
                for (const auto& pair : *list) {
                    if (decs.size() >= kMaxFriendDecsShown) break;
                    if (pair.Value.TankNumber != shown || decs.contains(pair.Key)) continue;
                    Config::PlacedDecData d = pair.Value;
                    // x runs to either side of the middle, but y is measured up from 0, which is
                    // why its upper limit is twice the half height. With a half width of 9, an x
                    // of 50 becomes 9 and a NaN becomes -9.
                    d.Pos.x = Finite(d.Pos.x, -hw, hw);
                    d.Pos.y = Finite(d.Pos.y, 0, h);
                    d.Pos.z = Finite(d.Pos.z, 0, 10);
                    d.SortingOrder = std::clamp(d.SortingOrder, -2, 2);
                    d.Opacity = Finite(d.Opacity, 0, 1);
                    decs.insert_or_assign(pair.Key, d);
                }
            // Tanks of every number within the limit are passed on, not just the one shown.
            // HasNextFriendTank uses the same upper limit, so the two must agree.
            if (const auto& list = friendTankData->tankDataList)
                for (const auto& pair : *list)
                    if (pair.Key >= 0 && pair.Key <= kMaxFriendTankNumber) tanks.insert_or_assign(pair.Key, pair.Value);
        }
        PlaceFish(fish);
        PlaceDecorations(decs);
        ChangeBackground(tanks);
        UpdateFriendTankUI();
    } catch (const std::exception& e) {
        Log::Error(std::string("Error loading friend's tank: ") + e.what());
        Failure("Error loading friend's tank");
    }
    // Stands after the catch so that the loading screen comes down whether or not the tank could
    // be built.
    HideLoading();
}

// Runs at the start of a visit and again after each tank is built, since the number on show
// decides which of the two arrows can be pressed.
void TankManager::UpdateFriendTankUI() {
    if (engine::GameObject* ui = visitingUI.Get()) ui->SetActive(true);
    engine::Ref<TankManager> self(this);
    Rewire(breedingBoostButton.Get(), [self] {
        if (self) self->SendBreedingBoost();
    });
    if (engine::Text* name = friendNameText.Get()) {
        if (backend::Client* client = GameBackend::Client()) {
            backend::GetAccountInfoRequest request;
            request.PlayFabId = visitingFriendId;
            // The answer comes later, when the player may be at another tank or back home. The
            // number is therefore copied, and the text is held by a Ref that is tested before use.
            const int tank = currentFriendTankNumber;
            engine::Ref<engine::Text> target(name);
            client->GetAccountInfo(
                request,
                [target](const backend::GetAccountInfoResult& r) {
                    const std::string& shown = r.AccountInfo.TitleInfo.DisplayName;
                    if (target) target->SetText("Visiting " + (shown.empty() ? std::string("Friend") : shown));
                },
                [target, tank](const backend::PlayFabError&) {
                    // Without a name the heading falls back on the tank, counted from 1 for the
                    // reader: number 0 shows as Tank 1.
                    if (target) target->SetText("Visiting Friend's Tank " + std::to_string(tank + 1));
                });
        }
    }
    Rewire(returnToMyTankBtn.Get(), [self] {
        if (self) self->ReturnToMyTank();
    });
    Rewire(nextTankBtn.Get(), [self] {
        if (self) self->NextFriendTank();
    });
    Rewire(prevTankBtn.Get(), [self] {
        if (self) self->PrevFriendTank();
    });
    if (nextTankBtn) nextTankBtn->SetInteractable(HasNextFriendTank());
    if (prevTankBtn) prevTankBtn->SetInteractable(currentFriendTankNumber > 0);
}

// Looks for any higher number, not just the next, so a gap doesn't end the tour. With tanks 0, 1
// and 4 it is still true at 1; NextFriendTank then goes up one number at a time, through 2 and 3.
bool TankManager::HasNextFriendTank() const {
    if (!friendTankData || !friendTankData->tankDataList) return false;
    const auto& list = *friendTankData->tankDataList;
    return std::any_of(list.begin(), list.end(), [&](const auto& pair) {
        return pair.Key > currentFriendTankNumber && pair.Key <= kMaxFriendTankNumber;
    });
}

void TankManager::NextFriendTank() {
    if (!isVisitingFriend || !HasNextFriendTank()) return;
    // Shown before the number changes and the tank is built; LoadCurrentFriendTank takes it down
    // again at its end.
    if (UIFunctions* ui = Ui()) ui->ShowLoadingScreen();
    ++currentFriendTankNumber;
    LoadCurrentFriendTank();
}

void TankManager::PrevFriendTank() {
    if (!isVisitingFriend || currentFriendTankNumber <= 0) return;
    if (UIFunctions* ui = Ui()) ui->ShowLoadingScreen();
    --currentFriendTankNumber;
    LoadCurrentFriendTank();
}

// The player's own tank isn't rebuilt here: the whole tank scene is loaded afresh. The flag is
// cleared first, so a second press or call does nothing.
void TankManager::ReturnToMyTank() {
    if (!isVisitingFriend) return;
    isVisitingFriend = false;
    visitingFriendId.clear();
    friendTankData.reset();
    UISoundManager::Play("close");
    if (SceneTransitionManager* switcher = SceneTransitionManager::Instance())
        switcher->SwitchScene(GameScenes::kTankScene, false);
    else
        engine::SceneManager::LoadScene(GameScenes::kTankScene);
}

// The button is pressed down before the request goes out, so a second press can't send another
// while the answer is on its way. LoadFriendTank brings it up again.
void TankManager::SendBreedingBoost() {
    backend::Client* client = GameBackend::Client();
    if (!client || !isVisitingFriend) return;
    // The server names the sender itself (its display name); this is only what the call carries.
    std::string sender = engine::PlayerPrefs::GetString(PlayFabAuthManager::kUsernameKey, "");
    if (sender.empty()) sender = "A friend ";
    backend::ExecuteCloudScriptRequest request;
    request.FunctionName = "RecordSendBreedBoost";
    request.FunctionParameter = {{"friendPlayFabId", visitingFriendId}, {"senderName", sender}};
    // Once a visit, whatever the answer.
    ButtonLook(breedingBoostButton.Get(), boostBtnDownstateSprite, false, -0.5f, 0.5f);
    // Neither callback captures the manager, so an answer that arrives after the player has gone
    // home doesn't reach into a destroyed object. The UI is looked up at that moment.
    client->ExecuteCloudScript(
        request,
        [](const backend::ExecuteCloudScriptResult& r) {
            std::string logs;
            for (const auto& l : r.Logs) logs += (logs.empty() ? "" : "\n") + l.Message;
            Log::Info("CloudScript logs:\n" + (logs.empty() ? std::string("No logs") : logs));
            const auto& result = r.FunctionResult;
            // value() throws on anything but an object, so the kind is checked first. A missing
            // Status reads as empty, and then no success message is shown.
            if (result.is_object() && result.value("Status", std::string()) == "Success") {
                Log::Info("Breed boost recorded at: " + result.value("TimeUpdated", std::string()));
                if (UIFunctions* ui = Ui()) ui->ShowBreedingBoostSentMessage();
            }
        },
        [](const backend::PlayFabError& f) {
            Log::Error("Failed to send breed boost: " + f.ErrorMessage);
            Failure("Failed to send breed boost");
        });
}
