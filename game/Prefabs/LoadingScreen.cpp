#include "game/Prefabs/LoadingScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "game/Backend/LoadingUI.h"

using namespace engine;

namespace {

Ref<GameObject> gShown;

GameObject* Build() {
    GameObject* root = GameObject::Create("LoadingScreen");
    auto child = [&](const char* name) { return GameObject::Create(name, root->transform()); };

    auto* bg = child("Background")->AddComponent<ScreenImage>();
    bg->color = Color(0.06f, 0.25f, 0.42f, 1);
    auto* fish = child("FishImage")->AddComponent<ScreenImage>();
    child("LoadingText")->AddComponent<ScreenText>();
    auto* bar = child("ProgressBar")->AddComponent<ScreenImage>();
    bar->color = Color(0.98f, 0.78f, 0.25f, 1);
    (void)fish;

    auto* ui = root->AddComponent<LoadingUI>();
    ui->progressBar = bar;
    ui->bgImage = bg;
    return root;
}

}  // namespace

namespace LoadingScreen {

void Register() { Templates::Register(kPath, Build); }

GameObject* Show() {
    if (gShown && !gShown->IsPendingDestroy()) return gShown.Get();
    if (!Templates::Exists(kPath)) Register();
    GameObject* screen = Instantiate(kPath);
    if (!screen) return nullptr;
    DontDestroyOnLoad(screen);
    gShown = screen;
    return screen;
}

void Hide() {
    GameObject* screen = gShown.Get();
    gShown = nullptr;
    if (screen) Destroy(screen, 0.3f);
}

bool IsShown() { return gShown && !gShown->IsPendingDestroy(); }

}  // namespace LoadingScreen
