#pragma once
// Several players of the real game sharing one backend: the real service in the process (its
// recovery mails in an outbox folder) or the aquarium-backend program over HTTP. Each player has
// a data folder and a secure store of their own that outlive the player's runs; a run is the game
// started from "StartScene" in a headless engine on the real asset tree, an offscreen target of a
// chosen size, taps and typing through the real input queue and pointer routing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "backend/ServerProcess.h"
#include "backend/client/Client.h"
#include "backend/client/Transport.h"
#include "backend/server/Service.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SecureStore.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/Backend/GameBackend.h"
#include "game/Backend/LoginManager.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "game/Core/Data/Config.h"
#include "game/Core/Data/FirstTimeActionKeys.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Prefabs/LoadingScreen.h"
#include "game/Scenes/GameScenes.h"
#include "game/Social/SocialPanelBehaviour.h"
#include "game/UI/HintManager.h"
#include "game/UI/SettingsManager.h"
#include "tests/support/Tap.h"

namespace socialtest {

namespace fs = std::filesystem;

class SocialWorld {
public:
    enum class Kind { Embedded, Http };

    explicit SocialWorld(Kind kind) : kind_(kind) {
        engine::Log::SetQuiet(getenv("SOCIAL_LOG") == nullptr);
        engine::SecureStore::UseMemoryOnly(true);
        root_ = fs::temp_directory_path() / ("social-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::remove_all(root_);
        fs::create_directories(root_ / "server");
        if (kind == Kind::Embedded) {
            backend::ServiceConfig config;
            config.databasePath = (root_ / "server" / "backend.sqlite").string();
            config.titleId = PlayFabAuthManager::kTitleId;
            config.passwordCost = backend::PasswordCost::Minimum();
            config.outboxFolder = (root_ / "server" / "outbox").string();
            config.fishTypes.insert(Config::AllFishTypes().begin(), Config::AllFishTypes().end());
            service_ = std::make_shared<backend::Service>(config);
            transport_ = std::make_shared<backend::EmbeddedTransport>(service_);
        } else {
            // The server knows the game's fish, as its deployment would.
            const fs::path types = root_ / "server" / "fish-types.txt";
            {
                std::ofstream out(types);
                for (const std::string& type : Config::AllFishTypes()) out << type << "\n";
            }
            server_ =
                backend::testing::Spawn({"--db", (root_ / "server" / "backend.sqlite").string(), "--port", "0",
                                         "--title-id", PlayFabAuthManager::kTitleId, "--fish-types", types.string()});
            port_ = backend::testing::PortOf(backend::testing::ReadLine(server_.out));
            EXPECT_GT(port_, 0) << "the server did not start";
        }
    }
    ~SocialWorld() {
        Stop();
        if (kind_ == Kind::Http && server_.pid > 0) {
            backend::testing::Signal(server_, SIGTERM);
            backend::testing::Wait(server_);
        }
        transport_.reset();
        service_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
        engine::Log::SetQuiet(false);
    }

    // A client of the same backend outside the game (answers through the main-thread queue).
    std::unique_ptr<backend::Client> OutsideClient() {
        auto post = [](std::function<void()> f) { engine::MainThread::Post(std::move(f)); };
        if (kind_ == Kind::Embedded)
            return std::make_unique<backend::Client>(PlayFabAuthManager::kTitleId, transport_, post);
        backend::ClientSettings settings;
        settings.TitleId = PlayFabAuthManager::kTitleId;
        settings.BackendUrl = "http://127.0.0.1:" + std::to_string(port_);
        return std::make_unique<backend::Client>(settings, post);
    }

    fs::path OutboxFolder() const { return root_ / "server" / "outbox"; }
    fs::path DatabaseFile() const { return root_ / "server" / "backend.sqlite"; }

    // Starts `player`'s game at this window size and waits until it plays in the tank; with
    // `pastLessons` false the first-time hints stay as a new player meets them.
    void Start(const std::string& player, int width = 1280, int height = 720, bool pastLessons = true) {
        Stop();
        current_ = player;
        engine::TestHarness::Options o;
        o.assetRoot = AQUARIUM_BINARY_DIR "/assets";
        harness = std::make_unique<engine::TestHarness>(o);
        const fs::path keep = root_ / "players" / player;
        if (fs::exists(keep)) {
            for (const auto& e : fs::directory_iterator(keep))
                fs::copy(e.path(), harness->dataFolder() / e.path().filename(), fs::copy_options::recursive);
        }
        engine::PlayerPrefs::Reload();
        engine::SecureStore::Remove(PlayFabAuthManager::kPasswordSecret);
        if (auto it = secrets_.find(player); it != secrets_.end())
            engine::SecureStore::Set(PlayFabAuthManager::kPasswordSecret, it->second);
        graphics = engine::OffscreenGraphics::Create(width, height);
        render = std::make_unique<engine::RenderSystem>(harness->engine(), graphics.get());
        render->SetDrawing(false);
        if (kind_ == Kind::Embedded) {
            client = std::make_unique<backend::Client>(
                PlayFabAuthManager::kTitleId, transport_,
                [](std::function<void()> f) { engine::MainThread::Post(std::move(f)); });
        } else {
            client = GameBackend::MakeClient(PlayFabAuthManager::kTitleId, "http://127.0.0.1:" + std::to_string(port_),
                                             harness->dataFolder());
        }
        GameBackend::SetClient(client.get());
        GameScenes::RegisterAll();
        ASSERT_TRUE(harness->LoadScene(GameScenes::kStartScene));
        ASSERT_TRUE(InTank()) << player << " never reached the tank";
        if (pastLessons) DismissHints();
    }
    // A player past the first-time lessons: none of them covers the controls these tests tap.
    void DismissHints() {
        harness->StepFrames(2);
        if (Player* p = Player::Instance())
            for (const std::string& key : FirstTimeActionKeys::All()) p->MarkActionCompleted(key);
        if (HintManager* hints = HintManager::Instance())
            if (engine::Transform* root = hints->transform()->Find("Hints"))
                for (engine::Transform* t : root->children())
                    if (t->gameObject()->activeSelf()) hints->HideHint(t->gameObject());
        engine::Time::SetTimeScale(1);
        harness->StepFrames(2);
    }
    // Ends the run; the player's data folder and stored password are kept for the next.
    void Stop() {
        if (!harness) return;
        Until([] { return !SaveSystem::IsSaving(); }, 60);
        client->WaitForPending(std::chrono::milliseconds(30000));
        harness->StepFrames(1);
        client->WaitForPending(std::chrono::milliseconds(30000));
        if (auto secret = engine::SecureStore::Get(PlayFabAuthManager::kPasswordSecret))
            secrets_[current_] = *secret;
        else
            secrets_.erase(current_);
        const fs::path keep = root_ / "players" / current_;
        fs::remove_all(keep);
        fs::create_directories(keep);
        for (const auto& e : fs::directory_iterator(harness->dataFolder()))
            if (e.path().filename() != GameBackend::kDatabaseFile &&
                e.path().filename().string().rfind("backend.sqlite", 0) != 0)
                fs::copy(e.path(), keep / e.path().filename(), fs::copy_options::recursive);
        GameBackend::SetClient(nullptr);
        client.reset();
        render.reset();
        graphics.reset();
        harness.reset();
        engine::MainThread::DropAll();
        engine::Input::Reset();
    }

    // Steps frames (answers come through the main-thread queue) until `done`, for at most `seconds`.
    bool Until(const std::function<bool()>& done, double seconds = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            harness->StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Lets every call in flight be answered and its answer run, and the calls those answers make
    // (the longest chain, accepting a request, is six calls).
    void Settle() {
        for (int i = 0; i < 12; ++i) {
            client->WaitForPending(std::chrono::milliseconds(20000));
            harness->StepFrames(2);
        }
    }
    bool InTank() {
        return Until([] {
            return engine::SceneManager::GetActiveScene().name == GameScenes::kTankScene && !LoadingScreen::IsShown() &&
                   Player::Instance() && Player::Instance()->OwnedTanks.size() > 0;
        });
    }
    bool FullyLoggedIn() const {
        return PlayFabAuthManager::Instance() && PlayFabAuthManager::Instance()->IsFullyAuthenticated();
    }

    void Tap(const engine::GameObject* go) { testsupport::Tap(*harness, go); }
    void Tap(const engine::Component* c) { testsupport::Tap(*harness, c); }
    // Focuses the field with a tap, empties it and types `text`.
    void Type(engine::InputField* field, const std::string& text) {
        ASSERT_NE(field, nullptr);
        Tap(field);
        field->SetText("");
        engine::Input::InjectText(text);
        harness->StepFrames(2);
        EXPECT_EQ(field->text(), text);
    }
    // The message windows on show, by their first text.
    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        if (engine::GameObject* errors = engine::GameObject::Find("ErrorMessages"))
            for (engine::Transform* t : errors->transform()->children())
                if (!t->gameObject()->IsPendingDestroy())
                    if (auto* text = t->gameObject()->GetComponentInChildren<engine::Text>(true))
                        out.push_back(text->text());
        return out;
    }
    // Closes every message window with its button, as a player would.
    void CloseMessages() {
        for (int i = 0; i < 5 && !Messages().empty(); ++i) {
            engine::GameObject* errors = engine::GameObject::Find("ErrorMessages");
            for (engine::Transform* t : errors->transform()->children())
                if (!t->gameObject()->IsPendingDestroy())
                    if (auto* ok = t->gameObject()->GetComponentInChildren<engine::Button>(true)) {
                        Tap(ok);
                        break;
                    }
        }
    }
    // Writes build/screenshots/<name>.png.
    void Screenshot(const std::string& name) {
        const fs::path dir = AQUARIUM_BINARY_DIR "/screenshots";
        fs::create_directories(dir);
        render->DrawFrame();
        EXPECT_TRUE(graphics->SaveScreenshot((dir / (name + ".png")).string()));
    }

    std::unique_ptr<engine::TestHarness> harness;
    std::unique_ptr<engine::OffscreenGraphics> graphics;
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<backend::Client> client;
    std::shared_ptr<backend::Service> service_;

private:
    Kind kind_;
    fs::path root_;
    std::shared_ptr<backend::EmbeddedTransport> transport_;
    backend::testing::Process server_;
    int port_ = 0;
    std::string current_;
    std::map<std::string, std::string> secrets_;
    static inline int counter_ = 0;
};

using Tab = SocialPanelBehaviour::TabType;
inline constexpr const char* kPassword = "secret123";

// What a player does in the game, by taps and typing.
class Game {
public:
    explicit Game(SocialWorld& w) : w(w) {}

