// The tank manager's switcher: the window listing the player's tanks three to a page, from which
// the player switches to a tank, renames one, buys the next one, or moves a fish into another.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAssets.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "game/Core/GameManager.h"
#include "game/Core/ProgressionServices.h"
#include "game/Core/Save/Player.h"
#include "game/Prefabs/Prefabs.h"
#include "game/Sound/UISoundManager.h"
#include "game/Tanks/TankManager.h"
#include "game/UI/HintManager.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/UIFunctions.h"
#include "game/Utils/Helpers/Utility.h"

namespace Log = engine::Log;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Sets both the page size and the number of entries in kRowY, so the two must change together. A
// tank's number is page * 3 + row: tank 7 is on page 2, in row 1, at height 0.
constexpr int kRowsPerPage = 3;
constexpr float kRowY[kRowsPerPage] = {18, 0, -18};
constexpr const char* kRedSprite = "Art/UI/BtnsArrows/BtnRed";

// Finds a part by the name bound to it in the row's TankRowParts, not by walking the transform
// tree, so "PopTextBg/PopText" is compared as one whole name. Gives null when the row has no bound
// parts or none of that name.
GameObject* Child(GameObject& row, const char* part) {
    if (const auto* bound = row.GetComponent<TankRowParts>())
        for (const auto& [name, object] : bound->parts)
            if (name == part) return object.Get();
    return nullptr;
}
// One null covers both a missing part and a part without a T, so callers need a single test.
template <class T>
T* ChildComponent(GameObject& row, const char* path) {
    GameObject* go = Child(row, path);
    return go ? go->GetComponent<T>() : nullptr;
}
void SetActive(GameObject& row, const char* path, bool on) {
    if (GameObject* go = Child(row, path)) go->SetActive(on);
}

int OwnedTankCount() {
    Player* player = Player::Instance();
    return player ? static_cast<int>(player->OwnedTanks.size()) : 0;
}

// Counts by going through all the owned fish on each call. Nothing is cached, so a move that has
// just changed a TankNumber is seen at once.
int FishInTank(int tank) {
    Player* player = Player::Instance();
    if (!player) return 0;
    return static_cast<int>(std::count_if(player->OwnedFish.begin(), player->OwnedFish.end(),
                                          [tank](const auto& entry) { return entry.second.TankNumber == tank; }));
}

// For p from 0 to 1 the margin is 0.000001: 0.9999995 passes and 0.9999 does not. It takes up
// float rounding in a progress value that should have reached 1.
bool NearlyOne(float p) {
    return std::fabs(1.0f - p) < std::max(0.000001f * std::max(p, 1.0f), 8 * FLT_MIN);
}

void Click() { UISoundManager::Play("click1"); }

// Text of nothing but blanks gives an empty string, because b runs up to e before the second loop
// starts. The rename listener relies on that to turn down blank names.
std::string Trimmed(const std::string& s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    size_t b = 0, e = s.size();
    while (b < e && space(s[b])) ++b;
    while (e > b && space(s[e - 1])) --e;
    return s.substr(b, e - b);
}

}  // namespace

