#pragma once
// The achievements window: one trophy per achievement of the table, in its order, on a paged grid,
// bright when unlocked and faded when not; a tapped trophy grows a little and shows its name and
// description. The page survives closing while the scene lives. One per scene (`Instance`). Its
// tree is Prefabs::BuildAchievementsWindow, which binds the fields below.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class RectTransform;
class Text;
}  // namespace engine

class AchievementsBehaviour : public engine::Component {
public:
    static AchievementsBehaviour* Instance() { return instance_.Get(); }
    void Awake() override;
    void Start() override;

    void OpenAchievements();
    void CloseAchievements();
    void NextPage();
    void PreviousPage();
    // A trophy's tap, by its place in the table.
    void SelectTrophy(int index);
    bool IsOpen() const;

    // Whole cells of the grid along each axis, multiplied; at least one, so paging always ends.
    static int TrophiesPerPage(engine::Vector2 gridSize, engine::Vector2 cellSize, engine::Vector2 spacing);
    // Pages of `count` trophies, `perPage` a page (single precision, rounded up).
    static int PageCount(int count, int perPage);

    engine::Ref<engine::GameObject> achievementsPanel;
    engine::Ref<engine::Button> closeBtn, btnNextPage, btnPrevPage;
    engine::Ref<engine::RectTransform> grid;
    engine::Prefab achievementPrefab;
    engine::Ref<engine::Text> tooltipText, panelTitleTxt;

    std::vector<engine::Ref<engine::GameObject>> achievementObjects;
    int achievementsPerPage = 12;
    int currentPage = 0;
    engine::Ref<engine::GameObject> currentlySelectedTrophy;

private:
    void CalculateAchievementsPerPage();
    void PopulateAchievements();
    void ShowCurrentPage();
    void UpdatePageButtons();
    void ResetInitialTooltips();
    int Pages() const;
    engine::Vector2 cellSize_, spacing_;
    bool hasGridLayout_ = false;
    static engine::Ref<AchievementsBehaviour> instance_;
};
