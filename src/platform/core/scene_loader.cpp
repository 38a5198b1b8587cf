#include "platform/core/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <type_traits>
#include <variant>

#include "platform/core/json_util.h"
#include "platform/core/scene_operations.h"

namespace tc {

using nlohmann::json;

namespace {

struct LoadError {
  std::string object, field, message;
};

[[noreturn]] void fail(const std::string& obj, const std::string& field, const std::string& msg) {
  throw LoadError{obj, field, msg};
}

void onlyKeys(const json& j, const std::string& obj, const std::string& where,
              std::initializer_list<const char*> keys) {
  if (!j.is_object()) fail(obj, where, "expected an object");
  for (auto& [k, v] : j.items()) {
    bool ok = false;
    for (const char* n : keys) ok = ok || k == n;
    if (!ok) fail(obj, where.empty() ? k : where + "." + k, "unknown field");
  }
}

// Objects nest no deeper than this; the content has a handful of levels.
constexpr int kMaxObjectDepth = 24;

template <class T>
T get(const json& j, const char* key, T fallback, const std::string& obj,
      const std::string& where) {
  if (!j.contains(key)) return fallback;
  const std::string field = where.empty() ? key : where + "." + key;
  // Numbers are range-checked where they enter: past that they would overflow a cast.
  if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int>) {
    try {
      if constexpr (std::is_same_v<T, float>)
        return toFloat(j.at(key));
      else
        return toInt(j.at(key));
    } catch (const std::exception& e) {
      fail(obj, field, e.what());
    }
  } else {
    try {
      return j.at(key).get<T>();
    } catch (const std::exception&) {
      fail(obj, field, "wrong type");
    }
  }
}

// A single number where a vector may stand, range-checked.
float number(const json& v, const std::string& obj, const std::string& field) {
  try {
    return toFloat(v);
  } catch (const std::exception& e) {
    fail(obj, field, e.what());
  }
}

Vec3 vec(const json& j, const char* key, Vec3 fallback, const std::string& obj,
         const std::string& where) {
  if (!j.contains(key)) return fallback;
  try {
    return toVec3(j.at(key));
  } catch (const std::exception& e) {
    fail(obj, where.empty() ? key : where + "." + key, e.what());
  }
}

// Reads script fields from content; unknown names are errors.
class JsonLoadBinder : public FieldBinder {
 public:
  JsonLoadBinder(const json& j, std::string obj, std::string cls)
      : j_(j), obj_(std::move(obj)), cls_(std::move(cls)) {}
  void field(const char* n, float& v) override { num(n, v); }
  void field(const char* n, int& v) override {
    if (!take(n)) return;
    if (!j_.at(n).is_number_integer()) bad(n, "expected a whole number");
    v = checked(n, toInt);
  }
  void field(const char* n, bool& v) override {
    if (!take(n)) return;
    if (!j_.at(n).is_boolean()) bad(n, "expected true or false");
    v = j_.at(n).get<bool>();
  }
  void field(const char* n, std::string& v) override {
    if (!take(n)) return;
    if (!j_.at(n).is_string()) bad(n, "expected a string");
    v = j_.at(n).get<std::string>();
  }
  void field(const char* n, Vec3& v) override {
    if (!take(n)) return;
    try {
      v = toVec3(j_.at(n));
    } catch (const std::exception& e) {
      bad(n, e.what());
    }
  }
  void field(const char* n, ObjRef& v) override {
    if (!take(n)) return;
    if (!j_.at(n).is_string()) bad(n, "expected an object name");
    v.name = j_.at(n).get<std::string>();
    refs.push_back({&v, n});
  }
  void field(const char* n, std::vector<std::string>& v) override {
    if (!take(n)) return;
    const json& list = j_.at(n);
    if (!list.is_array()) bad(n, "expected a list of strings");
    v.clear();
    for (const auto& item : list) {
      if (!item.is_string()) bad(n, "expected a list of strings");
      v.push_back(item.get<std::string>());
    }
  }
  void finish() {
    for (auto& [k, v] : j_.items()) {
      if (!seen_.count(k)) fail(obj_, "scripts." + cls_ + "." + k, "unknown field");
    }
  }
  std::vector<std::pair<ObjRef*, std::string>> refs;

