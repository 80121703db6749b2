#pragma once
// The memory game's grid: rows of three places, each a button whose background is the place and
// whose image shows one fish of the parade. It is filled in the shuffled order, grows in place by
// place, and marks a right tap green and a wrong one red with a shake.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace engine

// One place of the grid (made from its template): the cell the rows lay out, the background
// that is the button, and the fish image "fishImg" on it.
class MemoryGridPlace : public engine::Component {
public:
    engine::Ref<engine::Image> background, fishImg;
    engine::Ref<engine::Button> button;
};

class MemoryGrid : public engine::Component {
public:
    engine::Ref<engine::GameObject> fishGrid;
    engine::Prefab rowTemplate, placeTemplate;
    std::vector<engine::Ref<MemoryGridPlace>> places;
    std::shared_ptr<engine::Sprite> correctAnswerBg, wrongAnswerBg, regularEntrySprite;

    // Empties the grid, then makes ceil(count / 3) rows "FishRow{n}" of places "Item{n}"; a place's
    // tap calls `onClick` with its number in the grid.
    void Generate(int count, std::function<void(int)> onClick);
    void Clear();
    // Place p shows the fish of parade number shuffled[p], at its picture's size.
    void Populate(const std::vector<std::string>& types, const std::vector<int>& shuffled);
    void AnimateIn();
    bool Shows(int p) const;
    void MarkCorrect(int p);
    // The shake's end puts the plain background back and calls `done`.
    void MarkWrong(int p, std::function<void()> done);
};