// The power of 1.35 is cut to a whole number before the factor of 100, so prices are whole
// hundreds and the first ones repeat: tanks 1, 2 and 3 cost 100 (1, 1.35, 1.82), tank 4 costs 200
// (2.46) and tank 5 costs 300 (3.32). Tank 0 and negative numbers cost nothing.
int TankManager::CalculateTankCost(int tankNumber) {
    if (tankNumber <= 0) return 0;
    const float power = std::pow(1.35f, static_cast<float>(tankNumber - 1));
    const double price = std::trunc(static_cast<double>(power)) * 100.0;
    // Casting a double that doesn't fit an int is undefined, so large prices stop at the int
    // maximum. The test is negated so that NaN and infinity, which a big enough power becomes, end
    // up here too.
    if (!(price < static_cast<double>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
    return static_cast<int>(price);
}

// Switching tanks and moving a fish each remember their own page, which CloseTankSwitcher stores.
// The page has to be chosen before PopulateTankList, which works out the tank numbers from it.
void TankManager::OpenTankSwitcher(bool moving) {
    UISoundManager::Play("open");
    currentPageNumber = moving ? lastMovePageNumber : lastSwitchPageNumber;
    if (UIFunctions* ui = UIFunctions::Instance()) {
        ui->ToggleBlueScreen(true);
        ui->ToggleUI(false);
    }
    if (GameObject* window = tankSwitcher.Get()) window->SetActive(true);
    tankSwitcherOpen = true;
    PopulateTankList(moving);
    if (PlayerBar* bar = PlayerBar::Instance()) bar->ShowCoinsOnly();
    Player* player = Player::Instance();
    HintManager* hints = HintManager::Instance();
    // IsFirstTime is asked last, so it isn't called at all when there is no HintManager to show
    // the hint. The second hint is opened from the first one's callback, which keeps the two in
    // order.
    if (player && hints && player->IsFirstTime("FirstTimeTankSwitcher"))
        hints->ShowHint("FirstTimeTankSwitcher", [] {
            Click();
            if (HintManager* h = HintManager::Instance()) h->ShowHint("FirstTimeTankSwitcher2", Click);
        });
}

// The uid is only read once a row is clicked, in OnTankRowClicked, so it can be stored after the
// list is built.
void TankManager::MoveFishToTank(const std::string& uid) {
    OpenTankSwitcher(true);
    currentFishToMove = uid;
}

// Builds the current page from nothing. A number below the owned count n gets a tank row, n itself
// gets the row that sells the next tank, and higher numbers get a dimmed, locked row. With 4
// tanks, page 1 holds 3 (owned), 4 (for sale) and 5 (locked).
void TankManager::PopulateTankList(bool moving) {
    if (engine::Text* page = tankNumberText.Get()) page->SetText(std::to_string(currentPageNumber + 1));
    if (engine::Text* title = tankSwitcherTitle.Get()) title->SetText(moving ? "MOVE FISH TO" : "YOUR TANKS");
    // Must be set before UpdateNavigationButtons, which picks its paging rule by it. NextPage,
    // PrevPage and CloseTankSwitcher read it later to stay in the same mode.
    isMovingFish = moving;
    UpdateNavigationButtons();
    DestroyInstantiatedObjects();
    // The old buy row has just been destroyed. Clearing this drops its references, its price and a
    // half-made confirmation, so turning the page away and back asks for the confirming click
    // again.
    buyRow = {};
    Transform* parent = tankSwitcherRows.Get();
    if (!parent) {
        Log::Error("TankSwitcherRows not found");
        return;
    }
    const int n = OwnedTankCount();
    Log::Info("opening tank switcher, tankCount: " + std::to_string(n));
    for (int i = 0; i < kRowsPerPage; ++i) {
        const int tankIndex = currentPageNumber * kRowsPerPage + i;
        GameObject* row = engine::Instantiate(Prefabs::kTankRow, parent);
        if (!row) {
            Log::Error("No tank row template");
            return;
        }
        // Recorded before the row is filled in, so DestroyInstantiatedObjects also clears a row
        // whose setup ended early.
        instantiatedObjects.emplace_back(row);
        row->transform()->SetLocalPosition(Vector3(0, kRowY[i], 0));
        if (tankIndex < n) {
            SetUpTankRow(tankIndex, *row, moving);
            continue;
        }
        if (auto* image = row->GetComponent<engine::Image>()) image->SetEnabled(false);
        for (const char* part : {"PopTextBg", "TankName", "BtnEdit", "Selected", "Border", "HeartRed", "HeartGrey"})
            SetActive(*row, part, false);
        GameObject* cover = Child(*row, "UnlockCover");
        if (!cover) continue;
        auto* button = cover->GetComponent<engine::Button>();
        auto* coverImage = cover->GetComponent<engine::Image>();
        auto* text = cover->GetComponentInChildren<engine::Text>(true);
        // Tanks are numbered from 0, so the owned count is also the number of the next tank to
        // buy. With 4 tanks the row sells tank 4, for 200.
        if (tankIndex == n) {
            if (button) button->SetInteractable(true);
            if (coverImage) coverImage->SetColor(engine::Color::White());
            buyRow.price = CalculateTankCost(n);
            buyRow.priceText = Utility::FormatPriceNumber(buyRow.price);
            buyRow.confirming = false;
            buyRow.cover = coverImage;
            buyRow.builtSprite = coverImage ? coverImage->sprite() : nullptr;
            buyRow.redSprite = engine::SpriteAssets::Load(kRedSprite);
            buyRow.coverText = text;
            if (button) {
                button->onClick.RemoveAllListeners();
                // The click comes long after this method has returned, so the listener keeps a Ref
                // and tests it instead of relying on a bare this.
                engine::Ref<TankManager> self(this);
                button->onClick.AddListener([self] {
                    if (self) self->OnBuyRowClicked();
                });
            }
            if (text) text->SetText("Unlock For: " + buyRow.priceText);
        } else {
            if (button) button->SetInteractable(false);
            // Only the alpha changes, so each graphic under the cover keeps its own colour while
            // the whole row looks faded.
            for (auto* graphic : cover->GetComponentsInChildren<engine::Graphic>(true)) {
                engine::Color c = graphic->color();
                c.a = 0.5f;
                graphic->SetColor(c);
            }
            // Each locked row shows the price of its own number, not that of the tank now for
            // sale: with 4 tanks owned, the row for tank 5 says 300.
            if (text) text->SetText("Unlock For: " + Utility::FormatPriceNumber(CalculateTankCost(tankIndex)));
        }
        // A fish can only go to a tank the player has, so the buy row and the locked rows are
        // hidden. Owned rows have already left through the continue above.
        if (moving) row->SetActive(false);
    }
}

// Buying takes two clicks. The first only sets confirming and turns the cover red; the second
// pays. The price is the one stored when the row was built, so the player is charged the amount on
// show.
void TankManager::OnBuyRowClicked() {
    Player* player = Player::Instance();
    if (!player) return;
    const int n = OwnedTankCount();
    if (!buyRow.confirming) {
        buyRow.confirming = true;
        if (engine::Text* text = buyRow.coverText.Get()) text->SetText("CONFIRM BUY FOR: " + buyRow.priceText);
        if (engine::Image* cover = buyRow.cover.Get()) cover->SetSprite(buyRow.redSprite);
        Click();
        return;
    }
    // confirming stays true after a refusal, so once the player has the coins a single click on
    // the same row buys the tank.
    if (player->Coins < buyRow.price) {
        if (PlayerBar* bar = PlayerBar::Instance()) bar->ShakeCoinsText();
        if (engine::Image* cover = buyRow.cover.Get()) cover->SetSprite(buyRow.redSprite);
        if (engine::Text* text = buyRow.coverText.Get()) text->SetText("CONFIRM BUY FOR: " + buyRow.priceText);
        return;
    }
    // The page is built again by the purchase; the old row is gone with it.
    PurchaseTank(buyRow.price, n);
}

// Fills a fresh row for one owned tank: background, breeding heart, fish count and name, then the
// click handlers. PopulateTankList calls it only for numbers below the owned count.
void TankManager::SetUpTankRow(int tankIndex, GameObject& row, bool moving) {
    Player* player = Player::Instance();
    if (!player) return;
    SetActive(row, "Selected", tankIndex == currentTankNumber);
    const auto tank = player->OwnedTanks.find(tankIndex);
    // A gap in the numbers (a damaged save) shows an empty-looking row rather than failing.
    const Config::TankData data = tank != player->OwnedTanks.end() ? tank->second : Config::TankData("Seabed", "");
    auto* image = row.GetComponent<engine::Image>();
    // Only names the tables know are read from the tree.
    if (image && Config::BackgroundPricesDict().contains(data.BackgroundName))
        if (auto sprite = engine::SpriteAssets::Load("Art/Backgrounds/Slices/" + data.BackgroundName)) image->SetSprite(sprite);

    auto* red = ChildComponent<engine::Image>(row, "HeartRed");
    auto* grey = ChildComponent<engine::Image>(row, "HeartGrey");
    const auto breeding = player->BreedingData.find(tankIndex);
    // With no breeding in this tank the red heart is emptied and hidden, and the grey one is left
    // faint at 0.3 alpha.
    if (breeding == player->BreedingData.end()) {
        if (red) {
            red->SetFillAmount(0);
            red->gameObject()->SetActive(false);
        }
        if (grey) grey->SetColor(engine::Color(1, 1, 1, 0.3f));
    } else {
        DateTime start;
        const std::string& stored = breeding->second.BreedingStartTime;
        // A start time that can't be read is only logged. The hearts keep the look the row was
        // created with, and the rest of the row is still set up.
        if (stored.empty() || !Utility::TryParseAnyDate(stored, start)) {
            Log::Warning("Invalid or missing BreedingStartTime: '" + stored + "' for tank " + std::to_string(tankIndex));
        } else {
            // Both times have to be in UTC, or the player's time zone offset would count as
            // breeding time.
            const double seconds = (DateTime::UtcNow() - start.ToUniversalTime()).TotalSeconds();
            const float minutes = Utility::GetBreedingTimeForFish(breeding->second.Fish1UID, player->OwnedFish);
            // The breeding time is in minutes and is divided by the speed multiplier, then turned
            // into seconds. 30 minutes at a multiplier of 2 give 900 seconds, so after 450 seconds
            // p is 0.5.
            const float duration = minutes / player->GetBreedingSpeedMultiplier() * 60.0f;
            const float p = std::clamp(static_cast<float>(seconds) / duration, 0.0f, 1.0f);
            if (red) {
                // The fill starts at 0.3 so that a breeding just begun can be seen: a p of 0.1 is
                // drawn as 0.3, while 0.6 is drawn as it is.
                red->SetFillAmount(std::max(p, 0.3f));
                red->gameObject()->SetActive(true);
                // A scale tween still running on the heart would work against the scale set below,
                // so it is ended first.
                engine::Tweens::Kill(red->transform());
                // Only a finished breeding pulses, swinging between scale 1 and 1.2 with half a
                // second each way. One still under way rests at scale 1.
                if (NearlyOne(p)) {
                    red->transform()->SetLocalScale(Vector3(1, 1, 1));
                    engine::Tweens::Scale(red->transform(), 1.2f, 0.5f)
                        .SetEase(engine::Ease::InOutSine)
                        .SetLoops(-1, engine::LoopType::Yoyo);
                } else {
                    red->transform()->SetLocalScale(Vector3(1, 1, 1));
                }
            }
            if (grey) grey->SetColor(engine::Color::White());
        }
    }

    if (auto* count = row.GetComponentInChildren<engine::Text>(true))
        count->SetText(std::to_string(FishInTank(tankIndex)) + "/" + std::to_string(Config::TankLimit));
    if (image) image->SetEnabled(true);
    if (auto* bg = ChildComponent<engine::Image>(row, "PopTextBg")) bg->SetEnabled(true);
    if (auto* pop = ChildComponent<engine::Text>(row, "PopTextBg/PopText")) pop->SetEnabled(true);

    engine::Ref<TankManager> self(this);
    if (auto* button = row.GetComponent<engine::Button>()) {
        button->onClick.RemoveAllListeners();
        // The row of the tank already on view just closes the window, with nothing to load. This
        // holds when moving a fish too: picking that row moves nothing.
        if (tankIndex == currentTankNumber)
            button->onClick.AddListener([self] {
                if (self) self->CloseTankSwitcher(false);
            });
        else
            button->onClick.AddListener([self, tankIndex, moving] {
                if (self) self->OnTankRowClicked(tankIndex, moving);
            });
    }
    SetActive(row, "UnlockCover", false);
    if (auto* field = ChildComponent<engine::InputField>(row, "TankName")) {
        // Filling in the stored name must not look like typing, so the field's listeners aren't
        // told. The field stays read-only until OnRenameBtnClicked opens it.
        field->SetTextWithoutNotify(data.TankName);
        field->readOnly = true;
        // The caret is looked for under the text's parent and stops catching the pointer, so it
        // can't take clicks from what lies beneath it.
        if (field->textComponent)
            if (Transform* area = field->textComponent->transform()->parent())
                if (auto* caret = area->gameObject()->GetComponentInChildren<engine::InputCaret>(true))
                    caret->raycastTarget = false;
    }
    if (auto* edit = ChildComponent<engine::Button>(row, "BtnEdit")) {
        edit->onClick.RemoveAllListeners();
        // The page may be rebuilt or closed before the click, and the row destroyed with it, so
        // the row is kept as a Ref and tested along with the manager.
        engine::Ref<GameObject> rowRef(&row);
        edit->onClick.AddListener([self, tankIndex, rowRef] {
            if (self && rowRef) self->OnRenameBtnClicked(tankIndex, *rowRef);
        });
    }
}

void TankManager::UpdateNavigationButtons() {
    const int n = OwnedTankCount();
    // Rounds up: 3 tanks fill 1 page and 4 need 2.
    const int pages = (n + kRowsPerPage - 1) / kRowsPerPage;
    // When switching, a full page lets the player go one further, to where the buy row is: with 3
    // tanks, page 0 passes (3 <= 3) and page 1 offers tank 3. With 4 tanks, page 1 already has the
    // buy row and is the last (6 <= 4 fails). When moving a fish, paging ends at the last page
    // with an owned tank.
    const bool next = isMovingFish ? currentPageNumber < pages - 1
                                   : currentPageNumber * kRowsPerPage + kRowsPerPage <= n && currentPageNumber < pages;
    if (engine::Button* b = nextPageBtn.Get()) b->SetInteractable(next);
    if (engine::Button* b = prevPageBtn.Get()) b->SetInteractable(currentPageNumber > 0);
}

void TankManager::NextPage() {
    Click();
    const int pages = (OwnedTankCount() + kRowsPerPage - 1) / kRowsPerPage;
    // This is only the outer limit. The finer rule is in UpdateNavigationButtons, which
    // PopulateTankList runs for every page and which disables the button.
    if (currentPageNumber < pages) {
        ++currentPageNumber;
        PopulateTankList(isMovingFish);
    }
}

void TankManager::PrevPage() {
    Click();
    if (currentPageNumber > 0) {
        --currentPageNumber;
        PopulateTankList(isMovingFish);
    }
}

// Every refusal comes before the first change, so a purchase turned down costs nothing and leaves
// the save as it was. After that the tank is added, paid for, shown and saved, in that order.
void TankManager::PurchaseTank(int price, int index) {
    Player* player = Player::Instance();
    if (!player) return;
    if (player->Coins < price) {
        // The shake sounds the refusal.
        if (PlayerBar* bar = PlayerBar::Instance()) bar->ShakeCoinsText();
        return;
    }
    // Never over a tank the player has (a save whose numbers have a gap).
    if (player->OwnedTanks.contains(index)) {
        Log::Error("Tank " + std::to_string(index) + " is owned already; not bought again");
        UISoundManager::Play("error");
        return;
    }
    // The background of the tank just before this one is left out of the draw, so that two
    // neighbours don't look alike. For tank 0, or when the number before is missing, previous
    // stays empty.
    std::string previous;
    if (index > 0)
        if (auto it = player->OwnedTanks.find(index - 1); it != player->OwnedTanks.end()) previous = it->second.BackgroundName;
    std::vector<std::string> candidates;
    for (const auto& [name, background] : player->Backgrounds)
        if (background.IsPurchased && name != previous) candidates.push_back(name);
    // The list is empty when the only purchased background is the one on the tank before; "Seabed"
    // is used then, and no random index is drawn from an empty range.
    const std::string background =
        candidates.empty() ? "Seabed"
                           : candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    player->AddTank(index, background, "Tank " + std::to_string(index));
    player->SpendMoney(price);
    // Has to follow AddTank and SpendMoney: the rebuilt page counts the new tank as owned and puts
    // the next one up for sale, waiting for its first click.
    PopulateTankList(false);
    player->SavePlayerAsync();
    // True from the tenth tank on, so it is reported again with each later purchase.
    if (player->OwnedTanks.size() > 9) player->CompleteComplexAchievement("TANK_TYCOON");
}

// Opens the row's read-only name field for typing and stores the result when editing ends. The
// tank is found again by number at that moment, so no pointer into OwnedTanks is held while the
// player types.
void TankManager::OnRenameBtnClicked(int tankIndex, GameObject& row) {
    Log::Info("Rename tank " + std::to_string(tankIndex));
    auto* field = ChildComponent<engine::InputField>(row, "TankName");
    if (!field) return;
    field->characterLimit = 20;
    field->readOnly = false;
    field->Select();
    field->ActivateInputField();
    engine::Ref<engine::InputField> ref(field);
    // Each press of the edit button adds a listener, so the earlier ones are removed first;
    // otherwise one edit would be handled several times.
    field->onEndEdit.RemoveAllListeners();
    field->onEndEdit.AddListener([ref, tankIndex](const std::string& typed) {
        const std::string name = Trimmed(typed);
        // A blank name is not stored, and the tank keeps the one it had.
        if (name.empty()) return;
        Player* player = Player::Instance();
        if (!player) return;
        if (auto it = player->OwnedTanks.find(tankIndex); it != player->OwnedTanks.end()) it->second.TankName = name;
        if (ClueManager* clues = ClueManager::Instance()) clues->CheckClues();
        if (engine::InputField* f = ref.Get()) f->readOnly = true;
    });
}

// Moves the chosen fish or switches to the tank, then closes the window. The one exception is a
// full tank, where the window stays open so that the player can pick another.
void TankManager::OnTankRowClicked(int tankNumber, bool moving) {
    Player* player = Player::Instance();
    if (moving) {
        if (FishInTank(tankNumber) >= Config::TankLimit) {
            UISoundManager::Play("error");
            return;
        }
        // Without a player the iterator is a default one that must not be compared. The next test
        // looks at player first, so it never is.
        auto fish = player ? player->OwnedFish.find(currentFishToMove) : decltype(player->OwnedFish.end()){};
        if (!player || fish == player->OwnedFish.end()) {
            Log::Warning("No fish '" + currentFishToMove + "' to move");
        } else {
            // This assignment is the move itself. What follows is for show, and a fish with no
            // object in the scene is moved just the same.
            fish->second.TankNumber = tankNumber;
            GameManager* gm = GameManager::Instance();
            if (GameObject* go = gm ? gm->FindFishByUID(currentFishToMove) : nullptr) {
                engine::Ref<GameObject> ref(go);
                // The object is destroyed only when the shrinking ends. It may have gone by other
                // means within that half second, so the Ref is tested first.
                engine::Tweens::Scale(go->transform(), 0.0f, 0.5f).SetEase(engine::Ease::InBack).OnComplete([ref] {
                    if (ref) engine::Destroy(ref.Get());
                });
            }
            UISoundManager::Play("MoveFish");
            // The fish shrinks out of view: say where it went.
            const auto tank = player->OwnedTanks.find(tankNumber);
            const std::string tankName =
                tank != player->OwnedTanks.end() ? tank->second.TankName : "Tank " + std::to_string(tankNumber);
            // Names can be typed by the player, so both are escaped; a tag inside one would
            // otherwise be taken as formatting in the message.
            if (UIFunctions* ui = UIFunctions::Instance())
                ui->ShowMessage(engine::EscapeRichText(fish->second.Name) + " moved to " +
                                    engine::EscapeRichText(tankName) + ".",
                                false);
            if (ClueManager* clues = ClueManager::Instance()) clues->CheckClues();
        }
    } else {
        // The current number is set before the tank is switched, and the breeding display is
        // updated last, for the new tank.
        currentTankNumber = tankNumber;
        SwitchTanks(tankNumber);
        if (BreedingManager* breeding = BreedingManager::Instance()) breeding->SetUIState(currentTankNumber);
    }
    CloseTankSwitcher(false);
}

// Undoes OpenTankSwitcher and stores the page under the mode it was opened in. The next opening in
// that mode starts there, while the other mode's page is left alone.
void TankManager::CloseTankSwitcher(bool playSFX) {
    if (playSFX) UISoundManager::Play("close");
    if (isMovingFish)
        lastMovePageNumber = currentPageNumber;
    else
        lastSwitchPageNumber = currentPageNumber;
    if (UIFunctions* ui = UIFunctions::Instance()) {
        ui->ToggleBlueScreen(false);
        ui->ToggleUI(true);
    }
    if (GameObject* window = tankSwitcher.Get()) window->SetActive(false);
    tankSwitcherOpen = false;
    // No rows are kept while the window is closed, so each opening builds them from the player's
    // present tanks and fish.
    DestroyInstantiatedObjects();
    if (PlayerBar* bar = PlayerBar::Instance()) bar->ShowCoinsAndPearls();
}

// A row that has already gone gives null and is passed over. Emptying the list keeps a later call
// from destroying the same rows twice.
void TankManager::DestroyInstantiatedObjects() {
    for (auto& row : instantiatedObjects)
        if (GameObject* go = row.Get()) engine::Destroy(go);
    instantiatedObjects.clear();
}
