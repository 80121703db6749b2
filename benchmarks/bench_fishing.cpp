// Cost of choosing one catch: the whole rule chain and weighted draw over every fish type's four
// frames (as the asset cache hands them out), at each location and for a beginner.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "engine/render/Texture.h"
#include "game/Core/Data/Config.h"
#include "game/Fishing/CatchSelector.h"

namespace {

const CatchSelector::SpriteList& AllFishSprites() {
    static const CatchSelector::SpriteList sprites = [] {
        CatchSelector::SpriteList out;
        auto texture = engine::Texture::Create(1, 1);
        for (const auto& type : Config::AllFishTypes()) {
            for (int frame = 0; frame < 4; ++frame) {
                auto s = engine::Sprite::Create(texture);
                s->set_name(type + "_" + std::to_string(frame));
                out.push_back(s);
            }
        }
        return out;
    }();
    return sprites;
}

const char* const kLocations[] = {"river", "lake", "coast", "ocean", "jungle"};

void BM_SelectCatch(benchmark::State& state) {
    const bool beginner = state.range(1) != 0;
    CatchSelector selector;
    CatchSelector::Angler angler;
    angler.currentLocationName = kLocations[state.range(0)];
    angler.isBeginnerMode = beginner;
    angler.isOwned = [](const std::string&) { return false; };
    angler.bottleFish = {"UniqueDace", "UniqueStripedbeakfish", "UniqueBitterling", "UniqueTadpole", "UniquePomfret"};
    auto bottle = engine::Sprite::Create(engine::Texture::Create(1, 1));
    std::mt19937 rng(42);
    const auto& sprites = AllFishSprites();
    for (auto _ : state) {
        benchmark::DoNotOptimize(selector.SelectFishWithProbability(sprites, angler, bottle, rng));
    }
    state.SetLabel(std::string(angler.currentLocationName) + (beginner ? " beginner" : ""));
}
BENCHMARK(BM_SelectCatch)->ArgsProduct({{0, 1, 2, 3, 4}, {0}})->Args({0, 1});

}  // namespace
