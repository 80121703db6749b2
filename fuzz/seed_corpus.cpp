// Writes the fuzz targets' starting corpus with the game's own writers, so the seeds follow the
// save forms as they change: seed_corpus DIR makes DIR/<target>/ for each target.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "FuzzCatalog.h"
#include "engine/core/Log.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/PlayerData.h"

namespace fs = std::filesystem;
using namespace engine::nrbf;

namespace {

bool WriteFile(const fs::path& file, const void* data, size_t size) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return bool(out);
}

// The new game and a player some way in: tanks, fish of two species, a collection, a purse.
std::vector<PlayerData> Records() {
    std::vector<PlayerData> out;
    out.emplace_back(Player(), true);
    Player p;
    p.OwnedTanks.emplace(0, Config::TankData("Seabed", "My First Tank"));
    p.OwnedTanks.emplace(1, Config::TankData("Ship", "Wreck"));
    p.OwnedFish.emplace("a", Config::OwnedFishData(0, 50, "GoldfishRedStriped", "Goldie", "", "", "", false));
    p.OwnedFish.emplace("b", Config::OwnedFishData(1, 80, "GuppyBlue", "Blue", "", "", "", true));
    p.FishCollectionStates.emplace("GoldfishRedStriped",
                                   Config::FishCollectionData(Config::FishCollectionState::Owned, "river"));
    p.FishCollectionStates.emplace("GuppyBlue", Config::FishCollectionData(Config::FishCollectionState::Seen, "lake"));
    p.Coins = 1234;
    p.Pearls = 5;
    out.emplace_back(p, false);
    return out;
}

std::unique_ptr<Object> Item(const Catalog& c, const char* label, int32_t count, Value on, std::unique_ptr<Object> next) {
    auto point = Object::Make(*c.Find("Root+Point"));
    point->Add(float(count)).Add(0.5f);
    auto item = Object::Make(*c.Find("Root+Item"));
    item->Add(label).Add(count).Add(std::move(point)).Add(std::move(on)).Add(std::move(next));
    return item;
}

std::vector<uint8_t> NrbfSeed() {
    const Catalog& c = fuzzcatalog::TheCatalog();
    auto root = Object::Make(*c.Find("Root"));
    Value::List tags, words, items;
    tags.emplace_back("one");
    tags.emplace_back();
    words.emplace_back("shared");
    words.emplace_back("shared");
    items.emplace_back(Item(c, "first", 1, true, nullptr));
    items.emplace_back(Value());
    root->Add("root").Add(true).Add(Value(std::move(tags))).Add(Value(std::move(words)))
        .Add(Item(c, "main", 2, Value(), Item(c, "next", 3, false, nullptr)))
        .Add(Value(std::move(items)));
    std::string error;
    auto bytes = Write(*root, c, &error);
    if (!bytes) std::cerr << "seed_corpus: " << error << "\n";
    return bytes.value_or(std::vector<uint8_t>{});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: seed_corpus DIR\n";
        return 2;
    }
    engine::Log::SetQuiet(true);
    const fs::path dir = argv[1];
    bool ok = true;
    int n = 0;
    for (const PlayerData& record : Records()) {
        const std::string name = "record" + std::to_string(n++);
        const std::vector<uint8_t> binary = record.ToBinary();
        const std::string json = record.ToJson();
        // A seed the reader refuses would start the fuzzer from nothing.
        if (!PlayerData::FromBinary(binary) || !PlayerData::FromJson(json)) {
            std::cerr << "seed_corpus: " << name << " does not read back\n";
            ok = false;
        }
        ok &= WriteFile(dir / "fuzz_save_binary" / (name + ".save"), binary.data(), binary.size());
        ok &= WriteFile(dir / "fuzz_save_json" / (name + ".json"), json.data(), json.size());
    }
    const std::vector<uint8_t> nrbf = NrbfSeed();
    ok &= !nrbf.empty() && Read(nrbf, fuzzcatalog::TheCatalog(), "Root") &&
          WriteFile(dir / "fuzz_nrbf" / "root.bin", nrbf.data(), nrbf.size());
    return ok ? 0 : 1;
}
