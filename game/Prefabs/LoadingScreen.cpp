#include "game/Prefabs/LoadingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAssets.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiBuilder.h"
#include "game/Backend/LoadingUI.h"
#include "game/UI/Backdrop.h"
#include "game/UI/UIFunctions.h"
#include "game/UI/UiTheme.h"

using namespace engine;

namespace {

GameObject* Build() {
    UiTheme::DefineTextStyles();
    UiNode root = UiNode::Canvas("LoadingScreen", LoadingScreen::kSortingOrder);
    auto* ui = root.go()->AddComponent<LoadingUI>();
    // A screen that takes every tap: nothing under it reacts while loading.
    // The fishing spot covers the screen with its proportions kept; the fish swims in its water,
    // 120 of the art's 180 rows down, below the highest horizon of the spots.
    UiNode bg = root.Child("Background").Fill().Image(LoadingScreen::kDefaultBackground).Taps().Bind(ui->bgImage)
                    .Add<BackdropCover>();
    if (!ui->bgImage->sprite()) bg.Color(UiTheme::kSeaBlue);
    bg.Child("FishImage")
        .Anchor({0.5f, 60.0f / 180.0f})
        .Pos(0, 0)
        .Size(24, 30)
        .Image(LoadingScreen::kDefaultFish)
        .NativeSize()
        .Bind(ui->fishImage);
    ui->fishImage->preserveAspect = true;
    // The bar and the label keep to the bottom of the screen, under the fish on every shape. The
    // label sits on an opaque band so it reads on any background.
    root.Child("LabelBand").Anchor({0.5f, 0}).Pos(0, 11).Size(200, 14).Image().Color(UiTheme::kLabelBand)
        .Child("LoadingText").Size(200, 14).Text("", "Loading");
    // A plain colour: a filled image stretches its sprite whole, and the fill sprite's rounded ends
    // would smear into blocks across the bar.
    root.Child("BarTrack").Anchor({0.5f, 0}).Pos(0, 27).Size(160, 10).Image(UiTheme::kBarTrack)
        .Child("ProgressBar").Size(154, 4).Image().Color(UiTheme::kLoadingFill).Filled(Image::FillMethod::Horizontal, 0)
        .Bind(ui->progressBar);
    return root.go();
}

}  // namespace

namespace LoadingScreen {

void Register() { Templates::Register(kPath, Build); }

GameObject* Show() {
    UIFunctions* ui = UIFunctions::Instance();
    if (!ui) {
        Log::Warning("No interface service; the loading screen is not shown");
        return nullptr;
    }
    if (!Templates::Exists(kPath)) Register();
    ui->ShowLoadingScreen();
    return ui->activeLoadingScreen.Get();
}

void Hide() {
    if (UIFunctions* ui = UIFunctions::Instance()) ui->HideLoadingScreen();
}

bool IsShown() {
    UIFunctions* ui = UIFunctions::Instance();
    return ui && ui->activeLoadingScreen && !ui->activeLoadingScreen->IsPendingDestroy();
}

}  // namespace LoadingScreen
