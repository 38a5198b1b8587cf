#pragma once
#include <string_view>

namespace tc {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  OutElastic,
  OutBounce,
  InOutSine,
};

// Maps linear progress t in [0, 1] onto the curve; every curve starts at 0 and ends at 1.
float applyEase(Ease ease, float t);
// Names as content writes them ("outBack", "linear"); false if unknown.
bool parseEase(std::string_view name, Ease& out);

}  // namespace tc
