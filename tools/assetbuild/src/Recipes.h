#pragma once
// Turns the source tree (assets/) into build jobs, one per output asset.
//
//   art/style.txt                 shared drawing variables (outline colour, PPU, ...)
//   art/fish/palette.txt          colour -> BASE DARK LIGHT PALE STRIPE shades
//   art/fish/species.txt          species -> size and its markings; bodies/<Species>.svg templates
//   art/fish/markings/<M>.svg     overlay drawn inside the body, first line may recolour parts
//   art/fish/unique.txt           unique fish -> size; unique/<Type>.svg drawings
//   art/decorations/*.txt         decoration rows and skin colours; *.svg templates
//   art/*.sprites                 every other sheet, one line each (see ExpandSpriteList)
//   sound/sfx|music|ambience/     one description per clip, named as the clip
//   data/*.txt                    copied as they are
#include <filesystem>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "Builder.h"
#include "Template.h"

namespace assetbuild {

struct SpriteLine {
    std::string output;    // resource path without extension
    std::string templ;     // template path relative to art/
    double width = 1, height = 1;
    bool pixels = false;   // size given in pixels instead of world units
    int frames = 1;
    float pivotX = 0.5f, pivotY = 0.5f;
    std::array<int, 4> border{0, 0, 0, 0};
    bool single = false;
    std::string sliceName; // slice base name when it differs from the file name
    std::string animator;  // resource path of a flip-book descriptor, if any
    std::string clip;      // resource path of the same flip-book as a clip, if any
    std::string collider;  // resource path of a polygon collider traced from frame 0, if any
    double fps = 8;
    Vars vars;
};

// One line per sheet: <output> <template> size=WxH|px=WxH [frames=N] [pivot=X,Y] [border=l,b,r,t]
// [single] [animator=<path>] [clip=<path>] [fps=F] [collider=<path>] [slice=<name>] [VAR=value ...]; "@for X = a b c" ... "@end" repeats the lines
// between with $X replaced; '#' starts a comment. A value "@<file>" pastes that drawing fragment.
std::vector<SpriteLine> ExpandSpriteList(const std::string& text);

struct Sources {
    std::filesystem::path root;  // assets/
    int ppu = 16;  // the engine's sprite density
};

std::vector<Job> CollectJobs(const Sources& sources);

// The fish types the sources define, regular ones (species x colour x markings) then unique ones.
std::vector<std::string> FishTypes(const std::filesystem::path& root);

}  // namespace assetbuild
