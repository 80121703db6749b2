#include "game/Prefabs/LoadingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAssets.h"
#include "engine/ui/Ui.h"
#include "game/Backend/LoadingUI.h"
#include "game/UI/UIFunctions.h"
#include "game/UI/UiBuild.h"

using namespace engine;

namespace {

GameObject* Build() {
    GameObject* root = uibuild::Canvas("LoadingScreen", LoadingScreen::kSortingOrder);

    GameObject* bgObject = uibuild::Fill("Background", root);
    auto* bg = bgObject->AddComponent<Image>();
    bg->SetColor(Color(0.06f, 0.25f, 0.42f, 1));
    if (auto sprite = SpriteAssets::Load(LoadingScreen::kDefaultBackground)) {
        bg->SetSprite(sprite);
        bg->SetColor(Color::White());
    }
    // A screen that takes every tap: nothing under it reacts while loading.
    bg->raycastTarget = true;

    Image* fish = uibuild::Image("FishImage", root, LoadingScreen::kDefaultFish, {0, 18}, {24, 30});
    if (fish->sprite()) fish->SetNativeSize();
    fish->preserveAspect = true;
    fish->raycastTarget = false;

    // The label sits on a dark band so it reads on any background.
    Image* band = uibuild::Image("LabelBand", root, "", {0, -44}, {200, 14});
    band->SetColor(Color(0.02f, 0.08f, 0.16f, 0.55f));
    band->raycastTarget = false;
    uibuild::Text("LoadingText", band->gameObject(), "", 7, {0, 0}, {200, 14});

    Image* track = uibuild::Image("BarTrack", root, "Art/UI/Bars/BarTrack", {0, -28}, {160, 10});
    track->raycastTarget = false;
    // A plain colour: a filled image stretches its sprite whole, and the fill sprite's rounded ends
    // would smear into blocks across the bar.
    Image* bar = uibuild::Image("ProgressBar", track->gameObject(), "", {0, 0}, {154, 4});
    bar->SetColor(Color(0.98f, 0.78f, 0.25f, 1));
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillOrigin(0);
    bar->raycastTarget = false;

    auto* ui = root->AddComponent<LoadingUI>();
    ui->progressBar = bar;
    ui->bgImage = bg;
    ui->progressBar->SetFillAmount(0);
    return root;
}

}  // namespace

namespace LoadingScreen {

void Register() { Templates::Register(kPath, Build); }

GameObject* Show() {
    UIFunctions* ui = UIFunctions::Instance.Get();
    if (!ui) {
        Log::Warning("No interface service; the loading screen is not shown");
        return nullptr;
    }
    if (!Templates::Exists(kPath)) Register();
    ui->ShowLoadingScreen();
    return ui->activeLoadingScreen.Get();
}

void Hide() {
    if (UIFunctions* ui = UIFunctions::Instance.Get()) ui->HideLoadingScreen();
}

bool IsShown() {
    UIFunctions* ui = UIFunctions::Instance.Get();
    return ui && ui->activeLoadingScreen && !ui->activeLoadingScreen->IsPendingDestroy();
}

}  // namespace LoadingScreen