    LoginManager& Login() { return *engine::FindObjectOfType<LoginManager>(true); }
    SocialPanelBehaviour& Panel() { return *SocialPanelBehaviour::Instance(); }

    void OpenLoginWindow() {
        w.Tap(engine::GameObject::Find("BtnSettings"));
        ASSERT_TRUE(SettingsManager::Instance()->IsSettingsOpen());
        w.Tap(SettingsManager::Instance()->loginBtn.Get());
        ASSERT_TRUE(Login().loginWindow->activeInHierarchy());
    }
    // Fills the window in registration mode and confirms; the answer is not waited for.
    void SendRegistration(const std::string& email, const std::string& user, const std::string& password) {
        OpenLoginWindow();
        w.Tap(Login().registerBtn.Get());
        w.Type(Login().emailInput.Get(), email);
        w.Type(Login().usernameInput.Get(), user);
        w.Type(Login().passwordInput.Get(), password);
        w.Tap(Login().confirmBtn.Get());
    }
    void SendLogin(const std::string& user, const std::string& password) {
        OpenLoginWindow();
        w.Type(Login().usernameInput.Get(), user);
        w.Type(Login().passwordInput.Get(), password);
        w.Tap(Login().confirmBtn.Get());
    }
    // Waits for the full login and the tank it reloads.
    void LandsFullyLoggedIn() {
        ASSERT_TRUE(w.Until([&] { return w.FullyLoggedIn(); })) << "no full login";
        ASSERT_TRUE(w.InTank());
        w.Settle();
        w.DismissHints();
    }
    void Register(const std::string& user) {
        SendRegistration(user + "@example.org", user, kPassword);
        LandsFullyLoggedIn();
    }

