/*
 * Shapes linear progress into the curves that animations use, and finds a curve by its content
 * name. Both functions are stateless; a new curve needs a case in applyEase and a row in kNames.
 */
#include "platform/core/easing.h"

#include <cmath>
#include <numbers>

namespace tc {

float applyEase(Ease ease, float t) {
  // Pins both ends exactly, whatever the formula gives: OutElastic would otherwise end near
  // 1.0005.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // Sets how far the back curves overshoot. InBack at 0.5 gives about -0.088, so results can leave
  // [0, 1].
  constexpr float kBack = 1.70158f;
  constexpr float kPi = std::numbers::pi_v<float>;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 + 4 * (t - 1) * (t - 1) * (t - 1);
    case Ease::InBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Ease::OutElastic: {
      constexpr float kPeriod = 0.3f;
      return std::pow(2.0f, -10 * t) * std::sin((t - kPeriod / 4) * (2 * kPi) / kPeriod) + 1;
    }
    // Four equally steep parabolas, shifted so that neighbours meet. At t = 1/2.75 the first gives
    // 1 and the second 0.25 + 0.75 = 1.
    case Ease::OutBounce: {
      if (t < 1 / 2.75f) return 7.5625f * t * t;
      if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
      }
      if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
      }
      t -= 2.625f / 2.75f;
      return 7.5625f * t * t + 0.984375f;
    }
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
  }
  return t;
}

// Matching is case-sensitive, and out is left untouched when the name is unknown.
bool parseEase(std::string_view name, Ease& out) {
  struct Entry {
    std::string_view name;
    Ease ease;
  };
  static constexpr Entry kNames[] = {
      {"linear", Ease::Linear},         {"inQuad", Ease::InQuad},
      {"outQuad", Ease::OutQuad},       {"inOutQuad", Ease::InOutQuad},
      {"outCubic", Ease::OutCubic},     {"inOutCubic", Ease::InOutCubic},
      {"inBack", Ease::InBack},         {"outBack", Ease::OutBack},
      {"outElastic", Ease::OutElastic}, {"outBounce", Ease::OutBounce},
      {"inOutSine", Ease::InOutSine},
  };
  for (const auto& e : kNames) {
    if (e.name == name) {
      out = e.ease;
      return true;
    }
  }
  return false;
}

}  // namespace tc
