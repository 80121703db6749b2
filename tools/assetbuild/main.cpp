// assetbuild: builds the runtime asset tree from assets/, and draws contact sheets of it.
//   assetbuild build <assets> <tree> [--jobs N] [--stamp FILE] [--ppu N]
//   assetbuild contact <tree> <out.png> [--frames] [--cell PX] <folder>...
//   assetbuild contacts <tree> <outdir>      one contact sheet per family
//   assetbuild fishtypes <assets>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Builder.h"
#include "ContactSheet.h"
#include "Recipes.h"
#include "Util.h"

using namespace assetbuild;

// Misuse exits with 2, while a build or drawing that fails exits with 1, so a calling script can
// tell the two apart.
static int Usage() {
    std::fprintf(stderr,
                 "usage: assetbuild build <assets> <tree> [--jobs N] [--stamp FILE] [--ppu N]\n"
                 "       assetbuild contact <tree> <out.png> [--frames] [--cell PX] <folder>...\n"
                 "       assetbuild contacts <tree> <outdir>\n"
                 "       assetbuild fishtypes <assets>\n");
    return 2;
}

int main(int argc, char** argv) {
    // Each command takes at least one operand after its name, so argv[2] exists everywhere below
    // this check.
    if (argc < 3) return Usage();
    std::string cmd = argv[1];
    try {
        if (cmd == "build" && argc >= 4) {
            // 16 pixels per unit holds unless --ppu replaces it. The value must be settled before
            // CollectJobs, which works out sheet sizes from it and puts it in the hashed inputs,
            // so a new value rebuilds the sheets.
            Sources src{argv[2], 16};
            std::filesystem::path tree = argv[3];
            // hardware_concurrency may return 0 when the count is unknown; max turns that into one
            // thread.
            unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
            std::string stamp;
            // Options are read as flag and value pairs, and i + 1 < argc guarantees that argv[i +
            // 1] exists.
            for (int i = 4; i + 1 < argc; i += 2) {
                if (!std::strcmp(argv[i], "--jobs")) jobs = static_cast<unsigned>(std::stoi(argv[i + 1]));
                else if (!std::strcmp(argv[i], "--stamp")) stamp = argv[i + 1];
                else if (!std::strcmp(argv[i], "--ppu")) src.ppu = std::stoi(argv[i + 1]);
                else return Usage();
            }
            auto start = std::chrono::steady_clock::now();
            // CollectJobs finishes before RunJobs starts, so a bad line in a sprite list throws
            // while the tree is still untouched.
            auto result = RunJobs(CollectJobs(src), tree, jobs);
            double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            for (const auto& e : result.errors) std::fprintf(stderr, "assetbuild: error: %s\n", e.c_str());
            std::printf("assetbuild: %d built, %d up to date, %d removed in %.2f s\n", result.built, result.skipped,
                        result.removed, secs);
            // The stamp is written only when no job failed. After a failed run an older stamp
            // keeps its old time, so whatever compares times still sees the tree as out of date.
            if (!result.errors.empty()) return 1;
            if (!stamp.empty()) WriteFileAtomically(stamp, "ok\n");
            return 0;
        }
        if (cmd == "contact" && argc >= 5) {
            bool frames = false;
            int cell = 96;
            std::vector<std::string> folders;
            for (int i = 4; i < argc; ++i) {
                if (!std::strcmp(argv[i], "--frames")) frames = true;
                else if (!std::strcmp(argv[i], "--cell") && i + 1 < argc) cell = std::stoi(argv[++i]);
                else folders.push_back(argv[i]);
            }
            int n = WriteContactSheet(argv[2], folders, argv[3], frames, cell);
            std::printf("assetbuild: %d sheets drawn into %s\n", n, argv[3]);
            return 0;
        }
        if (cmd == "contacts" && argc == 4) {
            struct Family {
                const char* name;
                std::vector<std::string> folders;
                bool frames;
                int cell;
            };
            // An item is as wide as the cell size times the largest frame count, so families drawn
            // with all frames use small cells: four frames at 48 pixels take 4 * 48 + 4 = 196.
            const Family families[] = {
                {"fish", {"Art/Fish", "Art/FishSpecial"}, false, 110},
                {"decorations", {"Art/Decorations"}, true, 40},
                {"backgrounds", {"Art/Backgrounds", "Art/FishingLayers"}, false, 160},
                {"character", {"Art/CharacterCustomization", "Art/Character"}, false, 64},
                {"rod", {"Art/RodCustomization"}, false, 64},
                {"interface", {"Art/UI", "Art/RankBadges", "Art/Notifications", "Art/MiniGame", "Art/Fishing", "Art/Scene"}, true, 48},
            };
            // A family without a single sheet makes WriteContactSheet throw, which ends the loop;
            // the pictures of earlier families stay on disk.
            for (const auto& f : families) {
                std::filesystem::path out = std::filesystem::path(argv[3]) / (std::string(f.name) + ".png");
                int n = WriteContactSheet(argv[2], f.folders, out, f.frames, f.cell);
                std::printf("assetbuild: %s: %d sheets in %s\n", f.name, n, out.c_str());
            }
            return 0;
        }
        if (cmd == "fishtypes") {
            for (const auto& t : FishTypes(argv[2])) std::printf("%s\n", t.c_str());
            return 0;
        }
    } catch (const std::exception& e) {
        // A number that std::stoi cannot read also ends up here, so it exits with 1 and prints no
        // usage text.
        std::fprintf(stderr, "assetbuild: %s\n", e.what());
        return 1;
    }
    // Reached by an unknown command and by a known one with the wrong number of arguments.
    return Usage();
}
