/*
 * Small value types for positions, colours and bounds, with the blending and length helpers that
 * work on them, and the constants that tie world units to screen pixels.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace tc {

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3 a, Vec3 b) = default;
};

inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}
// t is not clamped: from 2 to 10, 0.25 gives 4 and 1.5 gives 14, so an overshooting ease can pass
// its target.
inline float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
inline float length(Vec3 v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
};
inline Color lerp(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Axis-aligned world bounds; an empty box contains nothing.
struct Bounds {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool empty = true;
  // Strict test: a point on an edge is outside.
  [[nodiscard]] bool containsStrict(float x, float y) const {
    return !empty && x > minX && y > minY && x < maxX && y < maxY;
  }
  // The centres do not look at `empty`; a default box gives 0.
  [[nodiscard]] float centerX() const { return (minX + maxX) / 2; }
  [[nodiscard]] float centerY() const { return (minY + maxY) / 2; }
};

constexpr float kPixelsPerUnit = 108.0f;  // 1080 px screen height / 10 world units
constexpr float kViewHeight = 10.0f;
// A 16:9 view: about 17.78 units, or 1920 px at 108 px per unit.
constexpr float kViewWidth = 10.0f * 16.0f / 9.0f;

}  // namespace tc
