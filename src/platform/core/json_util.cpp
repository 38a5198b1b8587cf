/*
 * Turns content text into JSON values and those into numbers, vectors, colours and particle
 * presets, refusing bad input by throwing std::runtime_error or the JSON library's own exceptions.
 * Text passes a nesting check before it is parsed. The small converters check type and range, and
 * the preset reader calls them through a helper that puts the field's name in front of their
 * messages. A preset is read over its defaults and its limits are checked last, so a caller gets a
 * complete preset or an exception.
 */
#include "platform/core/json_util.h"

#include <cmath>
#include <istream>
#include <sstream>
#include <stdexcept>

namespace tc {

namespace {

// Stops the parser at the first value nested too deep, before it is built.
bool depthGuard(int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
  using E = nlohmann::json::parse_event_t;
  // The parser reports the outermost bracket with depth 0, while checkDepth counts it as 1; hence
  // >= here and > there for the same limit.
  if ((event == E::object_start || event == E::array_start) && depth >= kMaxJsonDepth)
    throw std::runtime_error("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  return true;
}

// Finds where the nesting first passes the limit, so the refusal can say where.
void checkDepth(std::string_view text) {
  // Columns count bytes from 1, so in {"a":[ the square bracket is at column 6.
  int depth = 0, line = 1, column = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    ++column;
    if (c == '\n') {
      ++line;
      column = 0;
    }
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth)
        throw std::runtime_error("nested deeper than " + std::to_string(kMaxJsonDepth) +
                                 " levels at line " + std::to_string(line) + ", column " +
                                 std::to_string(column));
    } else if (c == ']' || c == '}') {
      // Surplus closing brackets can take this below zero; they are left for the parser to refuse.
      --depth;
    }
  }
}

}  // namespace

nlohmann::json parseJson(std::istream& in) {
  std::ostringstream text;
  text << in.rdbuf();
  // The temporary string lives until the end of this statement, so the view stays valid throughout
  // the parse.
  return parseJson(std::string_view(text.str()));
}

nlohmann::json parseJson(std::string_view text) {
  // Goes first because its message has the line and column, which the guard inside the parser
  // cannot give.
  checkDepth(text);
  return nlohmann::json::parse(text, depthGuard);
}

float toFloat(const nlohmann::json& j) {
  if (!j.is_number()) throw std::runtime_error("expected a number");
  // The range is checked as a double, before narrowing to float could lose anything.
  const double v = j.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > kMaxContentNumber)
    throw std::runtime_error("out of range (beyond 1000000)");
  return static_cast<float>(v);
}

// Accepts a whole number in either spelling: 3 and 3.0 both give 3, while 3.5 is refused.
int toInt(const nlohmann::json& j) {
  if (!j.is_number()) throw std::runtime_error("expected a whole number");
  const double v = j.get<double>();
  if (j.is_number_float() && v != std::floor(v))
    throw std::runtime_error("expected a whole number");
  // Must come before the casts below, so that a huge 64-bit value is refused instead of being cut
  // down to some unrelated int.
  if (!std::isfinite(v) || std::fabs(v) > kMaxContentNumber)
    throw std::runtime_error("out of range (beyond 1000000)");
  if (j.is_number_unsigned()) return static_cast<int>(j.get<std::uint64_t>());
  if (j.is_number_integer()) return static_cast<int>(j.get<std::int64_t>());
  return static_cast<int>(v);
}

// Two numbers are enough; z is then 0.
Vec3 toVec3(const nlohmann::json& j) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3)
    throw std::runtime_error("expected [x, y] or [x, y, z]");
  for (const auto& v : j)
    if (!v.is_number()) throw std::runtime_error("expected numbers");
  return {toFloat(j[0]), toFloat(j[1]), j.size() > 2 ? toFloat(j[2]) : 0.0f};
}

Color toColor(const nlohmann::json& j) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // The length check also keeps the fixed offsets used below inside the string.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
      throw std::runtime_error("expected #rrggbb or #rrggbbaa");
    auto hex = [&](size_t i) {
      size_t used = 0;
      int v = 0;
      try {
        v = std::stoi(s.substr(i, 2), &used, 16);
      } catch (const std::exception&) {
        used = 0;
      }
      // stoi stops at the first character that is no hex digit, so "1g" uses one character and is
      // refused. A sign would count as a used character, so "-1" needs its own test. A good pair
      // such as "80" gives 128 / 255, about 0.5.
      if (used != 2 || s[i] == '-' || s[i] == '+') throw std::runtime_error("bad hex colour");
      return static_cast<float>(v) / 255.0f;
    };
    return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    for (const auto& v : j)
      if (!v.is_number()) throw std::runtime_error("expected numbers");
    // Unlike the hex form, list values are taken as they stand and not divided by 255, so full red
    // is [1, 0, 0]. Alpha defaults to 1 in both forms.
    return {toFloat(j[0]), toFloat(j[1]), toFloat(j[2]), j.size() == 4 ? toFloat(j[3]) : 1.0f};
  }
  throw std::runtime_error("expected a colour");
}

namespace {

// Reads a preset's fields; every message names the field it is about.
class PresetFields {
 public:
  // Keeps a reference only, so the JSON value must outlive this object.
  explicit PresetFields(const nlohmann::json& j) : j_(j) {}

