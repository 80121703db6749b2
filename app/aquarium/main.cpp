// The game executable: parses the command line, opens the window (or an offscreen target when
// headless), loads the first scene and runs the frame loop at 60 frames a second.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/DemoScene.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/WindowGraphics.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "backend/client/Client.h"
#include "game/Backend/GameBackend.h"
#include "game/Core/GameServices.h"
#include "game/Scenes/GameScenes.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Window and target sizes accepted by --size.
constexpr long kMinSide = 64;
constexpr long kMaxSide = 16384;
constexpr double kFrameTime = 1.0 / 60.0;
// The first scene holds the persistent services and runs the start-up road.
constexpr const char* kFirstScene = GameScenes::kStartScene;

struct Options {
    std::filesystem::path dataDir;
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::filesystem::path screenshot;
    std::string scene;
    std::string backendUrl;  // empty: the embedded backend
    int width = kWidth;
    int height = kHeight;
};

void Usage(std::ostream& out) {
    out << "usage: aquarium [--data-dir DIR] [--headless] [--frames N] [--seconds S]\n"
           "                [--screenshot FILE] [--scene NAME] [--backend URL] [--size WxH]\n"
           "  --data-dir DIR     keep saves and settings in DIR (default: $XDG_DATA_HOME/aquarium)\n"
           "  --headless         no window and no sound device; with --frames or --seconds,\n"
           "                     frames run as fast as they can\n"
           "  --frames N         quit after N frames\n"
           "  --seconds S        quit after S seconds (game time at 60 frames a second)\n"
           "  --screenshot FILE  write the last frame as a PNG\n"
           "  --scene NAME       start in scene NAME\n"
           "  --backend URL      use the backend server at URL (default: the embedded backend,\n"
           "                     kept in the data folder)\n"
           "  --size WxH         window size, and the picture size of a headless screenshot\n"
           "                     (default 1280x720)\n";
}

// Ctrl-C or a polite kill ends the run through the normal quit, so the game saves. (With a
// window SDL turns these signals into a quit event itself.)
std::atomic<bool> gStopRequested{false};
extern "C" void OnStopSignal(int) { gStopRequested = true; }

// Whole and positive or zero; no trailing junk.
std::optional<long> ParseCount(const std::string& s) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || errno != 0 || v < 0) return std::nullopt;
    return v;
}

// "WxH" with both sides whole numbers in [kMinSide, kMaxSide].
std::optional<std::pair<int, int>> ParseSize(const std::string& s) {
    const size_t x = s.find('x');
    if (x == std::string::npos) return std::nullopt;
    const std::optional<long> w = ParseCount(s.substr(0, x));
    const std::optional<long> h = ParseCount(s.substr(x + 1));
    if (!w || !h || *w < kMinSide || *h < kMinSide || *w > kMaxSide || *h > kMaxSide) return std::nullopt;
    return std::pair<int, int>{int(*w), int(*h)};
}

std::optional<double> ParseSeconds(const std::string& s) {
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0' || errno != 0 || !std::isfinite(v) || v < 0) return std::nullopt;
    return v;
}

// nullopt after printing the reason; `exitCode` says how to leave.
std::optional<Options> Parse(int argc, char** argv, int& exitCode) {
    Options o;
    exitCode = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::cerr << "aquarium: " << arg << " needs a value\n";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            Usage(std::cout);
            exitCode = 0;
            return std::nullopt;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--data-dir") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                std::cerr << "aquarium: --data-dir needs a folder\n";
                return std::nullopt;
            }
            o.dataDir = v;
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            o.frames = ParseCount(v);
            if (!o.frames) {
                std::cerr << "aquarium: --frames needs a whole number, not \"" << v << "\"\n";
                return std::nullopt;
            }
        } else if (arg == "--seconds") {
            if (!value(v)) return std::nullopt;
            o.seconds = ParseSeconds(v);
            if (!o.seconds) {
                std::cerr << "aquarium: --seconds needs a number of seconds, not \"" << v << "\"\n";
                return std::nullopt;
            }
        } else if (arg == "--screenshot") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                std::cerr << "aquarium: --screenshot needs a file name\n";
                return std::nullopt;
            }
            o.screenshot = v;
        } else if (arg == "--scene") {
            if (!value(v)) return std::nullopt;
            o.scene = v;
        } else if (arg == "--backend") {
            if (!value(v)) return std::nullopt;
            if (!v.starts_with("http://") && !v.starts_with("https://")) {
                std::cerr << "aquarium: --backend needs an http:// or https:// URL\n";
                return std::nullopt;
            }
            o.backendUrl = v;
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            const auto size = ParseSize(v);
            if (!size) {
                std::cerr << "aquarium: --size needs WIDTHxHEIGHT, each " << kMinSide << " to " << kMaxSide
                          << " pixels, not \"" << v << "\"\n";
                return std::nullopt;
            }
            o.width = size->first;
            o.height = size->second;
        } else {
            std::cerr << "aquarium: unknown option \"" << arg << "\"\n";
            Usage(std::cerr);
            return std::nullopt;
        }
    }
    exitCode = 0;
    return o;
}

