/*
 * Serves the minigames with their shared sprites, the played fish's picture and heart, and the
 * leaderboard requests and drawing. LoadLeaderboard answers from the stored views or asks the
 * backend; in both cases the entries go to HandleLeaderboardResult, which stores them, has
 * LeaderboardView::Plan lay them out and builds the rows. SubmitScore drops the stored views of
 * its game so that the next load asks again. Answers arrive later through callbacks, which
 * therefore hold the panel by Ref and test it before drawing.
 */
#include "game/MiniGames/MinigameUtility.h"

#include <map>

#include "backend/client/Client.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAssets.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "game/Backend/GameBackend.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Save/Player.h"
#include "game/UI/UIAnimationUtility.h"
#include "game/Utils/Helpers/Utility.h"

namespace Log = engine::Log;
using engine::GameObject;
using engine::Ref;
using LeaderboardView::EntryList;

// These four are null until LoadResources has run, so methods that hand them to an image call it
// first or rely on a caller that did.
std::shared_ptr<engine::Sprite> MinigameUtility::emptyHeartSprite;
std::shared_ptr<engine::Sprite> MinigameUtility::fullHeartSprite;
std::shared_ptr<engine::Sprite> MinigameUtility::regularEntrySprite;
std::shared_ptr<engine::Sprite> MinigameUtility::playerEntrySprite;

namespace {

// The sprites and the stored views belong to one run: they go when the engine ends.
void ForgetWithTheEngine() {
    // Lets one handler be registered per engine run; the handler clears the flag again so that the
    // next run registers its own.
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Engine::OnEngineEnd("MinigameUtility", [] {
        MinigameUtility::emptyHeartSprite = MinigameUtility::fullHeartSprite = nullptr;
        MinigameUtility::regularEntrySprite = MinigameUtility::playerEntrySprite = nullptr;
        // Stored times are read from the engine's clock. If a later run's clock stood lower, the
        // age would be negative and IsValid would accept the old views.
        MinigameUtility::leaderboardCache().clear();
        registered = false;
    });
}

void Show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}

// Without a client the id is empty, which Plan takes as "no entry is the player's own".
std::string PlayerId() {
    backend::Client* client = GameBackend::Client();
    return client ? client->PlayFabId() : std::string();
}

// True also guarantees that the client exists, which is why callers use the pointer after this
// check without testing it again.
bool LoggedIn() {
    backend::Client* client = GameBackend::Client();
    return client && client->IsClientLoggedIn();
}

// Fills what the top slot and the rows have in common; the rank text is left to the callers. The
// background sprites must be loaded by then.
void FillRow(LeaderboardRow* row, const std::string& name, int score, bool own) {
    if (engine::Text* t = row->nameText.Get()) {
        // Another player's name: shown as typed, never read as markup.
        t->supportRichText = false;
        t->SetText(name);
        t->SetFontStyle(own ? engine::FontStyle::Bold : engine::FontStyle::Normal);
    }
    if (engine::Text* t = row->scoreText.Get()) t->SetText(std::to_string(score));
    if (engine::Image* bg = row->background.Get())
        bg->SetSprite(own ? MinigameUtility::playerEntrySprite : MinigameUtility::regularEntrySprite);
}

// The scale drops to zero at once, so the object stays invisible during the delay and does not
// flash at full size. OutBack grows a little past full size before it settles.
engine::Tween GrowIn(engine::Transform* t, float duration, float delay) {
    t->SetLocalScale(engine::Vector3(0, 0, 1));
    return engine::Tweens::Scale(t, engine::Vector3::One(), duration).SetEase(engine::Ease::OutBack).SetDelay(delay);
}

}  // namespace

std::map<std::string, LeaderboardView::LeaderboardCache>& MinigameUtility::leaderboardCache() {
    // Built at the first call and the same map from then on, so callers may change it through the
    // reference.
    static std::map<std::string, LeaderboardView::LeaderboardCache> cache;
    return cache;
}

bool MinigameUtility::IsFullyAuthenticated() {
    PlayFabAuthManager* auth = PlayFabAuthManager::Instance();
    return auth && auth->IsFullyAuthenticated();
}

// Cheap to call often: a sprite already held is not loaded again, while one that came back null is
// tried anew at the next call.
void MinigameUtility::LoadResources() {
    ForgetWithTheEngine();
    if (!emptyHeartSprite) emptyHeartSprite = engine::SpriteAssets::Load("Art/UI/Icons/HeartEmpty");
    if (!fullHeartSprite) fullHeartSprite = engine::SpriteAssets::Load("Art/UI/Icons/HeartFull");
    if (!regularEntrySprite) regularEntrySprite = engine::SpriteAssets::Load("Art/UI/Sliced/PanelBlueMid");
    if (!playerEntrySprite) playerEntrySprite = engine::SpriteAssets::Load("Art/UI/Sliced/PanelBlue");
}

