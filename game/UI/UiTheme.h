#pragma once
// The interface's look in one place: its colours, the sprites its screens are made of, and the
// named text styles every screen's texts use.
#include "engine/core/Math.h"

namespace UiTheme {

// The dim layer behind a window, and the darker one behind a hint.
inline constexpr engine::Color kWindowDim{0.02f, 0.05f, 0.15f, 0.55f};
inline constexpr engine::Color kHintDim{0.02f, 0.05f, 0.15f, 0.6f};
// The sea's blue: behind the loading screen until its picture is there, and behind a scene's world.
inline constexpr engine::Color kSeaBlue{0.06f, 0.25f, 0.42f, 1};
// The band a loading message reads on, and the loading bar's fill.
inline constexpr engine::Color kLabelBand{0.03f, 0.12f, 0.24f, 1};
inline constexpr engine::Color kLoadingFill{0.98f, 0.78f, 0.25f, 1};
// The flash of a counter that refuses (not enough coins or pearls).
inline constexpr engine::Color kRefusedFlash{1, 0, 0, 1};

inline constexpr const char* kPanel = "Art/UI/Sliced/PanelBlue";
inline constexpr const char* kPanelDark = "Art/UI/Sliced/PanelBlueDark";
inline constexpr const char* kBtnGreen = "Art/UI/BtnsArrows/BtnGreen";
inline constexpr const char* kBtnBlue = "Art/UI/BtnsArrows/BtnBlue";
inline constexpr const char* kBtnGrey = "Art/UI/BtnsArrows/BtnGrey";
inline constexpr const char* kBtnRed = "Art/UI/BtnsArrows/BtnRed";
inline constexpr const char* kBarTrack = "Art/UI/Bars/BarTrack";
inline constexpr const char* kBarFillGreen = "Art/UI/Bars/BarFillGreen";
inline constexpr const char* kCoin = "Art/UI/Currency/CoinMed";
inline constexpr const char* kPearl = "Art/UI/Currency/Pearl";

// Text styles, by name: "Body" (5), "BodyRight", "Button" (5 bold), "Large" (6), "LargeLeft",
// "Name" (6 bold), "Title" (8 bold), "Heading" (9 bold), "Counter" (7, never wrapping),
// "Loading" (7). Defines them (again: the same).
void DefineTextStyles();

}  // namespace UiTheme
