#pragma once
// The player character's look on screen, dressed from a look record. Everything that draws a
// character dresses it here (the angler in the boat; a panel drawing someone's character), so an
// item name the character tables do not know (a save's string, a friend's record) never reaches
// the asset cache or a path: that part shows nothing.
//
// The figure (body, top, face, eyes in their colour, head item, bottom to top) is composed into
// one picture whenever a part changes, and shown on one display, so a character costs one
// drawing however it is dressed. The boat and the hands have displays of their own: the rod lies
// between the figure and the hands. A display is a world sprite or an interface image (an image
// without a picture is hidden); any may stay unbound.
//
// The builder binds the displays and the figure's fixed layers, then calls Wear with the look;
// the customiser previews single parts with Show and SetEyeColor.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/Core/Data/Config.h"

namespace engine {
class Image;
class SpriteRenderer;
class Texture;
}  // namespace engine

class CharacterLook : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    enum class Part { Head, Top, Face, Eyes, Boat, Hands };

    struct Display {
        engine::Ref<engine::SpriteRenderer> sprite;
        engine::Ref<engine::Image> image;
        SpritePtr Shown() const;
        void Show(SpritePtr s);
        engine::Color color() const;
        void SetColor(engine::Color c);
    };
    Display figure, boat, hands;
    // The figure's layers every character has: the body under the clothes, and the eyes' shape
    // (drawn light, in the eye colour).
    SpritePtr body, eyeShape;

    // Puts the whole look on: head, top, face and boat items (an empty or unknown name shows
    // nothing), the eye colour, and the hands in the face's tone.
    void Wear(const Config::CharacterCustomizationData& look);
    // A preview of one part (the eyes take a colour, not a picture; the hands follow the face).
    void Show(Part part, SpritePtr sprite);
    SpritePtr Shown(Part part) const;
    void SetEyeColor(engine::Color c);
    engine::Color EyeColor() const { return eyeColor_; }
    engine::Color HandsColor() const { return hands.color(); }
    // The hands take the tone of the face shown: the first tone whose name the face sprite's name
    // holds; with none, they keep their colour.
    void MatchHandsToFace();

    // The sprite of an item of the head, top, face or boat table, from the asset cache (or its
    // table path when the cache is not filled yet); none for a name the table does not know.
    static SpritePtr ItemSprite(Part part, const std::string& key);
    static const OrderedMap<std::string, Config::CustomizationItem>* Table(Part part);

    // The eye colours to choose from, and the hands' tone for each face.
    static const std::array<engine::Color, 9>& EyeColors();
    struct HandsTone {
        const char* face;
        engine::Color colour;
    };
    static const std::array<HandsTone, 4>& HandsTones();
    // Colours count as one when their squared distance is below 1e-10.
    static bool SameColor(engine::Color a, engine::Color b);

private:
    // Draws the figure's layers into one picture and shows it.
    void Compose();

    SpritePtr head_, top_, face_;
    engine::Color eyeColor_ = Config::CharacterCustomizationData().EyeColor;
    std::shared_ptr<engine::Texture> canvas_;
};