// ---- the played fish and its play need ----

std::string MinigameUtility::PlayedFishType() {
    // The fallback fish stands in when there is no player, when no fish was chosen, or when the
    // chosen one is not among those owned.
    Player* player = Player::Instance();
    if (player && player->SelectedMiniGameFishUID)
        if (const Config::OwnedFishData* fish = player->OwnedFish.get(*player->SelectedMiniGameFishUID))
            return fish->Type;
    return kFallbackFish;
}

void MinigameUtility::SetupPlayerFish(const FishFrame& fishFrame, engine::Component* runner) {
    const AssetManager::SpriteList* frames = AssetManager::GetFishSprites(PlayedFishType());
    std::vector<std::shared_ptr<engine::Sprite>> list;
    if (frames) list = *frames;
    // The art folder is the second source, used when the asset manager has no list or an empty one
    // for this fish.
    if (list.empty()) list = engine::SpriteAssets::LoadAll("Art/Fish/" + PlayedFishType());
    if (list.empty()) return;
    const engine::Rect first = list.front()->rect();
    // The frame is two units larger than the first sprite in each direction: a 60 by 40 sprite
    // gets a 62 by 42 frame.
    if (engine::RectTransform* frame = fishFrame.frame.Get()) frame->SetSizeDelta({first.width + 2, first.height + 2});
    engine::Image* image = fishFrame.image.Get();
    if (!image) return;
    image->SetSprite(list.front());
    image->SetNativeSize();
    // A single sprite stays a still picture, since an animation needs at least two.
    if (list.size() >= 2 && runner) UIAnimationUtility::AnimateFish(runner, image, list, 1);
}

// Sets the bar, the heart and the caller's flag together: empty with the flag false when the fish
// needs play, full with the flag true otherwise. Without a slider the flag keeps its value.
void MinigameUtility::ResetWellbeingSlider(engine::Image* wellBeingSlider, engine::Image* heart,
                                           bool& hasTriggeredHeartAnimation) {
    LoadResources();
    if (!wellBeingSlider) return;
    wellBeingSlider->SetFillAmount(0);
    // No fish chosen (the tank's games button), or one no longer owned: nothing to fill for.
    Player* player = Player::Instance();
    // The order of the tests matters: the selection is dereferenced only once it is known to
    // exist, and NeedsPlayWellbeing below is asked only about an owned fish.
    const bool owned =
        player && player->SelectedMiniGameFishUID && player->OwnedFish.get(*player->SelectedMiniGameFishUID);
    if (owned && Utility::NeedsPlayWellbeing(*player->SelectedMiniGameFishUID)) {
        hasTriggeredHeartAnimation = false;
        if (heart) heart->SetSprite(emptyHeartSprite);
    } else {
        wellBeingSlider->SetFillAmount(1);
        hasTriggeredHeartAnimation = true;
        if (heart) heart->SetSprite(fullHeartSprite);
    }
    if (heart) {
        // A tween still running on the heart would go on writing its scale, so it is stopped
        // before the size is put back.
        engine::Tweens::Kill(heart->transform());
        heart->transform()->SetLocalScale(engine::Vector3::One());
    }
}

void MinigameUtility::UpdateHeartSprite(engine::Image* heart, bool isFull) {
    LoadResources();
    if (heart) heart->SetSprite(isFull ? fullHeartSprite : emptyHeartSprite);
}

// ---- leaderboards ----

void MinigameUtility::HideLeaderboard(LeaderboardPanel* panel) {
    // Besides showing the prompt, the new text ends a running LoadingDots, which stops when the
    // label no longer holds what it wrote.
    if (!panel) return;
    if (engine::Text* label = panel->loadingTxt.Get()) {
        label->gameObject()->SetActive(true);
        label->SetText(kLoginPrompt);
    }
    if (panel->topScore) panel->topScore->gameObject()->SetActive(false);
    Show(panel->dots, false);
}