  // Runs a converter on one field and rethrows its failure with the name in front, as in: field
  // "rate": expected a number. Callers test has() first, since a missing key throws as well.
  template <typename Read>
  auto at(const char* key, Read read) const {
    try {
      return read(j_.at(key));
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string("field \"") + key + "\": " + e.what());
    }
  }
  bool has(const char* key) const { return j_.contains(key); }
  // A missing field leaves v untouched, which is how the preset's defaults survive; flag, range
  // and colors do the same.
  void num(const char* key, float& v) const {
    if (has(key)) v = at(key, toFloat);
  }
  void flag(const char* key, bool& v) const {
    if (!has(key)) return;
    v = at(key, [](const nlohmann::json& x) {
      if (!x.is_boolean()) throw std::runtime_error("expected true or false");
      return x.get<bool>();
    });
  }
  // A single number sets both ends: 2 gives lo 2 and hi 2, while [1, 3] gives 1 and 3.
  void range(const char* key, float& lo, float& hi) const {
    if (!has(key)) return;
    const auto& v = j_.at(key);
    if (v.is_number()) {
      lo = hi = at(key, toFloat);
    } else if (v.is_array() && v.size() == 2) {
      lo = at(key, [](const nlohmann::json& x) { return toFloat(x[0]); });
      hi = at(key, [](const nlohmann::json& x) { return toFloat(x[1]); });
    } else {
      throw std::runtime_error(std::string("field \"") + key + "\": expected a number or [lo, hi]");
    }
  }
  void colors(std::vector<Color>& out) const {
    if (!has("colors")) return;
    const auto& list = j_.at("colors");
    if (!list.is_array()) throw std::runtime_error("field \"colors\": expected a list of colours");
    // A given list replaces the default colours instead of adding to them.
    out.clear();
    for (const auto& c : list)
      out.push_back(at("colors", [&](const nlohmann::json&) { return toColor(c); }));
  }

 private:
  const nlohmann::json& j_;
};

// Without this a misspelt field would pass unnoticed, as the readers simply keep the default for a
// field they don't find.
void refuseUnknownFields(const nlohmann::json& j) {
  static const char* kKnown[] = {"image",    "burst", "rate",  "duration", "loop",
                                 "lifetime", "speed", "angle", "gravity",  "size",
                                 "endSize",  "spin",  "area",  "fade",     "colors"};
  for (auto& [k, v] : j.items()) {
    bool ok = false;
    for (const char* n : kKnown) ok = ok || k == n;
    if (!ok) throw std::runtime_error("unknown field \"" + k + "\"");
  }
}

// What a screen can show: more is a slip of the keyboard, and would exhaust memory.
void refuseBeyondScreen(const ParticlePreset& p) {
  auto most = [](const char* key, float v, float limit, const char* why) {
    // The negated test also catches NaN, for which both comparisons are false.
    if (!(v >= 0 && v <= limit)) {
      std::ostringstream m;
      m << "field \"" << key << "\": " << v << " is outside 0.." << limit << " " << why;
      throw std::runtime_error(m.str());
    }
  };
  most("burst", static_cast<float>(p.burst), kMaxBurst, "particles");
  most("rate", p.rate, kMaxRate, "particles a second");
  // Both ends are checked under the one name the content uses.
  most("lifetime", p.lifeMin, kMaxLifetime, "seconds");
  most("lifetime", p.lifeMax, kMaxLifetime, "seconds");
  if (p.duration < 0) throw std::runtime_error("field \"duration\": must not be negative");
}

}  // namespace

// The object check comes first because the field lookups rely on it, and unknown names are refused
// before anything is read.
ParticlePreset parsePreset(const nlohmann::json& j) {
  if (!j.is_object()) throw std::runtime_error("expected an object of fields");
  refuseUnknownFields(j);
  const PresetFields f(j);
  ParticlePreset p;
  if (f.has("image")) {
    p.image = f.at("image", [](const nlohmann::json& x) {
      if (!x.is_string()) throw std::runtime_error("expected a picture name");
      return x.get<std::string>();
    });
  }
  if (f.has("burst")) p.burst = f.at("burst", toInt);
  f.num("rate", p.rate);
  f.num("duration", p.duration);
  f.flag("loop", p.loop);
  f.range("lifetime", p.lifeMin, p.lifeMax);
  f.range("speed", p.speedMin, p.speedMax);
  f.range("angle", p.angleMin, p.angleMax);
  f.num("gravity", p.gravity);
  f.range("size", p.sizeMin, p.sizeMax);
  f.num("endSize", p.endSize);
  f.range("spin", p.spinMin, p.spinMax);
  if (f.has("area")) {
    // Borrows the vector reader: [4, 2] gives areaW 4 and areaH 2, and a third number is checked
    // but not used.
    const auto a = f.at("area", toVec3);
    p.areaW = a.x;
    p.areaH = a.y;
  }
  f.flag("fade", p.fade);
  f.colors(p.colors);
  // Runs after all fields are in, so it tests the final values, whether given or default.
  refuseBeyondScreen(p);
  return p;
}

}  // namespace tc
