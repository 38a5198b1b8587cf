/*
 * Reads the parts of a scene object from JSON into the engine's component structs, filling in
 * defaults for absent keys. Errors go through fail with the object's name and the field, and the
 * code after such a call relies on it not returning. The order matters to the caller: the object's
 * name is used in messages, and its sprite must be in place before its collider or frame animation
 * is read. References to atlases, pictures, clips and presets are checked against the content
 * library here.
 */
#include "platform/core/scene_component_json.h"

#include <map>
#include <utility>

#include "platform/core/scene_tween_json.h"

namespace tc::scenefile {

void readPlacement(const json& j, GameObject& g) {
  const std::string& name = g.name;
  g.localPos = vec(j, "pos", {}, name, "");
  // A single number is a turn about z, as for a 2D sprite.
  if (j.contains("rot") && j.at("rot").is_number())
    g.localRot = {0, 0, number(j.at("rot"), name, "rot")};
  else
    g.localRot = vec(j, "rot", {}, name, "");
  if (j.contains("scale") && j.at("scale").is_number()) {
    float s = number(j.at("scale"), name, "scale");
    // One number scales x and y alike and leaves z at 1: 0.5 gives 0.5, 0.5, 1.
    g.localScale = {s, s, 1};
  } else {
    g.localScale = vec(j, "scale", {1, 1, 1}, name, "");
  }
  g.activeSelf = get<bool>(j, "active", true, name, "");
  g.survives = get<bool>(j, "survives", false, name, "");
}

void readAnchor(const json& a, GameObject& g, bool isChild) {
  // Each side maps to a pair of signs, x then y, where 0 leaves that axis unanchored: topLeft is
  // -1, 1 and left is -1, 0.
  static const std::map<std::string, std::pair<int, int>> kSides = {
      {"left", {-1, 0}},        {"right", {1, 0}},       {"top", {0, 1}},
      {"bottom", {0, -1}},      {"topLeft", {-1, 1}},    {"topRight", {1, 1}},
      {"bottomLeft", {-1, -1}}, {"bottomRight", {1, -1}}};
  if (isChild) fail(g.name, "anchor", "only a root object keeps to the screen's edge");
  // A value that is not a string becomes an empty one, which is not in the table, so it gets the
  // same message as an unknown side.
  const std::string side = a.is_string() ? a.get<std::string>() : "";
  auto it = kSides.find(side);
  if (it == kSides.end())
    fail(g.name, "anchor",
         "expected left, right, top, bottom, topLeft, topRight, bottomLeft or bottomRight");
  g.anchorX = it->second.first;
  g.anchorY = it->second.second;
}

namespace {

// The picture: a frame of an atlas, or a picture of its own.
void readPicture(const json& s, const std::string& name, const ContentLibrary& lib,
                 SpriteComp& sp) {
  // The atlas key alone chooses the branch; when it is present, image is not read.
  if (s.contains("atlas")) {
    sp.atlas = true;
    sp.atlasName = get<std::string>(s, "atlas", "", name, "sprite");
    sp.frame = get<std::string>(s, "frame", "", name, "sprite");
    if (!lib.hasAtlas(sp.atlasName)) fail(name, "sprite.atlas", "no atlas " + sp.atlasName);
    if (!lib.hasFrame(sp.atlasName, sp.frame))
      fail(name, "sprite.frame", "no frame \"" + sp.frame + "\" in atlas " + sp.atlasName);
  } else {
    sp.picture = get<std::string>(s, "image", "", name, "sprite");
    if (!lib.imageSize(sp.picture)) fail(name, "sprite.image", "no picture " + sp.picture);
  }
  // Used without a test, so the checks above must have refused a missing frame or picture first.
  auto size = lib.imageSize(sp.image());
  sp.width = size->first;
  sp.height = size->second;
}

void readMask(const json& m, const std::string& name, SpriteComp& sp) {
  if (!m.is_object()) fail(name, "sprite.mask", "expected {\"of\": NAME, \"mode\": ...}");
  onlyKeys(m, name, "sprite.mask", {"of", "mode"});
  // Only the name of the masked object is stored; whether such an object exists is not checked
  // here. A missing key reads as empty and is refused on the next line.
  sp.maskOf = get<std::string>(m, "of", "", name, "sprite.mask");
  if (sp.maskOf.empty()) fail(name, "sprite.mask.of", "names no object to mask");
  const auto mode = get<std::string>(m, "mode", "erase", name, "sprite.mask");
  if (mode != "erase" && mode != "edge")
    fail(name, "sprite.mask.mode", "expected \"erase\" or \"edge\", not \"" + mode + "\"");
  // Two modes fit in one flag because other words were refused above. Without a mode the default
  // is erase, and the flag is false.
  sp.maskEdge = mode == "edge";
}

}  // namespace

SpriteComp readSprite(const json& s, const std::string& name, const ContentLibrary& lib) {
  onlyKeys(s, name, "sprite",
           {"image", "atlas", "frame", "order", "tint", "visible", "scale", "flipX", "mask"});
  SpriteComp sp;
  readPicture(s, name, lib, sp);
  sp.order = get<int>(s, "order", 0, name, "sprite");
  if (s.contains("tint")) {
    // toColor knows nothing of the object, so its error is raised again with the object's name and
    // the field.
    try {
      sp.tint = toColor(s.at("tint"));
    } catch (const std::exception& e) {
      fail(name, "sprite.tint", e.what());
    }
  }
  sp.visible = get<bool>(s, "visible", true, name, "sprite");
  // As with an object's scale, a single number applies to x and y only. readCollider multiplies by
  // this scale when it takes its size from the sprite.
  if (s.contains("scale") && s.at("scale").is_number()) {
    float k = number(s.at("scale"), name, "sprite.scale");
    sp.scale = {k, k, 1};
  } else {
    sp.scale = vec(s, "scale", {1, 1, 1}, name, "sprite");
  }
  sp.flipX = get<bool>(s, "flipX", false, name, "sprite");
  if (s.contains("mask")) readMask(s.at("mask"), name, sp);
  return sp;
}

ColliderComp readCollider(const json& c, const GameObject& g) {
  const std::string& name = g.name;
  onlyKeys(c, name, "collider", {"size", "offset", "enabled"});
  ColliderComp cc;
  Vec3 size = vec(c, "size", {0, 0, 0}, name, "collider");
  // One side that is zero or negative is enough to replace both. A size of 2 by 0 on a sprite of 1
  // by 3 at scale 1 becomes 1 by 3, and the 2 is dropped. A sprite of 2 by 1 at scale 1.5 gives 3
  // by 1.5; the object's own scale is not applied here.
  if (size.x <= 0 || size.y <= 0) {
    if (!g.sprite) fail(name, "collider.size", "needs a size or a sprite to take it from");
    size = {g.sprite->width * g.sprite->scale.x, g.sprite->height * g.sprite->scale.y, 0};
  }
  cc.width = size.x;
  cc.height = size.y;
  Vec3 off = vec(c, "offset", {}, name, "collider");
  cc.offsetX = off.x;
  cc.offsetY = off.y;
  cc.enabled = get<bool>(c, "enabled", true, name, "collider");
  return cc;
}

ButtonComp readButton(const json& b, const std::string& name) {
  // onClick is listed as a known key though its value is not read in this function; bindAction is
  // what turns such a line into an action.
  onlyKeys(b, name, "button", {"onClick", "enabled", "ui"});
  ButtonComp bc;
  bc.enabled = get<bool>(b, "enabled", true, name, "button");
  bc.ui = get<bool>(b, "ui", false, name, "button");
  return bc;
}

SoundComp readSound(const json& s, const std::string& name, const ContentLibrary& lib) {
  onlyKeys(s, name, "sound", {"clip", "loop", "volume", "playOnStart"});
  SoundComp sc;
  // The clip defaults to the object's own name, so an object called plate needs no clip key if
  // there is a clip called plate.
  sc.clip = get<std::string>(s, "clip", name, name, "sound");
  if (!lib.clipLength(sc.clip)) fail(name, "sound.clip", "no sound clip \"" + sc.clip + "\"");
  sc.loop = get<bool>(s, "loop", false, name, "sound");
  sc.volume = get<float>(s, "volume", 1.0f, name, "sound");
  sc.playOnStart = get<bool>(s, "playOnStart", false, name, "sound");
  return sc;
}

EffectComp readEffect(const json& e, const std::string& name, const ContentLibrary& lib) {
  onlyKeys(e, name, "effect", {"preset", "playOnStart"});
  EffectComp ec;
  ec.preset = get<std::string>(e, "preset", "", name, "effect");
  // The preset is looked up once at load and kept beside its name, so an unknown name fails here
  // and not when the effect is played.
  ec.presetData = lib.preset(ec.preset);
  if (!ec.presetData) fail(name, "effect.preset", "no particle preset \"" + ec.preset + "\"");
  ec.playOnStart = get<bool>(e, "playOnStart", false, name, "effect");
  return ec;
}

FrameAnimComp readFrames(const json& f, const GameObject& g, const ContentLibrary& lib) {
  const std::string& name = g.name;
  onlyKeys(f, name, "frames", {"frames", "fps", "loop", "playOnStart", "enabled"});
  // Frame names are looked up in the sprite's atlas, so a sprite with a picture of its own has
  // nothing to search.
  if (!g.sprite || !g.sprite->atlas)
    fail(name, "frames", "a frame animation needs an atlas sprite");
  FrameAnimComp fc;
  fc.frames = get<std::vector<std::string>>(f, "frames", {}, name, "frames");
  for (const auto& fr : fc.frames) {
    if (!lib.hasFrame(g.sprite->atlasName, fr))
      fail(name, "frames.frames", "no frame \"" + fr + "\" in atlas " + g.sprite->atlasName);
  }
  fc.fps = get<float>(f, "fps", 8.0f, name, "frames");
  // Zero and negative rates are refused, while exactly 1000 is accepted.
  if (fc.fps <= 0 || fc.fps > 1000) fail(name, "frames.fps", "must be above 0 and at most 1000");
  fc.loop = get<bool>(f, "loop", false, name, "frames");
  fc.playOnStart = get<bool>(f, "playOnStart", false, name, "frames");
  fc.enabled = get<bool>(f, "enabled", true, name, "frames");
  return fc;
}

AnimatorComp readAnimator(const json& a, const std::string& name) {
  onlyKeys(a, name, "animator", {"enabled", "tweens"});
  AnimatorComp ac;
  // Off unless the content says otherwise, unlike colliders, buttons and frame animations, which
  // start enabled.
  ac.enabled = get<bool>(a, "enabled", false, name, "animator");
  if (a.contains("tweens")) {
    int i = 0;
    for (const auto& t : a.at("tweens")) {
      onlyKeys(t, name, "animator.tweens",
               {"tween", "to", "by", "from", "duration", "delay", "ease", "loops", "loopType",
                "speedBased"});
      ac.tweens.push_back(
          readTween(t, name, "animator.tweens[" + std::to_string(i++) + "]", false));
    }
  }
  return ac;
}

PathComp readPath(const json& p, const std::string& name) {
  onlyKeys(p, name, "path", {"points", "duration", "ease", "local", "onComplete"});
  PathComp pc;
  if (p.contains("points")) {
    for (const auto& pt : p.at("points")) {
      try {
        pc.points.push_back(toVec3(pt));
      } catch (const std::exception& e) {
        fail(name, "path.points", e.what());
      }
    }
  }
  // Catches both a missing list and an empty one. A single point is accepted.
  if (pc.points.empty()) fail(name, "path.points", "a path needs points");
  pc.duration = get<float>(p, "duration", 1.0f, name, "path");
  std::string ease = get<std::string>(p, "ease", "linear", name, "path");
  // parseEase fills in pc.ease and its result tells whether the word was known, so an unknown ease
  // fails the load instead of falling back to linear.
  if (!parseEase(ease, pc.ease)) fail(name, "path.ease", "unknown ease");
  pc.local = get<bool>(p, "local", false, name, "path");
  return pc;
}

ScrollComp readScroll(const json& s, const std::string& name) {
  onlyKeys(s, name, "scroll", {"content", "view", "contentSize", "position"});
  ScrollComp sc;
  // Only the name is stored here, without checking that the object exists.
  sc.contentName = get<std::string>(s, "content", "", name, "scroll");
  // Sizes and position are read as vectors, of which only x and y are kept. By default the view
  // and the content are both 10 by 3, and the position is 0, 1.
  Vec3 view = vec(s, "view", {10, 3, 0}, name, "scroll");
  Vec3 size = vec(s, "contentSize", {10, 3, 0}, name, "scroll");
  Vec3 pos = vec(s, "position", {0, 1, 0}, name, "scroll");
  sc.viewWidth = view.x;
  sc.viewHeight = view.y;
  sc.contentWidth = size.x;
  sc.contentHeight = size.y;
  sc.posX = pos.x;
  sc.posY = pos.y;
  return sc;
}

}  // namespace tc::scenefile
