#pragma once
// Easing curves by name. An ease maps linear progress 0..1 to eased progress; every curve
// starts at exactly 0 and ends at exactly 1, so a finished tween lands on its end value.

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

namespace Easing {
inline constexpr float DefaultOvershoot = 1.70158f;  // back eases: about 10 % overshoot
inline constexpr float DefaultPeriod = 0.3f;         // elastic eases, as a fraction of the duration

// Eased progress for linear progress t (clamped to 0..1). `overshoot` shapes the back eases and is
// the amplitude (at least 1) of the elastic ones; `period` is the elastic oscillation period.
float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot, float period = DefaultPeriod);

// "OutBack" -> Ease::OutBack; exact, case-sensitive names. Empty for an unknown name.
std::optional<Ease> FromName(std::string_view name);
std::string_view Name(Ease ease);
}  // namespace Easing

}  // namespace engine