    void OpenFriends() {
        w.Tap(engine::GameObject::Find("BtnFriends"));
        ASSERT_TRUE(Panel().IsOpen());
        w.Settle();
    }
    void ChooseTab(Tab tab) {
        engine::Button* b = tab == Tab::Friends    ? Panel().friendsBtn.Get()
                            : tab == Tab::Requests ? Panel().requestsBtn.Get()
                                                   : Panel().searchPlayersBtn.Get();
        w.Tap(b);
        w.Settle();
    }
    void Search(const std::string& name) {
        ChooseTab(Tab::Search);
        w.Type(Panel().searchInputField.Get(), name);
        w.Tap(Panel().searchBtn.Get());
        w.Settle();
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (SocialListItem* item : Panel().Items()) out.push_back(item->nameText->text());
        return out;
    }
    SocialListItem* Only() {
        auto items = Panel().Items();
        EXPECT_EQ(items.size(), 1u);
        return items.empty() ? nullptr : items.front();
    }
    std::string EmptyText() {
        engine::Text* t = Panel().listEmptyText.Get();
        return t && t->gameObject()->activeInHierarchy() ? t->text() : std::string();
    }
    bool Badge() { return Panel().navBarNotification && Panel().navBarNotification->activeInHierarchy(); }

    // `from` asks `to` and `to` accepts, through both players' panels; `to`'s run is left going.
    void Befriend(const std::string& from, const std::string& to) {
        w.Start(from);
        OpenFriends();
        Search(to);
        if (SocialListItem* found = Only(); found && found->addBtn->gameObject()->activeInHierarchy())
            w.Tap(found->addBtn.Get());
        w.Settle();
        w.Start(to);
        OpenFriends();
        ChooseTab(Tab::Requests);
        if (SocialListItem* request = Only()) w.Tap(request->acceptBtns.front().Get());
        w.Settle();
        w.Tap(Panel().closeBtn.Get());
    }

    SocialWorld& w;
};

}  // namespace socialtest
