#pragma once
// Whether a bite has taken the dish away at a point, judged on the drawn pixels of
// the masked layers of a draw list (the dish and what masks it).
#include <functional>
#include <optional>
#include <string>

#include "platform/core/draw_list.h"

namespace tc {

// Draws a list and tells how bright (0..1) it is at a world point; nullopt when it
// cannot draw.
using LightProbe = std::function<std::optional<float>(const DrawList&, float x, float y)>;

// Empty when at (x, y) some masked layer would show without its masks and shows not
// at all with them; otherwise what is there instead.
std::string holeAt(const DrawList& list, float x, float y, const LightProbe& probe);

}  // namespace tc