// Checks run from cheap to costly: the login, then the stored view, and only then the backend. The
// top slot and dots are hidden before that, so nothing of the previous view stands there during
// the wait.
void MinigameUtility::LoadLeaderboard(const std::string& minigameName, LeaderboardPanel* panel, int maxEntries,
                                      engine::Component* runner, bool showFriendsOnly) {
    LoadResources();
    if (!panel) return;
    if (!IsFullyAuthenticated()) {
        HideLeaderboard(panel);
        return;
    }
    if (panel->topScore) panel->topScore->gameObject()->SetActive(false);
    Show(panel->dots, false);

    const std::string key = LeaderboardView::CacheKey(minigameName, showFriendsOnly);
    auto& cache = leaderboardCache();
    if (auto it = cache.find(key); it != cache.end()) {
        const float now = engine::Time::time();
        Log::Info("Leaderboard cache for " + key + ": stored at " + std::to_string(it->second.CacheTime) + ", now " +
                  std::to_string(now));
        if (it->second.IsValid(now)) {
            Log::Info("Using cached leaderboard for " + key);
            // Copied because HandleLeaderboardResult writes to this same map element while it
            // works with the list.
            const EntryList entries = it->second.Entries;
            HandleLeaderboardResult(entries, panel, maxEntries, minigameName, showFriendsOnly);
            return;
        }
        cache.erase(it);
    }

    if (engine::Text* label = panel->loadingTxt.Get()) {
        // The label must be active before the dots start, because LoadingDots ends as soon as it
        // finds it inactive.
        label->gameObject()->SetActive(true);
        if (runner) AnimateLoadingDots(label, runner);
    }
    if (GameObject* rows = panel->rows.Get())
        for (engine::Transform* child : rows->transform()->children()) engine::Destroy(child->gameObject());

    backend::Client* client = GameBackend::Client();
    if (!LoggedIn()) {
        HideLeaderboard(panel);
        return;
    }
    const std::string statistic = LeaderboardView::StatisticName(minigameName);
    const backend::PlayerProfileViewConstraints names{true};
    // The panel may be destroyed before an answer arrives, so the callbacks hold this Ref instead
    // of the raw pointer.
    Ref<LeaderboardPanel> target(panel);
    auto failed = [target](const backend::PlayFabError& e) {
        if (LeaderboardPanel* p = target.Get()) HandleLeaderboardError(e.ErrorMessage, p);
    };

    if (showFriendsOnly) {
        // One more than maxEntries is asked for, because the first entry goes to the top slot: 4
        // rows need 5 entries.
        client->GetFriendLeaderboard(
            {statistic, 0, maxEntries + 1, names},
            [target, maxEntries, minigameName](const backend::GetLeaderboardResult& r) {
                LeaderboardPanel* p = target.Get();
                if (!p) return;
                if (p->loadingTxt) p->loadingTxt->gameObject()->SetActive(false);
                if (!r.Leaderboard.empty()) {
                    HandleLeaderboardResult(r.Leaderboard, p, maxEntries, minigameName, true);
                    return;
                }
                // No friend has played: the player alone, and nothing kept, so the next load asks again.
                UpdateTopScoreEntry(p->topScore.Get(), "You", 0, true, 1);
                Show(p->dots, false);
            },
            [target](const backend::PlayFabError& e) {
                Log::Error("PlayFab leaderboard error: " + e.ErrorMessage);
                if (LeaderboardPanel* p = target.Get()) HandleLeaderboardError(e.ErrorMessage, p);
            });
        return;
    }

    // The global view takes up to three requests, each sent from the answer to the one before: the
    // best entry, the entries around the player, and the board's top when those two are not
    // enough. A failure at any step goes to the same handler.
    client->GetLeaderboard(
        {statistic, 0, 1, names},
        [target, failed, statistic, names, maxEntries, minigameName](const backend::GetLeaderboardResult& best) {
            // The client is fetched anew in each answer, as it may be gone since the request was
            // sent.
            backend::Client* c = GameBackend::Client();
            if (!target || !c) return;
            c->GetLeaderboardAroundPlayer(
                {statistic, 4, names},
                [target, failed, statistic, names, maxEntries, minigameName,
                 best = best.Leaderboard](const backend::GetLeaderboardResult& around) {
                    backend::Client* c2 = GameBackend::Client();
                    if (!target) return;
                    EntryList merged = LeaderboardView::MergeGlobal(best, around.Leaderboard, PlayerId());
                    // With maxEntries 4, a best entry outside the four around the player makes 5
                    // and no third request is needed. When the best is among those four, the
                    // merged list has 4 and the board's top is asked for.
                    const size_t wanted = static_cast<size_t>(maxEntries) + 1;
                    // Without a client nothing more can be fetched, so the shorter list is drawn
                    // as it is.
                    if (merged.size() >= wanted || !c2) {
                        HandleLeaderboardResult(merged, target.Get(), maxEntries, minigameName, false);
                        return;
                    }
                    // The callback owns a copy of the merged list and is mutable so that FillUp
                    // can extend it.
                    c2->GetLeaderboard(
                        {statistic, 0, maxEntries + 1, names},
                        [target, merged, wanted, maxEntries,
                         minigameName](const backend::GetLeaderboardResult& top) mutable {
                            if (!target) return;
                            LeaderboardView::FillUp(merged, top.Leaderboard, wanted);
                            HandleLeaderboardResult(merged, target.Get(), maxEntries, minigameName, false);
                        },
                        failed);
                },
                failed);
        },
        failed);
}