 private:
  bool take(const char* n) {
    if (!j_.contains(n)) return false;
    seen_.insert(n);
    return true;
  }
  void num(const char* n, float& v) {
    if (!take(n)) return;
    v = checked(n, toFloat);
  }
  template <class Read>
  auto checked(const char* n, Read read) -> decltype(read(json())) {
    try {
      return read(j_.at(n));
    } catch (const std::exception& e) {
      bad(n, e.what());
    }
  }
  [[noreturn]] void bad(const char* n, const std::string& msg) {
    fail(obj_, "scripts." + cls_ + "." + n, msg);
  }
  const json& j_;
  std::string obj_, cls_;
  std::set<std::string> seen_;
};

using FieldValue =
    std::variant<float, int, bool, std::string, Vec3, ObjRef, std::vector<std::string>>;

class RecordBinder : public FieldBinder {
 public:
  void field(const char*, float& v) override { values.emplace_back(v); }
  void field(const char*, int& v) override { values.emplace_back(v); }
  void field(const char*, bool& v) override { values.emplace_back(v); }
  void field(const char*, std::string& v) override { values.emplace_back(v); }
  void field(const char*, Vec3& v) override { values.emplace_back(v); }
  void field(const char*, ObjRef& v) override { values.emplace_back(v); }
  void field(const char*, std::vector<std::string>& v) override { values.emplace_back(v); }
  std::vector<FieldValue> values;
};

class ReplayBinder : public FieldBinder {
 public:
  explicit ReplayBinder(const std::vector<FieldValue>& v) : v_(v) {}
  void field(const char*, float& v) override { v = std::get<float>(v_[i_++]); }
  void field(const char*, int& v) override { v = std::get<int>(v_[i_++]); }
  void field(const char*, bool& v) override { v = std::get<bool>(v_[i_++]); }
  void field(const char*, std::string& v) override { v = std::get<std::string>(v_[i_++]); }
  void field(const char*, Vec3& v) override { v = std::get<Vec3>(v_[i_++]); }
  void field(const char*, ObjRef& v) override { v = std::get<ObjRef>(v_[i_++]); }
  void field(const char*, std::vector<std::string>& v) override {
    v = std::get<std::vector<std::string>>(v_[i_++]);
  }

 private:
  const std::vector<FieldValue>& v_;
  size_t i_ = 0;
};

std::vector<std::string> tokens(const std::string& s) {
  std::vector<std::string> out;
  std::string cur;
  bool quoted = false, any = false;
  for (char c : s) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any || !cur.empty()) out.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
    }
  }
  if (any || !cur.empty()) out.push_back(cur);
  return out;
}

bool parseBool(const std::string& s, bool& out) {
  if (s == "true" || s == "on") {
    out = true;
    return true;
  }
  if (s == "false" || s == "off") {
    out = false;
    return true;
  }
  return false;
}

struct Build {
  SceneOperations& engine;
  const ContentLibrary& lib;
  Scene& scene;
  std::map<std::string, GameObject*> byName;
  struct PendingActions {
    std::vector<Action>* dest;
    json value;
    std::string object, field;
  };
  std::vector<PendingActions> pendingActions;
  struct MaskTarget {
    std::string target, object;
  };
  std::vector<MaskTarget> maskTargets;
  struct PendingRef {
    ObjRef* ref;
    std::string object, field;
  };
  std::vector<PendingRef> pendingRefs;
  struct PendingScroll {
    GameObject* obj;
  };
  std::vector<GameObject*> scrolls;

  TweenSpec tweenSpec(const json& j, const std::string& obj, const std::string& where,
                      bool allowWait) {
    TweenSpec t;
    const std::string kind = get<std::string>(j, "tween", "", obj, where);
    const std::optional<TweenProp> prop = tweenPropNamed(kind);
    if (!prop || (!allowWait && kind == "wait"))
      fail(obj, where + ".tween", "unknown tween \"" + kind + "\"");
    t.prop = *prop;
    t.fadeOnly = kind == "fade";
    bool single =
        kind == "moveX" || kind == "moveY" || kind == "localMoveX" || kind == "localMoveY";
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
      if (j.contains("from")) {
        Color c;
        c.a = get<float>(j, "from", 0.0f, obj, where);
        t.fromColor = c;
      }
    } else {
      if (j.contains("to")) t.to = readVec("to");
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
    if (t.opts.loops < -1) fail(obj, where + ".loops", "must be -1 (for ever) or more");
    if (t.duration < 0) fail(obj, where + ".duration", "must not be negative");
    if (t.opts.delay < 0) fail(obj, where + ".delay", "must not be negative");
    t.power = get<float>(j, "power", 1.0f, obj, where);
    return t;
  }

