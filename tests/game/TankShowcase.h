#pragma once
// What the full-tank pictures, tests and benchmark fill a tank with: 19 fish of eleven species
// (shoalers, a jellyfish, an octopus, a pufferfish) and 25 decorations across the floor.

namespace TankShowcase {

inline constexpr const char* kFish[] = {
    "GoldfishRedStriped",    "GoldfishOrangeStriped", "GoldfishYellowLightfins", "GoldfishRedTopandtail",
    "HerringRedDarkfins",    "HerringBlueLighttail",  "HerringRedPalebellied",   "DiscusBlueStriped",
    "DiscusRedLightbody",    "AngelBlackStriped",     "AngelBlueStriped",        "KoiRedLightbody",
    "KoiBlueSidestriped",    "JellyBlueLightbody",    "UniquePufferfish",        "OctopusBlackBugeyed",
    "ClownfishBlackDarkfins", "GuppyBlackDarkfins",   "CarpBlackBugeyed"};

inline constexpr const char* kDecorations[] = {
    "SandMdFlat",       "SandSmMound",        "ShadowMdGrey",        "CastleWhite",
    "ShellBlue",        "SnailBlue",          "SeasnailBlue",        "UrchinBlack",
    "ConchBlue",        "SkullWhite",         "ShadowSmSand",        "EasterHeadGrey",
    "StarfishSmYellow", "ClamSmPink",         "TreasureChestNormal", "LighthouseRed",
    "RockPlantSmGreen", "HelmetGrey",         "OutcropGreen",        "BlobfishPearlsPink",
    "SharkfinPearlsGrey", "AnchorPearlsGrey", "CrabMdPearlsOrange",  "SubmarinePearlsYellow",
    "RockFormationHgGrey"};

}  // namespace TankShowcase