void MinigameUtility::HandleLeaderboardResult(const EntryList& entries, LeaderboardPanel* panel, int maxEntries,
                                              const std::string& minigameName, bool friendsOnly) {
    LoadResources();
    // Stored before the panel is looked at, so the entries are kept for the next load even when
    // nothing can be drawn.
    leaderboardCache()[LeaderboardView::CacheKey(minigameName, friendsOnly)] = {entries, engine::Time::time(),
                                                                                friendsOnly};
    if (!panel) return;
    if (panel->loadingTxt) panel->loadingTxt->gameObject()->SetActive(false);
    GameObject* rows = panel->rows.Get();
    if (!rows) return;
    // Needed here too, because a stored view arrives without passing the clearing in
    // LoadLeaderboard; its rows would otherwise be added below the old ones.
    for (engine::Transform* child : rows->transform()->children()) engine::Destroy(child->gameObject());

    const std::string self = PlayerId();
    const LeaderboardView::Drawing plan = LeaderboardView::Plan(entries, maxEntries, self);
    // No top line means the list was empty, so the slot and dots are hidden and no rows are made.
    if (!plan.top) {
        if (panel->topScore) panel->topScore->gameObject()->SetActive(false);
        Show(panel->dots, false);
        return;
    }
    UpdateTopScoreEntry(panel->topScore.Get(), plan.top->name, plan.top->score, plan.top->own, plan.top->rank);
    if (!plan.dots) {
        Show(panel->dots, false);
        return;
    }
    if (GameObject* dots = panel->dots.Get()) {
        dots->SetActive(true);
        // The dots follow the top slot, which has grown in by 0.5 s: they start at 0.6 s and end
        // at 0.9 s, while the first row starts at 0.8 s.
        GrowIn(dots->transform(), 0.3f, 0.6f);
    }
    for (const LeaderboardView::Line& line : plan.rows) CreateLeaderboardEntryUI(panel, line);
    // Set only when the player is in none of the drawn lines and a row is free; the player's own
    // standing is then fetched and added as the last row.
    if (!plan.ownRowIndex) return;

    backend::Client* client = GameBackend::Client();
    if (!client) return;
    Ref<LeaderboardPanel> target(panel);
    // Copied out because the plan is a local that is gone when the answer arrives.
    const int index = *plan.ownRowIndex;
    client->GetLeaderboardAroundPlayer(
        {LeaderboardView::StatisticName(minigameName), 1, backend::PlayerProfileViewConstraints{true}},
        [target, index](const backend::GetLeaderboardResult& r) {
            if (!target || r.Leaderboard.empty()) return;
            const auto& e = r.Leaderboard.front();
            CreateLeaderboardEntryUI(
                target.Get(), {"You", e.StatValue, true, e.Position + 1, index, LeaderboardView::RowDelay(index)});
        },
        [](const backend::PlayFabError& e) { Log::Error("Failed to get player's score: " + e.ErrorMessage); });
}

// The top slot is one lasting object that is refilled, unlike the rows, which are made anew for
// each drawing. It is switched on here because LoadLeaderboard and HideLeaderboard switch it off.
void MinigameUtility::UpdateTopScoreEntry(LeaderboardRow* slot, const std::string& name, int score, bool own,
                                          int rank) {
    if (!slot) return;
    LoadResources();
    FillRow(slot, name, score, own);
    if (engine::Text* t = slot->rankText.Get()) t->SetText(LeaderboardView::RankText(rank));
    slot->gameObject()->SetActive(true);
    GrowIn(slot->transform(), 0.5f, 0);
}

