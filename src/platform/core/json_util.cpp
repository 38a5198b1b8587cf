#include "platform/core/json_util.h"

#include <stdexcept>

namespace tc {

Vec3 toVec3(const nlohmann::json& j) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3)
    throw std::runtime_error("expected [x, y] or [x, y, z]");
  for (const auto& v : j)
    if (!v.is_number()) throw std::runtime_error("expected numbers");
  return {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
}

Color toColor(const nlohmann::json& j) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
      throw std::runtime_error("expected #rrggbb or #rrggbbaa");
    auto hex = [&](size_t i) {
      size_t used = 0;
      int v = std::stoi(s.substr(i, 2), &used, 16);
      if (used != 2) throw std::runtime_error("bad hex colour");
      return static_cast<float>(v) / 255.0f;
    };
    return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    for (const auto& v : j)
      if (!v.is_number()) throw std::runtime_error("expected numbers");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
            j.size() == 4 ? j[3].get<float>() : 1.0f};
  }
  throw std::runtime_error("expected a colour");
}

ParticlePreset parsePreset(const nlohmann::json& j) {
  ParticlePreset p;
  auto range = [&](const char* key, float& lo, float& hi) {
    if (!j.contains(key)) return;
    const auto& v = j.at(key);
    if (v.is_number()) {
      lo = hi = v.get<float>();
    } else if (v.is_array() && v.size() == 2) {
      lo = v[0].get<float>();
      hi = v[1].get<float>();
    } else {
      throw std::runtime_error(std::string("field \"") + key + "\": expected a number or [lo, hi]");
    }
  };
  static const char* kKnown[] = {"image",    "burst", "rate",  "duration", "loop",
                                 "lifetime", "speed", "angle", "gravity",  "size",
                                 "endSize",  "spin",  "area",  "fade",     "colors"};
  for (auto& [k, v] : j.items()) {
    bool ok = false;
    for (const char* n : kKnown) ok = ok || k == n;
    if (!ok) throw std::runtime_error("unknown field \"" + k + "\"");
  }
  p.image = j.value("image", p.image);
  p.burst = j.value("burst", p.burst);
  p.rate = j.value("rate", p.rate);
  p.duration = j.value("duration", p.duration);
  p.loop = j.value("loop", p.loop);
  range("lifetime", p.lifeMin, p.lifeMax);
  range("speed", p.speedMin, p.speedMax);
  range("angle", p.angleMin, p.angleMax);
  p.gravity = j.value("gravity", p.gravity);
  range("size", p.sizeMin, p.sizeMax);
  p.endSize = j.value("endSize", p.endSize);
  range("spin", p.spinMin, p.spinMax);
  if (j.contains("area")) {
    auto a = toVec3(j.at("area"));
    p.areaW = a.x;
    p.areaH = a.y;
  }
  p.fade = j.value("fade", p.fade);
  if (j.contains("colors")) {
    p.colors.clear();
    for (const auto& c : j.at("colors")) p.colors.push_back(toColor(c));
  }
  return p;
}

}  // namespace tc