  GameObject* object(const json& j, GameObject* parent, const std::string& path, int depth = 1) {
    if (!j.is_object()) fail(path, "", "expected an object");
    std::string name = get<std::string>(j, "name", "", path, "");
    if (name.empty()) fail(path, "name", "every object needs a name");
    onlyKeys(j, name, "",
             {"name", "pos", "rot", "scale", "active", "survives", "sprite", "collider", "button",
              "sound", "effect", "frames", "animator", "path", "scroll", "scripts", "children",
              "anchor", "comment"});
    auto o = std::make_unique<GameObject>();
    GameObject* g = o.get();
    g->name = name;
    g->serial = scene.nextSerial++;
    g->localPos = vec(j, "pos", {}, name, "");
    // A single number is a turn about z, as for a 2D sprite.
    if (j.contains("rot") && j.at("rot").is_number())
      g->localRot = {0, 0, number(j.at("rot"), name, "rot")};
    else
      g->localRot = vec(j, "rot", {}, name, "");
    if (j.contains("scale") && j.at("scale").is_number()) {
      float s = number(j.at("scale"), name, "scale");
      g->localScale = {s, s, 1};
    } else {
      g->localScale = vec(j, "scale", {1, 1, 1}, name, "");
    }
    g->activeSelf = get<bool>(j, "active", true, name, "");
    g->survives = get<bool>(j, "survives", false, name, "");
    if (j.contains("anchor")) anchor(j.at("anchor"), *g, parent != nullptr);
    g->parent = parent;
    if (parent) parent->children.push_back(g);
    scene.objects.push_back(std::move(o));
    if (!byName.count(name)) byName[name] = g;

    if (j.contains("sprite")) sprite(j.at("sprite"), *g);
    if (j.contains("collider")) {
      const json& c = j.at("collider");
      onlyKeys(c, name, "collider", {"size", "offset", "enabled"});
      ColliderComp cc;
      Vec3 size = vec(c, "size", {0, 0, 0}, name, "collider");
      if (size.x <= 0 || size.y <= 0) {
        if (!g->sprite) fail(name, "collider.size", "needs a size or a sprite to take it from");
        size = {g->sprite->width * g->sprite->scale.x, g->sprite->height * g->sprite->scale.y, 0};
      }
      cc.width = size.x;
      cc.height = size.y;
      Vec3 off = vec(c, "offset", {}, name, "collider");
      cc.offsetX = off.x;
      cc.offsetY = off.y;
      cc.enabled = get<bool>(c, "enabled", true, name, "collider");
      g->collider = cc;
    }
    if (j.contains("button")) {
      const json& b = j.at("button");
      onlyKeys(b, name, "button", {"onClick", "enabled", "ui"});
      ButtonComp bc;
      bc.enabled = get<bool>(b, "enabled", true, name, "button");
      bc.ui = get<bool>(b, "ui", false, name, "button");
      g->button = std::move(bc);
      if (b.contains("onClick"))
        pendingActions.push_back({&g->button->onClick, b.at("onClick"), name, "button.onClick"});
    }
    if (j.contains("sound")) {
      const json& s = j.at("sound");
      onlyKeys(s, name, "sound", {"clip", "loop", "volume", "playOnStart"});
      SoundComp sc;
      sc.clip = get<std::string>(s, "clip", name, name, "sound");
      if (!lib.clipLength(sc.clip)) fail(name, "sound.clip", "no sound clip \"" + sc.clip + "\"");
      sc.loop = get<bool>(s, "loop", false, name, "sound");
      sc.volume = get<float>(s, "volume", 1.0f, name, "sound");
      sc.playOnStart = get<bool>(s, "playOnStart", false, name, "sound");
      g->sound = sc;
    }
    if (j.contains("effect")) {
      const json& e = j.at("effect");
      onlyKeys(e, name, "effect", {"preset", "playOnStart"});
      EffectComp ec;
      ec.preset = get<std::string>(e, "preset", "", name, "effect");
      ec.presetData = lib.preset(ec.preset);
      if (!ec.presetData) fail(name, "effect.preset", "no particle preset \"" + ec.preset + "\"");
      ec.playOnStart = get<bool>(e, "playOnStart", false, name, "effect");
      g->effect = std::move(ec);
    }
    if (j.contains("frames")) {
      const json& f = j.at("frames");
      onlyKeys(f, name, "frames", {"frames", "fps", "loop", "playOnStart", "enabled"});
      if (!g->sprite || !g->sprite->atlas)
        fail(name, "frames", "a frame animation needs an atlas sprite");
      FrameAnimComp fc;
      fc.frames = get<std::vector<std::string>>(f, "frames", {}, name, "frames");
      for (const auto& fr : fc.frames) {
        if (!lib.hasFrame(g->sprite->atlasName, fr))
          fail(name, "frames.frames", "no frame \"" + fr + "\" in atlas " + g->sprite->atlasName);
      }
      fc.fps = get<float>(f, "fps", 8.0f, name, "frames");
      if (fc.fps <= 0 || fc.fps > 1000)
        fail(name, "frames.fps", "must be above 0 and at most 1000");
      fc.loop = get<bool>(f, "loop", false, name, "frames");
      fc.playOnStart = get<bool>(f, "playOnStart", false, name, "frames");
      fc.enabled = get<bool>(f, "enabled", true, name, "frames");
      g->frames = fc;
    }
    if (j.contains("animator")) {
      const json& a = j.at("animator");
      onlyKeys(a, name, "animator", {"enabled", "tweens"});
      AnimatorComp ac;
      ac.enabled = get<bool>(a, "enabled", false, name, "animator");
      if (a.contains("tweens")) {
        int i = 0;
        for (const auto& t : a.at("tweens")) {
          onlyKeys(t, name, "animator.tweens",
                   {"tween", "to", "by", "from", "duration", "delay", "ease", "loops", "loopType",
                    "speedBased"});
          ac.tweens.push_back(
              tweenSpec(t, name, "animator.tweens[" + std::to_string(i++) + "]", false));
        }
      }
      g->animator = std::move(ac);
    }
    if (j.contains("path")) {
      const json& p = j.at("path");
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
      if (pc.points.empty()) fail(name, "path.points", "a path needs points");
      pc.duration = get<float>(p, "duration", 1.0f, name, "path");
      std::string ease = get<std::string>(p, "ease", "linear", name, "path");
      if (!parseEase(ease, pc.ease)) fail(name, "path.ease", "unknown ease");
      pc.local = get<bool>(p, "local", false, name, "path");
      g->path = std::move(pc);
      if (p.contains("onComplete"))
        pendingActions.push_back(
            {&g->path->onComplete, p.at("onComplete"), name, "path.onComplete"});
    }
    if (j.contains("scroll")) {
      const json& s = j.at("scroll");
      onlyKeys(s, name, "scroll", {"content", "view", "contentSize", "position"});
      ScrollComp sc;
      sc.contentName = get<std::string>(s, "content", "", name, "scroll");
      Vec3 view = vec(s, "view", {10, 3, 0}, name, "scroll");
      Vec3 size = vec(s, "contentSize", {10, 3, 0}, name, "scroll");
      Vec3 pos = vec(s, "position", {0, 1, 0}, name, "scroll");
      sc.viewWidth = view.x;
      sc.viewHeight = view.y;
      sc.contentWidth = size.x;
      sc.contentHeight = size.y;
      sc.posX = pos.x;
      sc.posY = pos.y;
      g->scroll = sc;
      scrolls.push_back(g);
    }
    if (j.contains("scripts")) {
      const json& list = j.at("scripts");
      if (!list.is_array()) fail(name, "scripts", "expected a list");
      for (const auto& sj : list) {
        std::string cls = sj.is_string() ? sj.get<std::string>()
                                         : get<std::string>(sj, "class", "", name, "scripts");
        const ScriptClass* c = scriptRegistry().get(cls);
        if (!c) fail(name, "scripts", "unknown script \"" + cls + "\"");
        auto s = c->make();
        engine.bindScript(*s);
        s->object_ = g;
        s->class_ = c;
        if (sj.is_object()) {
          onlyKeys(sj, name, "scripts." + cls, {"class", "enabled", "fields"});
          s->enabled_ = get<bool>(sj, "enabled", true, name, "scripts." + cls);
          if (sj.contains("fields")) {
            JsonLoadBinder b(sj.at("fields"), name, cls);
            s->fields(b);
            b.finish();
            for (auto& [ref, field] : b.refs)
              pendingRefs.push_back({ref, name, "scripts." + cls + "." + field});
          }
        }
        g->scripts.push_back(std::move(s));
      }
    }
    if (j.contains("children")) {
      const json& kids = j.at("children");
      if (!kids.is_array()) fail(name, "children", "expected a list");
      if (!kids.empty() && depth >= kMaxObjectDepth)
        fail(name, "children",
             "nested deeper than " + std::to_string(kMaxObjectDepth) + " objects");
      for (const auto& k : kids)
        object(k, g, name + "/" + get<std::string>(k, "name", "?", name, "children"), depth + 1);
    }
    return g;
  }