// Returns null when the panel, its rows holder or the row's component is missing, and a caller may
// ignore the result.
LeaderboardRow* MinigameUtility::CreateLeaderboardEntryUI(LeaderboardPanel* panel, const LeaderboardView::Line& line) {
    if (!panel || !panel->rows) return nullptr;
    GameObject* go = engine::Instantiate(panel->rowTemplate, panel->rows->transform());
    LeaderboardRow* row = go ? go->GetComponent<LeaderboardRow>() : nullptr;
    if (!row) return nullptr;
    FillRow(row, line.name, line.score, line.own);
    // The index counts twice, here and in RowDelay: row 0 starts at 0.8 s and row 2 at 0.2 + 0.9 =
    // 1.1 s, so rows follow each other 0.15 s apart.
    GrowIn(row->transform(), 0.5f, static_cast<float>(line.index) * 0.1f + line.delay);
    if (engine::Text* t = row->rankText.Get()) t->SetText(LeaderboardView::RankText(line.rank));
    return row;
}

void MinigameUtility::HandleLeaderboardError(const std::string& message, LeaderboardPanel* panel) {
    Log::Error("PlayFab leaderboard error: " + message);
    HideLeaderboard(panel);
}

namespace {
// Writes the label's first text with 0 to 3 dots behind it, one step each half second, so a round
// takes two seconds. The label is held by Ref because the coroutine runs on long after the call
// that started it.
engine::Coroutine LoadingDots(Ref<engine::Text> label) {
    const std::string base = label ? label->text() : std::string();
    std::string written = base;
    int count = 0;
    for (;;) {
        // Looked up anew after each wait. A finished load hides the label, and that is what ends
        // the loop here.
        engine::Text* t = label.Get();
        if (!t || !t->gameObject()->activeInHierarchy()) co_return;
        // The label says something else now (the login prompt after a failed load): that stays.
        if (t->text() != written) co_return;
        written = base + std::string(static_cast<size_t>(count), '.');
        t->SetText(written);
        count = (count + 1) % 4;
        co_await engine::WaitForSeconds(0.5f);
    }
}
}  // namespace

void MinigameUtility::AnimateLoadingDots(engine::Text* label, engine::Component* runner) {
    if (!label || !runner) return;
    runner->StartCoroutine(LoadingDots(Ref<engine::Text>(label)));
}

// ---- score submission ----

void MinigameUtility::SubmitScore(const std::string& minigameName, int score, std::function<void()> completion) {
    // The copies of `complete` in the callbacks below share this one function. It is emptied
    // before it is called, so the completion runs at most once, and an empty one is skipped.
    auto done = std::make_shared<std::function<void()>>(std::move(completion));
    auto complete = [done] {
        if (*done) std::exchange(*done, nullptr)();
    };
    if (!IsFullyAuthenticated()) {
        Log::Info("User not fully authenticated - score not saved to leaderboard");
        // Here the completion runs before SubmitScore returns, so a caller must have its own state
        // ready before the call.
        complete();
        return;
    }
    // Both views go before any request is sent, whether or not the score turns out to be a new
    // best. The endings must match those of LeaderboardView::CacheKey, or the old view would stay.
    leaderboardCache().erase(minigameName + "_global");
    leaderboardCache().erase(minigameName + "_friends");
    backend::Client* client = GameBackend::Client();
    if (!LoggedIn()) {
        Log::Warning("User not logged into PlayFab - score not saved to leaderboard");
        complete();
        return;
    }
    const std::string statistic = LeaderboardView::StatisticName(minigameName);
    // Asking for a single entry around the player yields the player's own standing.
    client->GetLeaderboardAroundPlayer(
        {statistic, 1, std::nullopt},
        [complete, statistic, minigameName, score](const backend::GetLeaderboardResult& r) {
            // No entry counts as 0, so a first score of 0 is not sent.
            const int current = r.Leaderboard.empty() ? 0 : r.Leaderboard.front().StatValue;
            backend::Client* c = GameBackend::Client();
            // An equal score is not sent either: with 120 stored, 120 ends here and 121 goes on.
            if (current >= score || !c) {
                Log::Info("Score not submitted. Current high score: " + std::to_string(current) +
                          ", New score: " + std::to_string(score));
                complete();
                return;
            }
            c->UpdatePlayerStatistics(
                {{{statistic, score}}},
                [complete, minigameName, score](const backend::EmptyResult&) {
                    Log::Info("New high score submitted to PlayFab leaderboard for " + minigameName + ": " +
                              std::to_string(score));
                    complete();
                },
                [complete](const backend::PlayFabError& e) {
                    Log::Error("Failed to submit score to PlayFab: " + e.ErrorMessage);
                    // A failure completes as well, so a coroutine waiting for the answer goes on
                    // without using up its time limit.
                    complete();
                });
        },
        [complete](const backend::PlayFabError& e) {
            Log::Error("Failed to retrieve current high score from PlayFab: " + e.ErrorMessage);
            complete();
        });
}
