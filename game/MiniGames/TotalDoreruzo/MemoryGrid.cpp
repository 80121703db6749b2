/*
 * Builds the grid's cells from templates, fills them with fish pictures and plays the reveal and
 * the answers to taps. Generate must run before Populate, and Populate before AnimateIn or the
 * marks, because each works on what the one before left in the places list. An index in that list
 * is the place number used throughout, from the tap callback to MarkCorrect and MarkWrong. A place
 * without a sprite counts as not shown: it stays inactive and the animations pass over it.
 */
#include "game/MiniGames/TotalDoreruzo/MemoryGrid.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAssets.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "game/Core/AssetManager.h"
#include "game/MiniGames/TotalDoreruzo/MemoryRules.h"
#include "game/Sound/UISoundManager.h"

namespace Log = engine::Log;

void MemoryGrid::Clear() {
    places.clear();
    if (engine::GameObject* grid = fishGrid.Get())
        for (engine::Transform* child : grid->transform()->children()) engine::Destroy(child->gameObject());
}

void MemoryGrid::Generate(int count, std::function<void(int)> onClick) {
    Clear();
    engine::GameObject* grid = fishGrid.Get();
    if (!grid) return;
    const std::vector<int> rows = MemoryRules::RowSizes(count);
    for (size_t r = 0; r < rows.size(); ++r) {
        engine::GameObject* row = engine::Instantiate(rowTemplate, grid->transform());
        if (!row) return;
        row->SetName("FishRow" + std::to_string(r + 1));
        for (int i = 0; i < rows[r]; ++i) {
            engine::GameObject* go = engine::Instantiate(placeTemplate, row->transform());
            if (!go) continue;
            go->SetName("Item" + std::to_string(i + 1));
            MemoryGridPlace* place = go->GetComponent<MemoryGridPlace>();
            // Keeps places without a fish image out of the list, since Populate and Shows use
            // fishImg without testing it.
            if (!place || !place->fishImg) continue;
            // Taken before the place is added, so numbers run on across rows without gaps: with
            // nine places, the first cell of the second row is number 3. The listener holds its
            // own copies of the number and of onClick, so it outlives this call.
            const int index = static_cast<int>(places.size());
            places.emplace_back(place);
            if (engine::Button* button = place->button.Get())
                button->onClick.AddListener([onClick, index] {
                    if (onClick) onClick(index);
                });
        }
    }
}

// Needs at least as many entries in shuffled as places to fill, each a valid index into types.
// With types A, B, C and shuffled 2, 0, 1, the places show C, A, B.
void MemoryGrid::Populate(const std::vector<std::string>& types, const std::vector<int>& shuffled) {
    const size_t c = std::min(types.size(), places.size());
    // Hides every place first, so one beyond the number of types, or one whose sprite fails to
    // load below, stays hidden instead of keeping an earlier fish.
    for (auto& place : places) {
        if (!place) continue;
        place->fishImg->SetSprite(nullptr);
        place->gameObject()->SetActive(false);
    }
    for (size_t p = 0; p < c; ++p) {
        MemoryGridPlace* place = places[p].Get();
        if (!place) continue;
        const std::string& type = types[static_cast<size_t>(shuffled[p])];
        std::shared_ptr<engine::Sprite> first;
        if (const AssetManager::SpriteList* frames = AssetManager::GetFishSprites(type); frames && !frames->empty())
            first = frames->front();
        if (!first) first = engine::SpriteAssets::Load("Art/Fish/" + type);
        if (!first) {
            Log::Error("[PopulateGridWithFish] Failed to load sprites for fish type: " + type);
            continue;
        }
        engine::Image* image = place->fishImg.Get();
        image->SetSprite(first);
        image->preserveAspect = true;
        image->SetNativeSize();
        // Read only after SetNativeSize has fitted the image to its sprite; background and cell
        // then take the same size.
        const engine::Vector2 size = image->GetComponent<engine::RectTransform>()->sizeDelta();
        if (auto* bg = place->background.Get()) bg->GetComponent<engine::RectTransform>()->SetSizeDelta(size);
        place->GetComponent<engine::RectTransform>()->SetSizeDelta(size);
        place->gameObject()->SetActive(true);
    }
    Log::Info("[PopulateGridWithFish] " + std::to_string(c) + " of " + std::to_string(places.size()) +
              " places filled");
}

