/*
 * Dresses a character by flattening its body, top, face, eyes and head item into one texture,
 * pixel by pixel, while boat and hand pictures go straight to their own displays. Wear and Show
 * store the worn sprites in members, and Compose rebuilds the picture from those members plus body
 * and eyeShape, so these two must be set before the call that should show them. Wear looks its
 * item names up in the customization tables before it fetches a sprite. When the face changes, the
 * hands are tinted by a tone found in its sprite's name.
 */
#include "game/UI/CharacterLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/Core/AssetManager.h"

using namespace engine;

// The world sprite is asked first when both kinds of display are bound.
CharacterLook::SpritePtr CharacterLook::Display::Shown() const {
    if (sprite) return sprite->sprite();
    if (image) return image->sprite();
    return nullptr;
}

// The image branch comes first because the last line moves the pointer away; the other way round
// the image would be tested against an emptied pointer and disabled.
void CharacterLook::Display::Show(SpritePtr s) {
    if (image) {
        image->SetEnabled(s != nullptr);
        image->SetSprite(s);
    }
    if (sprite) sprite->SetSprite(std::move(s));
}

// Asks in the same order as Shown; white is the answer when nothing is bound, and so also what
// HandsColor reports then.
Color CharacterLook::Display::color() const {
    if (sprite) return sprite->color();
    if (image) return image->color();
    return Color::White();
}

void CharacterLook::Display::SetColor(Color c) {
    if (sprite) sprite->SetColor(c);
    if (image) image->SetColor(c);
}

// Eyes and Hands have no table and give null, which ItemSprite turns into no picture.
const OrderedMap<std::string, Config::CustomizationItem>* CharacterLook::Table(Part part) {
    switch (part) {
        case Part::Head: return &Config::HeadCustomizationDict();
        case Part::Top: return &Config::TopCustomizationDict();
        case Part::Face: return &Config::FaceCustomizationDict();
        case Part::Boat: return &Config::BoatCustomizationDict();
        default: return nullptr;
    }
}

CharacterLook::SpritePtr CharacterLook::ItemSprite(Part part, const std::string& key) {
    const auto* table = Table(part);
    // An empty name means nothing is worn and returns quietly; an unknown one, below, also leaves
    // a warning in the log.
    if (key.empty() || !table) return nullptr;
    const Config::CustomizationItem* row = table->get(key);
    if (!row) {
        Log::Warning("No character item is called \"" + key + "\"; that part shows nothing");
        return nullptr;
    }
    SpritePtr cached;
    switch (part) {
        case Part::Head: cached = AssetManager::GetHeadSprite(key); break;
        case Part::Top: cached = AssetManager::GetTopSprite(key); break;
        case Part::Face: cached = AssetManager::GetFaceSprite(key); break;
        case Part::Boat: cached = AssetManager::GetBoatSprite(key); break;
        default: break;
    }
    // The cache fills at the player's load; a scene built before that reads the table's picture.
    return cached ? cached : SpriteAssets::Load(row->ImagePath);
}

// The members are set directly instead of through Show, so the figure is composed once and not
// again for each part. The hands come last because their tone is read from the new face_.
void CharacterLook::Wear(const Config::CharacterCustomizationData& look) {
    head_ = ItemSprite(Part::Head, look.HeadName);
    top_ = ItemSprite(Part::Top, look.TopName);
    face_ = ItemSprite(Part::Face, look.FaceName);
    eyeColor_ = look.EyeColor;
    boat.Show(ItemSprite(Part::Boat, look.BoatName));
    Compose();
    MatchHandsToFace();
}

// Boat and hands return early because they are not layers of the figure; the head, top and face
// fall through to Compose.
void CharacterLook::Show(Part part, SpritePtr sprite) {
    switch (part) {
        case Part::Head: head_ = std::move(sprite); break;
        case Part::Top: top_ = std::move(sprite); break;
        case Part::Face: face_ = std::move(sprite); break;
        case Part::Boat: boat.Show(std::move(sprite)); return;
        case Part::Hands: hands.Show(std::move(sprite)); return;
        case Part::Eyes: return;
    }
    Compose();
    if (part == Part::Face) MatchHandsToFace();
}

// For the head, top and face this gives the stored layer, not the composed picture, which is on
// the figure display.
CharacterLook::SpritePtr CharacterLook::Shown(Part part) const {
    switch (part) {
        case Part::Head: return head_;
        case Part::Top: return top_;
        case Part::Face: return face_;
        case Part::Boat: return boat.Shown();
        case Part::Hands: return hands.Shown();
        case Part::Eyes: return eyeShape;
    }
    return nullptr;
}

// The eye colour is baked into the composed pixels, so a new one means composing again.
void CharacterLook::SetEyeColor(Color c) {
    eyeColor_ = c;
    Compose();
}

// The tone's name may stand anywhere in the sprite's name: a face called "Round_ToneMed_2" gives
// the second tone.
void CharacterLook::MatchHandsToFace() {
    if (!face_) return;
    for (const HandsTone& tone : HandsTones()) {
        if (face_->name().find(tone.face) != std::string::npos) {
            hands.SetColor(tone.colour);
            return;
        }
    }
}

namespace {

// One layer of the figure: its picture and the colour it is drawn in.
struct Layer {
    // Borrowed from the component's shared pointers for the length of one Compose; null means the
    // layer is not worn and is skipped.
    const Sprite* sprite;
    Color tint;
};

}  // namespace