  void anchor(const json& a, GameObject& g, bool isChild) {
    static const std::map<std::string, std::pair<int, int>> kSides = {
        {"left", {-1, 0}},        {"right", {1, 0}},       {"top", {0, 1}},
        {"bottom", {0, -1}},      {"topLeft", {-1, 1}},    {"topRight", {1, 1}},
        {"bottomLeft", {-1, -1}}, {"bottomRight", {1, -1}}};
    if (isChild) fail(g.name, "anchor", "only a root object keeps to the screen's edge");
    const std::string side = a.is_string() ? a.get<std::string>() : "";
    auto it = kSides.find(side);
    if (it == kSides.end())
      fail(g.name, "anchor",
           "expected left, right, top, bottom, topLeft, topRight, bottomLeft or bottomRight");
    g.anchorX = it->second.first;
    g.anchorY = it->second.second;
  }

  void sprite(const json& s, GameObject& g) {
    const std::string& name = g.name;
    onlyKeys(s, name, "sprite",
             {"image", "atlas", "frame", "order", "tint", "visible", "scale", "flipX", "mask"});
    SpriteComp sp;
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
    auto size = lib.imageSize(sp.image());
    sp.width = size->first;
    sp.height = size->second;
    sp.order = get<int>(s, "order", 0, name, "sprite");
    if (s.contains("tint")) {
      try {
        sp.tint = toColor(s.at("tint"));
      } catch (const std::exception& e) {
        fail(name, "sprite.tint", e.what());
      }
    }
    sp.visible = get<bool>(s, "visible", true, name, "sprite");
    if (s.contains("scale") && s.at("scale").is_number()) {
      float k = number(s.at("scale"), name, "sprite.scale");
      sp.scale = {k, k, 1};
    } else {
      sp.scale = vec(s, "scale", {1, 1, 1}, name, "sprite");
    }
    sp.flipX = get<bool>(s, "flipX", false, name, "sprite");
    if (s.contains("mask")) {
      const json& m = s.at("mask");
      if (!m.is_object()) fail(name, "sprite.mask", "expected {\"of\": NAME, \"mode\": ...}");
      onlyKeys(m, name, "sprite.mask", {"of", "mode"});
      sp.maskOf = get<std::string>(m, "of", "", name, "sprite.mask");
      if (sp.maskOf.empty()) fail(name, "sprite.mask.of", "names no object to mask");
      const auto mode = get<std::string>(m, "mode", "erase", name, "sprite.mask");
      if (mode != "erase" && mode != "edge")
        fail(name, "sprite.mask.mode", "expected \"erase\" or \"edge\", not \"" + mode + "\"");
      sp.maskEdge = mode == "edge";
      maskTargets.push_back({sp.maskOf, name});
    }
    g.sprite = sp;
  }