// Frames to run, when the command line limits them (the smaller limit wins).
std::optional<long> FrameLimit(const Options& o) {
    std::optional<long> limit = o.frames;
    if (o.seconds) {
        long fromSeconds = std::lround(std::ceil(*o.seconds / kFrameTime - 1e-6));
        if (!limit || fromSeconds < *limit) limit = fromSeconds;
    }
    return limit;
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    std::optional<Options> options = Parse(argc, argv, exitCode);
    if (!options) return exitCode;
    const Options& o = *options;

    engine::EngineOptions eo;
    eo.headless = o.headless;
    eo.dataFolder = o.dataDir;
    engine::Engine engine(eo);

    std::unique_ptr<engine::Graphics> graphics;
    if (!o.headless) {
        graphics = engine::WindowGraphics::Create("Aquarium", o.width, o.height, true);
        if (!graphics) {
            engine::Log::Error("aquarium: cannot open a window (try --headless)");
            return 1;
        }
    } else if (!o.screenshot.empty()) {
        graphics = engine::OffscreenGraphics::Create(o.width, o.height);
        if (!graphics) return 1;
    }
    // Without a target the screen still has the asked shape, so layouts and cameras follow it.
    if (!graphics) engine::Screen::SetSize(o.width, o.height);
    engine::RenderSystem render(engine, graphics.get());
    // Headless runs draw only the frame a screenshot needs.
    render.SetDrawing(!o.headless);

    auto backendClient = GameBackend::MakeClient(PlayFabAuthManager::kTitleId, o.backendUrl,
                                                 engine::Application::DataFolder());
    GameBackend::SetClient(backendClient.get());
    GameScenes::RegisterAll();
    engine::DemoScene::Register();  // still reachable with --scene EngineDemo
    std::string scene = o.scene.empty() ? std::string(kFirstScene) : o.scene;
    if (!engine.LoadSceneNow(scene)) {
        engine::Log::Error("aquarium: no scene \"" + scene + "\"");
        return 1;
    }

    if (o.headless) {
        std::signal(SIGINT, OnStopSignal);
        std::signal(SIGTERM, OnStopSignal);
    }
    const std::optional<long> limit = FrameLimit(o);
    bool captured = false;
    auto capture = [&] {
        if (!graphics || o.screenshot.empty()) return;
        render.DrawFrame();
        captured = graphics->SaveScreenshot(o.screenshot);
        if (captured) engine::Log::Info("aquarium: wrote " + o.screenshot.string());
    };

    // A window, or a headless run with no end, keeps to real time; a limited headless run steps
    // fixed frames as fast as it can.
    const bool realTime = !o.headless || !limit;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long frame = 0; !limit || frame < *limit; ++frame) {
        bool quit = false;
        if (!o.headless) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) quit = true;
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    engine.SendApplicationPause(true);
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESTORED)
                    engine.SendApplicationPause(false);
                engine::Input::HandleEvent(e);
            }
        }
        if (quit || gStopRequested) break;

        const bool lastFrame = limit && frame + 1 == *limit;
        double dt = kFrameTime;
        if (realTime) {
            // Hold to 60 frames a second; a long stall counts as at most a few frames.
            auto next = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameTime));
            std::this_thread::sleep_until(next);
            auto now = Clock::now();
            dt = std::min(std::chrono::duration<double>(now - last).count(), 0.1);
            last = now;
        }
        engine.Step(float(dt));
        if (lastFrame) capture();
        if (engine.quitRequested()) break;
    }
    if (!captured) capture();
    engine.Quit();
    // The quit's save and statistics get a short wait for their answers before the client goes.
    GameServices::FinishAtQuit(std::chrono::milliseconds(3000));
    GameBackend::SetClient(nullptr);
    return !o.screenshot.empty() && !captured ? 1 : 0;
}
