#pragma once
// The loading screen's behaviour: the progress bar, a random background and fish, and a message
// with cycling dots, or the connection-error text once a login could not reach the backend.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Ui.h"

class LoadingUI : public engine::Component {
public:
    // The screen created last; null once it is gone, so calls through it then do nothing.
    static LoadingUI* Instance() { return instance_.Get(); }
    static const std::array<const char*, 36> loadingMessages;
    static constexpr const char* kConnectionError = "Please check internet connection..";

    engine::Ref<engine::Image> progressBar;  // set on the template
    engine::Ref<engine::Image> bgImage;      // set on the template
    engine::Ref<engine::Text> loadingText;   // its one label, taken at start
    engine::Ref<engine::Image> fishImage;    // set on the template
    bool isErrorState = false;
    std::string errorMessage;

    void Awake() override;
    void Start() override;

    void UpdateProgress(float progress);
    void ShowConnectionError();
    float progress() const;

private:
    engine::Coroutine MessageSequence();
    void PickFish();
    static engine::Ref<LoadingUI> instance_;
};