  GameObject* named(const std::string& n, const std::string& obj, const std::string& field) {
    auto it = byName.find(n);
    if (it == byName.end()) fail(obj, field, "no object \"" + n + "\" in this scene");
    return it->second;
  }

  Script* instanceOf(const std::string& cls) {
    for (auto& o : scene.objects) {
      for (auto& s : o->scripts) {
        if (s->className() == cls) return s.get();
      }
    }
    return nullptr;
  }

  Action action(const std::string& text, const std::string& obj, const std::string& field) {
    auto t = tokens(text);
    if (t.empty()) fail(obj, field, "empty action");
    SceneOperations* e = &engine;
    const std::string& verb = t[0];
    auto need = [&](size_t n) {
      if (t.size() != n)
        fail(obj, field, "\"" + text + "\": expected " + std::to_string(n - 1) + " argument(s)");
    };
    auto flag = [&](const std::string& s) {
      bool b = false;
      if (!parseBool(s, b)) fail(obj, field, "\"" + text + "\": expected true or false");
      return b;
    };
    if (verb.find('.') != std::string::npos && t.size() == 1) {
      // Class.operation or Class.operation(N)
      std::string cls = verb.substr(0, verb.find('.'));
      std::string op = verb.substr(verb.find('.') + 1);
      std::optional<int> arg;
      if (auto p = op.find('('); p != std::string::npos) {
        if (op.back() != ')') fail(obj, field, "\"" + text + "\": bad argument");
        try {
          arg = std::stoi(op.substr(p + 1, op.size() - p - 2));
        } catch (const std::exception&) {
          fail(obj, field, "\"" + text + "\": the argument must be a whole number");
        }
        op = op.substr(0, p);
      }
      Script* s = instanceOf(cls);
      if (!s) fail(obj, field, "\"" + text + "\": no script " + cls + " in this scene");
      const ScriptClass* c = s->class_;
      if (arg) {
        auto it = c->intOps.find(op);
        if (it == c->intOps.end())
          fail(obj, field, "\"" + text + "\": " + cls + " has no operation " + op + "(int)");
        auto fn = it->second;
        int v = *arg;
        return [e, s, fn, v, op] { e->invoke(s, op, [&] { fn(*s, v); }); };
      }
      auto it = c->ops.find(op);
      if (it == c->ops.end())
        fail(obj, field, "\"" + text + "\": " + cls + " has no operation " + op);
      auto fn = it->second;
      return [e, s, fn, op] { e->invoke(s, op, [&] { fn(*s); }); };
    }
    if (verb == "playGroup" || verb == "pauseGroup") {
      need(2);
      std::string id = t[1];
      bool play = verb == "playGroup";
      return [e, id, play] { play ? e->playGroup(id) : e->pauseGroup(id); };
    }
    if (verb == "log") {
      std::string line = text.size() > 4 ? text.substr(4) : "";
      return [e, line] { e->log(line); };
    }
    if (verb == "loadScene") {
      need(2);
      std::string n = t[1];
      return [e, n] { e->requestLoad(n); };
    }
    if (t.size() < 2) fail(obj, field, "\"" + text + "\": names no object");
    GameObject* g = named(t[1], obj, field);
    if (verb == "setActive") {
      need(3);
      bool b = flag(t[2]);
      return [e, g, b] {
        if (!g->destroyed) e->setActive(*g, b);
      };
    }
    if (verb == "setVisible") {
      need(3);
      bool b = flag(t[2]);
      if (!g->sprite) fail(obj, field, "\"" + text + "\": " + g->name + " has no sprite");
      return [g, b] {
        if (g->sprite) g->sprite->visible = b;
      };
    }
    if (verb == "setColliderEnabled") {
      need(3);
      bool b = flag(t[2]);
      if (!g->collider) fail(obj, field, "\"" + text + "\": " + g->name + " has no collider");
      return [g, b] {
        if (g->collider) g->collider->enabled = b;
      };
    }
    if (verb == "setButtonEnabled") {
      need(3);
      bool b = flag(t[2]);
      if (!g->button) fail(obj, field, "\"" + text + "\": " + g->name + " has no button");
      return [g, b] {
        if (g->button) g->button->enabled = b;
      };
    }
    if (verb == "setScriptEnabled") {
      need(4);
      bool b = flag(t[3]);
      std::string cls = t[2];
      if (!g->scriptOf(cls))
        fail(obj, field, "\"" + text + "\": " + g->name + " has no script " + cls);
      return [e, g, cls, b] {
        if (Script* s = g->scriptOf(cls)) e->setScriptEnabled(*s, b);
      };
    }
    if (verb == "setAnimatorEnabled") {
      need(3);
      bool b = flag(t[2]);
      if (!g->animator) fail(obj, field, "\"" + text + "\": " + g->name + " has no animator");
      return [e, g, b] {
        if (!g->destroyed) e->setAnimatorEnabled(*g, b);
      };
    }
    if (verb == "setSortingOrder") {
      need(3);
      int v = 0;
      try {
        size_t used = 0;
        v = std::stoi(t[2], &used);
        if (used != t[2].size()) throw std::invalid_argument(t[2]);
      } catch (const std::exception&) {
        fail(obj, field, "\"" + text + "\": the order must be a whole number");
      }
      return [g, v] {
        if (g->sprite) g->sprite->order = v;
      };
    }
    if (verb == "setSprite") {
      need(3);
      std::string fr = t[2];
      if (!g->sprite || !g->sprite->atlas || !lib.hasFrame(g->sprite->atlasName, fr))
        fail(obj, field, "\"" + text + "\": no such frame");
      return [e, g, fr] {
        if (!g->destroyed) e->setSprite(*g, fr);
      };
    }
    using Op = void (SceneOperations::*)(GameObject&);
    static const std::map<std::string, std::pair<Op, const char*>> kSimple = {
        {"playSound", {&SceneOperations::playSound, "sound"}},
        {"stopSound", {&SceneOperations::stopSound, "sound"}},
        {"playEffect", {&SceneOperations::playEffect, "effect"}},
        {"stopEffect", {&SceneOperations::stopEffect, "effect"}},
        {"playAnimation", {&SceneOperations::playAnimation, "frames"}},
        {"pauseAnimation", {&SceneOperations::pauseAnimation, "frames"}},
        {"playPath", {&SceneOperations::playPath, "path"}},
    };
    auto it = kSimple.find(verb);
    if (it == kSimple.end()) fail(obj, field, "\"" + text + "\": unknown action " + verb);
    need(2);
    std::string comp = it->second.second;
    bool has = (comp == "sound" && g->sound) || (comp == "effect" && g->effect) ||
               (comp == "frames" && g->frames) || (comp == "path" && g->path);
    if (!has) fail(obj, field, "\"" + text + "\": " + g->name + " has no " + comp);
    Op op = it->second.first;
    return [e, g, op] {
      if (!g->destroyed) (e->*op)(*g);
    };
  }

