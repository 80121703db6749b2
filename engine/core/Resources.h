#pragma once
// Resources by path from the runtime asset tree. Paths are relative, '/'-separated and
// case-sensitive ("Art/Fish/GoldfishRedStriped"); they never leave the tree: absolute paths,
// "." and ".." parts, empty parts, backslashes and NUL are refused. Extensions are found by the
// caller's list, so "Sound/SFX/error" can mean error.wav. Folder listings are sorted by name.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    // The tree's root: AQUARIUM_ASSET_ROOT if set, else "assets" next to the executable or one
    // level up (build/app/aquarium -> build/assets), else ./assets.
    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path DefaultRoot();

    static bool IsValidPath(std::string_view path);
    // The file for `path`, trying each extension in order (".png"); a path that already names a
    // file matches as it is. nullopt when invalid, missing or outside the tree.
    static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                        std::initializer_list<std::string_view> extensions = {});
    static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                        const std::vector<std::string>& extensions);
    static bool IsFolder(std::string_view path);

    struct Entry {
        std::string name;          // file name without its extension, or the folder's name
        std::string path;          // resource path ("Art/Fish/Goldfish")
        std::string extension;     // ".png"; empty for folders
        std::filesystem::path file;
        bool isFolder = false;
    };
    // Direct items of a folder ("" is the root), sorted by name, then extension.
    static std::vector<Entry> List(std::string_view folder);
    // Every file under a folder, depth first, sorted by resource path.
    static std::vector<Entry> ListRecursive(std::string_view folder);

    // Text resources: ".txt", ".json", ".csv", ".xml" or no extension.
    static std::optional<std::string> ReadText(std::string_view path);
    static std::optional<std::vector<uint8_t>> ReadBytes(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions = {});
};

}  // namespace engine
