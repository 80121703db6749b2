/*
 * Shows the achievements table as trophies on a paged grid. Each opening measures how many
 * trophies fit a page, rebuilds them from the table and the current player, and then switches on
 * those of the current page. Paging only changes which trophies are active; a tap changes a
 * trophy's scale and the two texts. The measuring relies on the cell size that Start reads from
 * the grid's layout.
 */
#include "game/Progression/AchievementsBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Ui.h"
#include "game/Core/Data/Config.h"
#include "game/Core/Save/Player.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/UIFunctions.h"
#include "game/UI/UiPlayer.h"
#include "game/UI/UiWindows.h"

using namespace engine;

Ref<AchievementsBehaviour> AchievementsBehaviour::instance_;

// The last cell needs no gap after it, so one spacing is added to the length before dividing. A
// length of 100 with cells of 20 and gaps of 5 gives 105 / 25 = 4.2, so 4 cells, which take 95.
int AchievementsBehaviour::TrophiesPerPage(Vector2 size, Vector2 cell, Vector2 spacing) {
    auto along = [](float length, float c, float s) {
        const float step = c + s;
        return step > 0 ? static_cast<int>(std::floor((length + s) / step)) : 0;
    };
    // A grid narrower than one cell would give no trophies a page and pages without end.
    return std::max(1, along(size.x, cell.x, spacing.x) * along(size.y, cell.y, spacing.y));
}

// Dividing as floats keeps the part page that integer division would drop: 25 trophies at 12 a
// page give 2.08, so 3 pages. No trophies give 0 pages, which callers must allow for.
int AchievementsBehaviour::PageCount(int count, int perPage) {
    if (perPage <= 0) return 0;
    return static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(perPage)));
}

void AchievementsBehaviour::Awake() {
    // An instance that fails to claim the singleton leaves before it registers as a window.
    if (!ClaimSingleton(instance_, this)) return;
    Ref<AchievementsBehaviour> self(this);
    UiWindows::Register(this, [self] { return self && self->IsOpen(); });
}

void AchievementsBehaviour::Start() {
    if (const auto* layout = grid ? grid->gameObject()->GetComponent<GridLayoutGroup>() : nullptr) {
        cellSize_ = layout->cellSize;
        spacing_ = layout->spacing;
        hasGridLayout_ = true;
    }
}

bool AchievementsBehaviour::IsOpen() const { return achievementsPanel && achievementsPanel->activeSelf(); }

void AchievementsBehaviour::CalculateAchievementsPerPage() {
    // Without a grid or its layout the previous count stands, at first the default of 12.
    if (!grid || !hasGridLayout_) return;
    const Rect r = grid->rect();
    achievementsPerPage = TrophiesPerPage({r.width, r.height}, cellSize_, spacing_);
}

int AchievementsBehaviour::Pages() const {
    return PageCount(static_cast<int>(achievementObjects.size()), achievementsPerPage);
}

void AchievementsBehaviour::OpenAchievements() {
    if (achievementsPanel) achievementsPanel->SetActive(true);
    Ref<AchievementsBehaviour> self(this);
    auto wire = [&self](const Ref<Button>& button, void (AchievementsBehaviour::*action)()) {
        if (!button) return;
        // Wiring runs at every opening; without the removal, a second opening would make one tap
        // turn two pages.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self, action] {
            if (self) (self.Get()->*action)();
        });
    };
    wire(closeBtn, &AchievementsBehaviour::CloseAchievements);
    CalculateAchievementsPerPage();
    wire(btnNextPage, &AchievementsBehaviour::NextPage);
    wire(btnPrevPage, &AchievementsBehaviour::PreviousPage);
    // Must come after the measuring and before the clamp, since Pages() needs both the count per
    // page and the built trophies. With no trophies Pages() is 0, and the inner max keeps the
    // clamp's upper bound at 0 instead of -1.
    PopulateAchievements();
    // A page kept from a larger grid may be past the last one now.
    currentPage = std::clamp(currentPage, 0, std::max(0, Pages() - 1));
    ShowCurrentPage();
    UpdatePageButtons();
    if (UIFunctions* ui = UIFunctions::Instance()) ui->TogglePlayerBar(false);
    ResetInitialTooltips();
    UISoundManager::Play("open");
}