  std::vector<Action> actions(const json& v, const std::string& obj, const std::string& field) {
    std::vector<Action> out;
    if (v.is_string()) {
      out.push_back(action(v.get<std::string>(), obj, field));
    } else if (v.is_array()) {
      for (const auto& a : v) {
        if (!a.is_string()) fail(obj, field, "expected action strings");
        out.push_back(action(a.get<std::string>(), obj, field));
      }
    } else {
      fail(obj, field, "expected an action or a list of actions");
    }
    return out;
  }

  void finish(const json& root) {
    for (auto& p : pendingRefs) p.ref->obj = named(p.ref->name, p.object, p.field);
    for (auto& p : pendingActions) *p.dest = actions(p.value, p.object, p.field);
    for (auto& m : maskTargets) named(m.target, m.object, "sprite.mask.of");
    for (GameObject* g : scrolls) {
      auto& sc = *g->scroll;
      if (sc.contentName.empty()) fail(g->name, "scroll.content", "names no content object");
      for (GameObject* c : g->children) {
        if (c->name == sc.contentName) sc.content = c;
      }
      if (!sc.content) fail(g->name, "scroll.content", "no child \"" + sc.contentName + "\"");
      sc.homeX = sc.content->localPos.x;
      sc.homeY = sc.content->localPos.y;
      engine.setScrollPosition(*g, sc.posX, sc.posY);
    }
    if (root.contains("animations")) {
      const json& list = root.at("animations");
      if (!list.is_array()) fail("(scene)", "animations", "expected a list");
      int i = 0;
      for (const auto& a : list) {
        std::string where = "animations[" + std::to_string(i++) + "]";
        onlyKeys(a, "(scene)", where,
                 {"group", "target", "tween", "to", "by", "from", "duration", "delay", "ease",
                  "loops", "loopType", "speedBased", "hops", "power", "onStart", "onComplete",
                  "autoplay", "comment"});
        auto ga = std::make_unique<GroupAnim>();
        ga->group = get<std::string>(a, "group", "", "(scene)", where);
        std::string target = get<std::string>(a, "target", "", "(scene)", where);
        std::string label = target.empty() ? where : target;
        ga->spec = tweenSpec(a, label, where, true);
        if (!target.empty())
          ga->target = named(target, label, where + ".target");
        else if (ga->spec.prop != TweenProp::Wait)
          fail("(scene)", where + ".target", "a tween needs a target");
        ga->autoplay = get<bool>(a, "autoplay", false, "(scene)", where);
        if (ga->group.empty() && !ga->autoplay)
          fail(label, where + ".group", "an animation needs a group or autoplay");
        if (a.contains("onStart"))
          ga->onStart = actions(a.at("onStart"), label, where + ".onStart");
        if (a.contains("onComplete"))
          ga->onComplete = actions(a.at("onComplete"), label, where + ".onComplete");
        scene.anims.push_back(std::move(ga));
      }
    }
  }
};

}  // namespace

