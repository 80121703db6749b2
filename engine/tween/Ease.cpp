/*
 * Turns linear tween progress into eased progress with closed-form formulas, and maps eases to and
 * from their names. Evaluate settles both ends of the range first, then picks a formula by ease;
 * bounce and elastic go through two helper curves that are mirrored or halved for the other forms.
 * An Out curve is its In curve turned around, 1 - f(1 - t), and an InOut curve squeezes one of
 * each into the two halves, meeting at 0.5. Nothing here keeps state, so calls can come in any
 * order.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic curve of amplitude a (>= 1) and period p, rising from 0 towards 1 with growing swings.
float InElastic(float t, float a, float p) {
    // asin(1 / a) is NaN for an amplitude below 1, and the sine divides by p, so both are brought
    // into range first.
    if (a < 1) a = 1;
    if (p <= 0) p = Easing::DefaultPeriod;
    // Phase shift that makes the curve end on 1: at t = 1 the power is 1 and the sine is -1/a,
    // giving -(a * -1/a) = 1.
    float s = p / (2 * kPi) * std::asin(1 / a);
    t -= 1;
    return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
}

// Both name lookups read this table, so a new Ease needs a row here and a larger array size as
// well as a case in Evaluate.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"}, {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"}, {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"}, {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"}, {Ease::OutQuint, "OutQuint"}, {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"}, {Ease::OutExpo, "OutExpo"}, {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"}, {Ease::OutCirc, "OutCirc"}, {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot, float period) {
    // The ends are constants because some formulas miss them: InExpo would give 2^-10, about
    // 0.001, at t = 0.
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    const float s = overshoot;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = 1 - t; return 1 - u * u * u; }
        case Ease::InOutCubic: { float u = 1 - t; return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u; }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: { float u = 1 - t; return 1 - u * u * u * u; }
        case Ease::InOutQuart: { float u = 1 - t; return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u; }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: { float u = 1 - t; return 1 - u * u * u * u * u; }
        case Ease::InOutQuint: { float u = 1 - t; return t < 0.5f ? 16 * t * t * t * t * t : 1 - 16 * u * u * u * u * u; }
        case Ease::InExpo: return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: { float u = t - 1; return std::sqrt(1 - u * u); }
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1 - std::sqrt(1 - 4 * t * t))
                            : 0.5f * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
        case Ease::InElastic: return InElastic(t, overshoot, period);
        case Ease::OutElastic: return 1 - InElastic(1 - t, overshoot, period);
        case Ease::InOutElastic:
            // A zero or negative period stays so after the 1.5 factor, and InElastic then falls
            // back to DefaultPeriod.
            return t < 0.5f ? 0.5f * InElastic(2 * t, overshoot, period * 1.5f)
                            : 1 - 0.5f * InElastic(2 - 2 * t, overshoot, period * 1.5f);
        // Negative while t < s / (s + 1), about 0.63 by default: t = 0.5 gives about -0.088, so
        // results can leave 0..1.
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: { float u = t - 1; return u * u * ((s + 1) * u + s) + 1; }
        case Ease::InOutBack: {
            float k = s * 1.525f;
            if (t < 0.5f) { float u = 2 * t; return 0.5f * (u * u * ((k + 1) * u - k)); }
            float u = 2 * t - 2;
            return 0.5f * (u * u * ((k + 1) * u + k) + 2);
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
    }
    // Reached only by a value outside the enumerators, which then behaves as Linear.
    return t;
}

std::optional<Ease> Easing::FromName(std::string_view name) {
    for (const auto& [ease, n] : kNames)
        if (n == name) return ease;
    return std::nullopt;
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view Easing::Name(Ease ease) {
    for (const auto& [e, n] : kNames)
        if (e == ease) return n;
    return "Linear";
}

}  // namespace engine
