#pragma once
// The rules the three minigames share around a round: the last score kept on the device, the way
// back to the chooser, and the round's end (the score submitted, then the scene loaded afresh).
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class Text;
}

namespace MiniGameRound {

inline constexpr const char* kChooserScene = "MiniGameSelect";

// The stored last score as a plain number, or the text hidden when there is none.
void ShowLastScore(engine::Text* lastScoreText, const std::string& key);
// Gives the button `action` on `self`; once `self` is gone the tap does nothing.
template <class T>
void Wire(const engine::Ref<engine::Button>& button, T* self, void (T::*action)()) {
    if (engine::Button* b = button.Get())
        b->onClick.AddListener([ref = engine::Ref<T>(self), action] {
            if (T* t = ref.Get()) (t->*action)();
        });
}

// Stored and written out at once.
void StoreLastScore(const std::string& key, int score);
// The back button: forgets the last score, "close", and the chooser with a save of the player.
void BackToMiniGameSelect(const std::string& lastScoreKey);

// Submits the score, waits for the backend's answer (at most 3 s of frame time), then half a
// second, then loads the current scene again directly, without a save. Hosted by the game, so it
// ends with the scene; an answer after that only marks a flag nobody reads.
engine::Coroutine SubmitScoreAndReloadScene(std::string minigameName, int score);

}  // namespace MiniGameRound