bool MemoryGrid::Shows(int p) const {
    if (p < 0 || p >= static_cast<int>(places.size()) || !places[static_cast<size_t>(p)]) return false;
    return places[static_cast<size_t>(p)]->fishImg->sprite() != nullptr;
}

void MemoryGrid::AnimateIn() {
    UISoundManager::Play("DoreruzoReveal");
    for (size_t i = 0; i < places.size(); ++i) {
        if (!Shows(static_cast<int>(i))) continue;
        MemoryGridPlace* place = places[i].Get();
        // The delay follows the place number, so a hidden place leaves a pause: place 8 starts at
        // 0.8 s and ends at 1.3 s, whether or not those before it are shown.
        const float delay = 0.1f * static_cast<float>(i);
        engine::Transform* t = place->transform();
        // Scale and alpha drop to zero now, not when the tween starts, or the place would be
        // visible during its delay.
        t->SetLocalScale(engine::Vector3(0, 0, 1));
        engine::Tweens::Scale(t, engine::Vector3::One(), 0.5f).SetEase(engine::Ease::OutBack).SetDelay(delay);
        if (engine::Image* bg = place->background.Get()) {
            engine::Color c = bg->color();
            c.a = 0;
            bg->SetColor(c);
            engine::Tweens::Fade(bg, 1.0f, 0.5f).SetEase(engine::Ease::OutQuad).SetDelay(delay);
        }
    }
}

void MemoryGrid::MarkCorrect(int p) {
    if (!Shows(p)) return;
    MemoryGridPlace* place = places[static_cast<size_t>(p)].Get();
    // A place already found takes no second tap; Generate makes new buttons for the next grid.
    if (engine::Button* b = place->button.Get()) b->SetInteractable(false);
    if (engine::Image* bg = place->background.Get()) bg->SetSprite(correctAnswerBg);
    engine::Transform* t = place->transform();
    engine::Sequence grow = engine::Tweens::NewSequence();
    grow.Append(engine::Tweens::Scale(t, engine::Vector3(1.2f, 1.2f, 1), 0.2f).SetEase(engine::Ease::OutQuad));
    grow.Append(engine::Tweens::Scale(t, engine::Vector3::One(), 0.2f).SetEase(engine::Ease::OutBack));
}

void MemoryGrid::MarkWrong(int p, std::function<void()> done) {
    if (!Shows(p)) {
        // A place that is not shown has nothing to shake, but the caller still gets its callback,
        // here before MarkWrong returns.
        if (done) done();
        return;
    }
    MemoryGridPlace* place = places[static_cast<size_t>(p)].Get();
    engine::Image* bg = place->background.Get();
    if (bg) bg->SetSprite(wrongAnswerBg);
    // The background shakes, not the cell: the row lays its cells out every frame.
    engine::Transform* shaken = bg ? bg->transform() : place->transform();
    // The callback holds a Ref and a shared sprite rather than a raw pointer or this, so if the
    // image is gone when it runs, the sprite change is skipped and done is still called.
    engine::Ref<engine::Image> background(bg);
    auto regular = regularEntrySprite;
    engine::Tweens::ShakePosition(shaken, 0.5f, engine::Vector3(3, 0, 0), 20, 90, true)
        .SetEase(engine::Ease::OutElastic)
        .OnComplete([background, regular, done] {
            if (engine::Image* b = background.Get()) b->SetSprite(regular);
            if (done) done();
        });
}
