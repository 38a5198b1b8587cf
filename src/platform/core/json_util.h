#pragma once
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/particles.h"
#include "platform/core/vec.h"

namespace tc {

// Deeper than anything real content needs, shallow enough that every walk over a parsed
// value (copies, the loader, destruction) stays far from the end of the stack.
constexpr int kMaxJsonDepth = 64;
// No position, size, time or speed in content comes near this; past it a number is a typo
// or an attack, and converting it to an int or drawing it would overflow.
constexpr float kMaxContentNumber = 1e6f;

// Parses JSON, refusing nesting past kMaxJsonDepth. Throws std::exception with a reason.
nlohmann::json parseJson(std::istream& in);
nlohmann::json parseJson(std::string_view text);

// Throws std::runtime_error with a short reason on a value of the wrong shape.
float toFloat(const nlohmann::json& j);  // finite, within kMaxContentNumber
int toInt(const nlohmann::json& j);      // a whole number within kMaxContentNumber
Vec3 toVec3(const nlohmann::json& j);
Color toColor(const nlohmann::json& j);  // "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0-1

// The most particles a preset may emit: more than a screen can show is refused.
constexpr int kMaxBurst = 500;
constexpr float kMaxRate = 500;     // per second
constexpr float kMaxLifetime = 10;  // seconds
ParticlePreset parsePreset(const nlohmann::json& j);

}  // namespace tc