// Makes two passes over the layers: the first measures the box that holds them all, the second
// blends them into a texture of that size. The array's order is the drawing order, so moving an
// entry changes what covers what.
void CharacterLook::Compose() {
    const Layer layers[] = {{body.get(), Color::White()},
                            {top_.get(), Color::White()},
                            {face_.get(), Color::White()},
                            {eyeShape.get(), eyeColor_},
                            {head_.get(), Color::White()}};
    // The box around every layer, in pixels from the shared pivot (x right, y up).
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    // Lets the first layer set the box by itself; otherwise the starting zeros would count as a
    // corner and stretch the box to the pivot even where no layer reaches it.
    bool any = false;
    for (const Layer& l : layers) {
        if (!l.sprite || !l.sprite->texture()) continue;
        const Vector2 pivot = l.sprite->pivotPixels();
        // A sprite 40 wide and 60 high with its pivot at (20, 10) spans x from -20 to 20 and y
        // from -10 to 50.
        const float left = -pivot.x, bottom = -pivot.y;
        const float right = left + l.sprite->rect().width, top = bottom + l.sprite->rect().height;
        minX = any ? std::min(minX, left) : left;
        minY = any ? std::min(minY, bottom) : bottom;
        maxX = any ? std::max(maxX, right) : right;
        maxY = any ? std::max(maxY, top) : top;
        any = true;
    }
    if (!any) {
        figure.Show(nullptr);
        return;
    }
    const int width = static_cast<int>(std::lround(maxX - minX)), height = static_cast<int>(std::lround(maxY - minY));
    // The texture is kept while the size stays the same, and must then be wiped, or the previous
    // outfit would show through wherever the new one is transparent.
    if (!canvas_ || canvas_->width() != width || canvas_->height() != height) {
        canvas_ = Texture::Create(width, height);
        canvas_->set_name("CharacterFigure");
    } else {
        canvas_->Fill(Color::Clear());
    }
    // Each layer over those below, as the layers would be drawn one on another.
    for (const Layer& l : layers) {
        if (!l.sprite || !l.sprite->texture()) continue;
        const Texture& texture = *l.sprite->texture();
        const Rect& r = l.sprite->rect();
        const Vector2 pivot = l.sprite->pivotPixels();
        // Canvas rows count downwards from the top while the box has y up, so the row offset is
        // the gap between the two top edges. For the 40 by 60 sprite with pivot (20, 10), in a box
        // with minX -30 and maxY 70, the layer starts at column -20 + 30 = 10 and row 70 - (60 -
        // 10) = 20.
        const int offsetX = static_cast<int>(std::lround(-pivot.x - minX));
        const int offsetY = static_cast<int>(std::lround(maxY - (r.height - pivot.y)));
        const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Color src = texture.GetPixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y);
                // The tint multiplies, so a white pixel of the eyes' shape becomes exactly the eye
                // colour and a darker one a shade of it.
                src = Color(src.r * l.tint.r, src.g * l.tint.g, src.b * l.tint.b, src.a * l.tint.a);
                // Skipping clear pixels also keeps the combined alpha above zero, which the
                // division in `over` needs.
                if (src.a <= 0) continue;
                const Color dst = canvas_->GetPixel(offsetX + x, offsetY + y);
                // Blends with colours not premultiplied by alpha: a half-opaque pixel over an
                // opaque one gives 0.5 + 1 * 0.5 = 1, and each channel becomes the mean of the
                // two.
                const float a = src.a + dst.a * (1 - src.a);
                auto over = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
                canvas_->SetPixel(offsetX + x, offsetY + y,
                                  Color(over(src.r, dst.r), over(src.g, dst.g), over(src.b, dst.b), a));
            }
        }
    }
    canvas_->Apply();
    // The pivot becomes a fraction of the new picture, so the figure stays in place when an item
    // enlarges the box: minX -30 in a width of 80 gives 0.375. The body's pixels per unit keep the
    // figure at the body's scale.
    auto sprite = Sprite::Create(canvas_, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)),
                                 Vector2(-minX / static_cast<float>(width), -minY / static_cast<float>(height)),
                                 body ? body->pixelsPerUnit() : kPixelsPerUnit);
    if (sprite) sprite->set_name("CharacterFigure");
    figure.Show(std::move(sprite));
}

const std::array<Color, 9>& CharacterLook::EyeColors() {
    static const std::array<Color, 9> colours = {
        Color(0.016f, 0.082f, 0.157f, 1), Color(0.851f, 0.141f, 0.235f, 1), Color(0.451f, 0.224f, 0.18f, 1),
        Color(0.271f, 0.51f, 0.224f, 1),  Color(0.612f, 0.725f, 0.231f, 1), Color(1, 0.847f, 0.196f, 1),
        Color(0.427f, 0.541f, 0.553f, 1), Color(0.11f, 0.573f, 0.655f, 1),  Color(0.753f, 0.231f, 0.58f, 1)};
    return colours;
}

// The order matters if a face's name holds more than one of these, since MatchHandsToFace stops at
// the first match.
const std::array<CharacterLook::HandsTone, 4>& CharacterLook::HandsTones() {
    static const std::array<HandsTone, 4> tones = {
        HandsTone{"ToneLight", Color(1, 0.854f, 0.675f, 1)}, HandsTone{"ToneMed", Color(0.922f, 0.612f, 0.431f, 1)},
        HandsTone{"ToneDark", Color(0.514f, 0.247f, 0.204f, 1)}, HandsTone{"ToneAsiatic", Color(1, 0.718f, 0.384f, 1)}};
    return tones;
}

// The limit is a distance of 1e-5 with alpha included, so one step of an 8-bit channel (1/255,
// about 1.5e-5 when squared) already counts as a different colour.
bool CharacterLook::SameColor(Color a, Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}
