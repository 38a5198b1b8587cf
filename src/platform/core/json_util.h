#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/particles.h"
#include "platform/core/vec.h"

namespace tc {

// Throws std::runtime_error with a short reason on a value of the wrong shape.
Vec3 toVec3(const nlohmann::json& j);
Color toColor(const nlohmann::json& j);  // "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0-1
ParticlePreset parsePreset(const nlohmann::json& j);

}  // namespace tc
