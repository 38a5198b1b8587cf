/*
 * Reads one tween entry into a TweenSpec. The kind is settled first, because it decides how to, by
 * and from are read: as colours, as an alpha, or as vectors. Timing and looping follow, with the
 * same defaults for all kinds, and range checks come before the spec is returned.
 */
#include "platform/core/scene_tween_json.h"

#include <optional>

namespace tc::scenefile {

// Callers that cannot use a pause pass allowWait as false, and "wait" is then refused like an
// unknown kind.
TweenSpec readTween(const json& j, const std::string& obj, const std::string& where,
                    bool allowWait) {
  TweenSpec t;
  const std::string kind = get<std::string>(j, "tween", "", obj, where);
  const std::optional<TweenProp> prop = tweenPropNamed(kind);
  if (!prop || (!allowWait && kind == "wait"))
    fail(obj, where + ".tween", "unknown tween \"" + kind + "\"");
  t.prop = *prop;
  t.fadeOnly = kind == "fade";
  bool single = kind == "moveX" || kind == "moveY" || kind == "localMoveX" || kind == "localMoveY";
  // A single number is spread by kind: 3 gives {0, 3, 0} for moveY, {3, 0, 0} for moveX, {3, 3, 1}
  // for scale and {0, 0, 3} for rotate. Other kinds need a full vector.
  auto readVec = [&](const char* key) -> Vec3 {
    const json& v = j.at(key);
    if (v.is_number()) {
      float f = number(v, obj, where + "." + key);
      if (kind == "moveY" || kind == "localMoveY") return {0, f, 0};
      if (single) return {f, 0, 0};
      if (kind == "scale" || kind == "spriteScale") return {f, f, 1};
      if (kind == "rotate") return {0, 0, f};
      fail(obj, where + "." + key, "expected [x, y] or [x, y, z]");
    }
    try {
      return toVec3(v);
    } catch (const std::exception& e) {
      fail(obj, where + "." + key, e.what());
    }
  };
  if (kind == "color") {
    try {
      if (j.contains("to")) t.color = toColor(j.at("to"));
      if (j.contains("from")) t.fromColor = toColor(j.at("from"));
    } catch (const std::exception& e) {
      fail(obj, where + ".to", e.what());
    }
  } else if (kind == "fade") {
    t.color.a = get<float>(j, "to", 1.0f, obj, where);
    // The start alpha is set only when given, so a fade without it stays distinguishable from one
    // that starts at 0.
    if (j.contains("from")) {
      Color c;
      c.a = get<float>(j, "from", 0.0f, obj, where);
      t.fromColor = c;
    }
  } else {
    if (j.contains("to")) t.to = readVec("to");
    // Read after "to", so when both are given "by" wins and the tween is relative.
    if (j.contains("by")) {
      t.to = readVec("by");
      t.relative = true;
    }
    if (j.contains("from")) t.from = readVec("from");
  }
  t.duration = get<float>(j, "duration", 1.0f, obj, where);
  t.opts.delay = get<float>(j, "delay", 0.0f, obj, where);
  std::string ease = get<std::string>(j, "ease", "outQuad", obj, where);
  if (!parseEase(ease, t.opts.ease)) fail(obj, where + ".ease", "unknown ease \"" + ease + "\"");
  t.opts.loops = get<int>(j, "loops", 1, obj, where);
  std::string lt = get<std::string>(j, "loopType", "restart", obj, where);
  if (lt != "restart" && lt != "yoyo") fail(obj, where + ".loopType", "restart or yoyo");
  t.opts.yoyo = lt == "yoyo";
  t.opts.speedBased = get<bool>(j, "speedBased", false, obj, where);
  t.hops = get<int>(j, "hops", 1, obj, where);
  if (t.hops < 0 || t.hops > 1000) fail(obj, where + ".hops", "must be 0..1000");
  // Zero passes this check; only values below -1 are refused.
  if (t.opts.loops < -1) fail(obj, where + ".loops", "must be -1 (for ever) or more");
  if (t.duration < 0) fail(obj, where + ".duration", "must not be negative");
  if (t.opts.delay < 0) fail(obj, where + ".delay", "must not be negative");
  t.power = get<float>(j, "power", 1.0f, obj, where);
  return t;
}

}  // namespace tc::scenefile
