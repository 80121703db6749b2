/*
 * Fills the engine's style table with the interface's named text styles, a name and a set of
 * values at a time.
 */
#include "game/UI/UiTheme.h"

#include "engine/ui/UiBuilder.h"

using namespace engine;

namespace UiTheme {

// Texts pick a style by its name, so a name changed here has to change wherever it is used.
void DefineTextStyles() {
    const Color white = Color::White();
    const auto centre = TextAnchor::MiddleCenter;
    // The values are size, font style, colour, alignment and wrapping, in that order: this one is
    // size 5, normal, white, centred and wrapped.
    UiStyles::Define("Body", {5, FontStyle::Normal, white, centre, HorizontalWrapMode::Wrap});
    UiStyles::Define("BodyRight", {5, FontStyle::Normal, white, TextAnchor::MiddleRight, HorizontalWrapMode::Wrap});
    UiStyles::Define("Button", {5, FontStyle::Bold, white, centre, HorizontalWrapMode::Wrap});
    UiStyles::Define("Large", {6, FontStyle::Normal, white, centre, HorizontalWrapMode::Wrap});
    UiStyles::Define("LargeLeft", {6, FontStyle::Normal, white, TextAnchor::MiddleLeft, HorizontalWrapMode::Wrap});
    UiStyles::Define("Name", {6, FontStyle::Bold, white, centre, HorizontalWrapMode::Wrap});
    UiStyles::Define("Title", {8, FontStyle::Bold, white, centre, HorizontalWrapMode::Wrap});
    UiStyles::Define("Heading", {9, FontStyle::Bold, white, centre, HorizontalWrapMode::Wrap});
    // Big balances run wider than their box rather than breaking onto a second line.
    UiStyles::Define("Counter", {7, FontStyle::Normal, white, centre, HorizontalWrapMode::Overflow});
    UiStyles::Define("Loading", {7, FontStyle::Normal, white, centre, HorizontalWrapMode::Wrap});
}

}  // namespace UiTheme
