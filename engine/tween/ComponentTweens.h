#pragma once
// Tweens on components: the target helpers and generic property tweens that every component kind
// (sprite renderers, UI images, texts, canvas groups, rect transforms) builds its helpers from.
// A component's tween ends quietly once the component or its object is destroyed.

#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"

namespace engine::Tweens {

// Keyed by the component and owned by its object: Kill(component) and Kill(gameObject) both stop it.
template <class C>
    requires std::derived_from<C, Component>
TweenTarget TargetOf(C* component) {
    if (!component) return TweenTarget{nullptr, nullptr, [] { return false; }};
    Ref<Component> ref(component);
    return TweenTarget{component, component->gameObject(), [ref] {
                           const Component* c = ref.Get();
                           return c != nullptr && !c->IsPendingDestroy();
                       }};
}

// A property of a component through its getter and setter member functions, e.g.
//   Tweens::Property(image, &Image::fillAmount, &Image::SetFillAmount, 1.0f, 1.5f)
template <class C, class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get, C&>>>
    requires std::derived_from<C, Component>
Tween Property(C* component, Get get, Set set, std::type_identity_t<T> end, float duration,
               TweenProperty property = TweenProperty::Any) {
    Ref<C> ref(component);
    TweenTarget target = TargetOf(component);
    target.property = property;
    return To(std::function<T()>([ref, get] { return static_cast<T>(std::invoke(get, *ref.Get())); }),
              std::function<void(T)>([ref, set](T v) {
                  if (C* c = ref.Get()) std::invoke(set, *c, v);
              }),
              end, duration, std::move(target));
}

// Any value, living as long as `owner` does: the safe form for lambdas that capture a component.
//   Tweens::To(this, [this] { return shown; }, [this](float v) { shown = v; }, 10.0f, 1.0f)
template <class C, class T>
    requires std::derived_from<C, Component>
Tween To(C* owner, std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set,
         T end, float duration) {
    return To(std::move(get), std::move(set), end, duration, TargetOf(owner));
}

template <class C>
concept HasColor = requires(C& c, Color col) {
    { c.color() } -> std::convertible_to<Color>;
    c.SetColor(col);
};
template <class C>
concept HasAlpha = requires(C& c, float a) {
    { c.alpha() } -> std::convertible_to<float>;
    c.SetAlpha(a);
};

// Colour of anything with color() / SetColor(Color).
template <class C>
    requires std::derived_from<C, Component> && HasColor<C>
Tween ColorTo(C* component, Color end, float duration) {
    return Property(component, [](C& c) { return Color(c.color()); }, [](C& c, Color v) { c.SetColor(v); }, end,
                    duration, TweenProperty::Color);
}

// Alpha of the colour (color()/SetColor) or of alpha()/SetAlpha (canvas groups).
template <class C>
    requires std::derived_from<C, Component> && (HasColor<C> || HasAlpha<C>)
Tween Fade(C* component, float alpha, float duration) {
    if constexpr (HasAlpha<C>) {
        return Property(component, [](C& c) { return static_cast<float>(c.alpha()); },
                        [](C& c, float a) { c.SetAlpha(a); }, alpha, duration, TweenProperty::Color);
    } else {
        return Property(component, [](C& c) { return Color(c.color()).a; },
                        [](C& c, float a) { c.SetColor(Color(c.color()).WithAlpha(a)); }, alpha, duration,
                        TweenProperty::Color);
    }
}

template <class C>
concept HasAnchoredPosition = requires(C& c, Vector2 v) {
    { c.anchoredPosition() } -> std::convertible_to<Vector2>;
    c.SetAnchoredPosition(v);
};
template <class C>
concept HasSizeDelta = requires(C& c, Vector2 v) {
    { c.sizeDelta() } -> std::convertible_to<Vector2>;
    c.SetSizeDelta(v);
};
template <class C>
concept HasFillAmount = requires(C& c, float f) {
    { c.fillAmount() } -> std::convertible_to<float>;
    c.SetFillAmount(f);
};

// Rect transforms: anchored position (both axes or one) and size.
template <class C>
    requires std::derived_from<C, Component> && HasAnchoredPosition<C>
Tween AnchorPos(C* rect, Vector2 end, float duration) {
    return Property(rect, [](C& c) { return Vector2(c.anchoredPosition()); },
                    [](C& c, Vector2 v) { c.SetAnchoredPosition(v); }, end, duration,
                    TweenProperty::AnchoredPosition);
}
template <class C>
    requires std::derived_from<C, Component> && HasAnchoredPosition<C>
Tween AnchorPosX(C* rect, float x, float duration) {
    return Property(rect, [](C& c) { return Vector2(c.anchoredPosition()).x; },
                    [](C& c, float v) { c.SetAnchoredPosition({v, Vector2(c.anchoredPosition()).y}); }, x, duration,
                    TweenProperty::AnchoredPosition);
}
template <class C>
    requires std::derived_from<C, Component> && HasAnchoredPosition<C>
Tween AnchorPosY(C* rect, float y, float duration) {
    return Property(rect, [](C& c) { return Vector2(c.anchoredPosition()).y; },
                    [](C& c, float v) { c.SetAnchoredPosition({Vector2(c.anchoredPosition()).x, v}); }, y, duration,
                    TweenProperty::AnchoredPosition);
}
template <class C>
    requires std::derived_from<C, Component> && HasSizeDelta<C>
Tween SizeDelta(C* rect, Vector2 end, float duration) {
    return Property(rect, [](C& c) { return Vector2(c.sizeDelta()); }, [](C& c, Vector2 v) { c.SetSizeDelta(v); },
                    end, duration, TweenProperty::Size);
}
// Filled images.
template <class C>
    requires std::derived_from<C, Component> && HasFillAmount<C>
Tween FillAmount(C* image, float end, float duration) {
    return Property(image, [](C& c) { return static_cast<float>(c.fillAmount()); },
                    [](C& c, float v) { c.SetFillAmount(v); }, end, duration, TweenProperty::Fill);
}

}  // namespace engine::Tweens