std::unique_ptr<Scene> SceneLoader::load(SceneOperations& engine, const std::string& name,
                                         int buildIndex, std::string& error) {
  const ContentLibrary& lib = engine.content();
  std::string file = lib.sceneFile(name);
  std::ifstream in(file);
  if (!in) {
    error = file + ": cannot read the scene file";
    return nullptr;
  }
  json root;
  try {
    root = parseJson(in);
  } catch (const std::exception& e) {
    error = file + ": not valid JSON: " + e.what();
    return nullptr;
  }
  auto scene = std::make_unique<Scene>();
  scene->name = name;
  scene->file = file;
  scene->buildIndex = buildIndex;
  Build b{engine, lib, *scene, {}, {}, {}, {}, {}};
  try {
    onlyKeys(root, "(scene)", "",
             {"name", "background", "camera", "objects", "animations", "nudge", "comment"});
    if (root.contains("camera")) {
      const json& cam = root.at("camera");
      onlyKeys(cam, "(scene)", "camera", {"at", "height"});
      const Vec3 at = vec(cam, "at", {}, "(scene)", "camera");
      scene->camera.x = at.x;
      scene->camera.y = at.y;
      scene->camera.height = get<float>(cam, "height", kViewHeight, "(scene)", "camera");
      if (!(scene->camera.height >= 1 && scene->camera.height <= 100))
        fail("(scene)", "camera.height", "expected 1 to 100 world units");
    }
    if (root.contains("background")) {
      try {
        scene->clear = toColor(root.at("background"));
      } catch (const std::exception& e) {
        fail("(scene)", "background", e.what());
      }
    }
    if (root.contains("objects")) {
      const json& list = root.at("objects");
      if (!list.is_array()) fail("(scene)", "objects", "expected a list");
      for (const auto& o : list)
        b.object(o, nullptr, get<std::string>(o, "name", "?", "(scene)", "objects"));
    }
    b.finish(root);
    if (root.contains("nudge")) {
      try {
        scene->nudge = parseNudgeList(root.at("nudge"), [&](const std::string& n) {
          return std::any_of(scene->objects.begin(), scene->objects.end(),
                             [&](const auto& o) { return o->name == n; });
        });
      } catch (const NudgeListError& e) {
        fail("(scene)", e.field, e.message);
      }
    }
  } catch (const LoadError& e) {
    // Nothing of the half-built scene may call back into the engine.
    error = file + ": object \"" + e.object + "\": field \"" + e.field + "\": " + e.message;
    return nullptr;
  } catch (const std::exception& e) {
    // A value no check above foresaw: still a refusal, never a crash.
    error = file + ": " + e.what();
    return nullptr;
  }
  return scene;
}

std::unique_ptr<Script> SceneLoader::copyScript(SceneOperations& engine, const Script& src,
                                                GameObject& dst) {
  if (!src.class_) return nullptr;
  auto s = src.class_->make();
  engine.bindScript(*s);
  s->object_ = &dst;
  s->class_ = src.class_;
  s->enabled_ = src.enabled_;
  RecordBinder rec;
  const_cast<Script&>(src).fields(rec);
  ReplayBinder rep(rec.values);
  s->fields(rep);
  return s;
}

}  // namespace tc