void AchievementsBehaviour::PopulateAchievements() {
    if (!grid) return;
    // The list is copied first, so destroying children cannot disturb the loop.
    const std::vector<Transform*> old = grid->transform()->children();
    for (Transform* child : old) Destroy(child->gameObject());
    achievementObjects.clear();
    currentlySelectedTrophy = {};
    const Player* player = UiPlayer::Current();
    int index = 0;
    for (const auto& [id, row] : Config::AchievementsDict()) {
        GameObject* trophy = Instantiate(achievementPrefab, grid->transform());
        if (!trophy) continue;
        achievementObjects.emplace_back(trophy);
        // With no current player every trophy is drawn faded.
        const bool unlocked = player && player->HasAchievement(id);
        if (auto* image = trophy->GetComponent<Image>()) image->SetColor(Color(1, 1, 1, unlocked ? 1.0f : 0.4f));
        Button* button = trophy->GetComponent<Button>();
        if (!button) button = trophy->AddComponent<Button>();
        Ref<AchievementsBehaviour> self(this);
        button->onClick.AddListener([self, index] {
            if (self) self->SelectTrophy(index);
        });
        ++index;
    }
}

void AchievementsBehaviour::ShowCurrentPage() {
    // With 30 trophies at 12 a page, page 1 shows indices 12 to 23 and page 2 shows 24 to 29, cut
    // short by the min.
    const int first = currentPage * achievementsPerPage;
    const int end = std::min(first + achievementsPerPage, static_cast<int>(achievementObjects.size()));
    for (int i = 0; i < static_cast<int>(achievementObjects.size()); ++i)
        if (GameObject* trophy = achievementObjects[static_cast<size_t>(i)].Get()) trophy->SetActive(i >= first && i < end);
}

void AchievementsBehaviour::UpdatePageButtons() {
    // With 0 pages the test is 0 < -1, so the next button is disabled as well.
    if (btnNextPage) btnNextPage->SetInteractable(currentPage < Pages() - 1);
    if (btnPrevPage) btnPrevPage->SetInteractable(currentPage > 0);
}

void AchievementsBehaviour::ResetInitialTooltips() {
    if (panelTitleTxt) panelTitleTxt->SetText("ACHIEVEMENTS");
    if (tooltipText) tooltipText->SetText("Tap a trophy!");
}

void AchievementsBehaviour::NextPage() {
    if (currentPage >= Pages() - 1) return;
    ++currentPage;
    ShowCurrentPage();
    UpdatePageButtons();
    UISoundManager::Play("click1");
    ResetInitialTooltips();
}

void AchievementsBehaviour::PreviousPage() {
    if (currentPage <= 0) return;
    --currentPage;
    ShowCurrentPage();
    UpdatePageButtons();
    UISoundManager::Play("click1");
    ResetInitialTooltips();
}

void AchievementsBehaviour::SelectTrophy(int index) {
    if (index < 0 || index >= static_cast<int>(achievementObjects.size())) return;
    GameObject* trophy = achievementObjects[static_cast<size_t>(index)].Get();
    if (!trophy) return;
    // Shrinking the old trophy before growing the new one lets a second tap on the same trophy
    // leave it enlarged.
    if (GameObject* previous = currentlySelectedTrophy.Get()) previous->transform()->SetLocalScale(Vector3(1, 1, 1));
    currentlySelectedTrophy = trophy;
    trophy->transform()->SetLocalScale(Vector3(1.1f, 1.1f, 1.1f));
    const auto& row = std::next(Config::AchievementsDict().begin(), index)->second;
    if (tooltipText) {
        tooltipText->SetText(row.Description);
        tooltipText->gameObject()->SetActive(true);
    }
    if (panelTitleTxt) panelTitleTxt->SetText(row.Name);
    UISoundManager::Play("click1");
}

// The trophies and currentPage are kept; the next opening replaces the trophies and clamps the
// page.
void AchievementsBehaviour::CloseAchievements() {
    if (tooltipText) tooltipText->gameObject()->SetActive(false);
    if (achievementsPanel) achievementsPanel->SetActive(false);
    if (UIFunctions* ui = UIFunctions::Instance()) ui->TogglePlayerBar(true);
    UISoundManager::Play("close");
}
