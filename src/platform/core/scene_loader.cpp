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
#include "platform/core/scene_actions.h"
#include "platform/core/scene_json.h"
#include "platform/core/scene_load_error.h"
#include "platform/core/scene_operations.h"
#include "platform/core/scene_tween_json.h"

namespace tc {

namespace {

using namespace scenefile;
using LoadError = SceneLoadError;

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
    if (j.contains("collider")) readCollider(j.at("collider"), *g);
    if (j.contains("button")) readButton(j.at("button"), *g);
    if (j.contains("sound")) readSound(j.at("sound"), *g);
    if (j.contains("effect")) readEffect(j.at("effect"), *g);
    if (j.contains("frames")) readFrames(j.at("frames"), *g);
    if (j.contains("animator")) readAnimator(j.at("animator"), *g);
    if (j.contains("path")) readPath(j.at("path"), *g);
    if (j.contains("scroll")) readScroll(j.at("scroll"), *g);
    if (j.contains("scripts")) readScripts(j.at("scripts"), *g);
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

  void readCollider(const json& c, GameObject& obj) {
    const std::string& name = obj.name;
    GameObject* g = &obj;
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

  void readButton(const json& b, GameObject& obj) {
    const std::string& name = obj.name;
    GameObject* g = &obj;
    onlyKeys(b, name, "button", {"onClick", "enabled", "ui"});
    ButtonComp bc;
    bc.enabled = get<bool>(b, "enabled", true, name, "button");
    bc.ui = get<bool>(b, "ui", false, name, "button");
    g->button = std::move(bc);
    if (b.contains("onClick"))
      pendingActions.push_back({&g->button->onClick, b.at("onClick"), name, "button.onClick"});
  }

  void readSound(const json& s, GameObject& obj) {
    const std::string& name = obj.name;
    GameObject* g = &obj;
    onlyKeys(s, name, "sound", {"clip", "loop", "volume", "playOnStart"});
    SoundComp sc;
    sc.clip = get<std::string>(s, "clip", name, name, "sound");
    if (!lib.clipLength(sc.clip)) fail(name, "sound.clip", "no sound clip \"" + sc.clip + "\"");
    sc.loop = get<bool>(s, "loop", false, name, "sound");
    sc.volume = get<float>(s, "volume", 1.0f, name, "sound");
    sc.playOnStart = get<bool>(s, "playOnStart", false, name, "sound");
    g->sound = sc;
  }

  void readEffect(const json& e, GameObject& obj) {
    const std::string& name = obj.name;
    GameObject* g = &obj;
    onlyKeys(e, name, "effect", {"preset", "playOnStart"});
    EffectComp ec;
    ec.preset = get<std::string>(e, "preset", "", name, "effect");
    ec.presetData = lib.preset(ec.preset);
    if (!ec.presetData) fail(name, "effect.preset", "no particle preset \"" + ec.preset + "\"");
    ec.playOnStart = get<bool>(e, "playOnStart", false, name, "effect");
    g->effect = std::move(ec);
  }

  void readFrames(const json& f, GameObject& obj) {
    const std::string& name = obj.name;
    GameObject* g = &obj;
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
    if (fc.fps <= 0 || fc.fps > 1000) fail(name, "frames.fps", "must be above 0 and at most 1000");
    fc.loop = get<bool>(f, "loop", false, name, "frames");
    fc.playOnStart = get<bool>(f, "playOnStart", false, name, "frames");
    fc.enabled = get<bool>(f, "enabled", true, name, "frames");
    g->frames = fc;
  }

  void readAnimator(const json& a, GameObject& obj) {
    const std::string& name = obj.name;
    GameObject* g = &obj;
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
            readTween(t, name, "animator.tweens[" + std::to_string(i++) + "]", false));
      }
    }
    g->animator = std::move(ac);
  }

  void readPath(const json& p, GameObject& obj) {
    const std::string& name = obj.name;
    GameObject* g = &obj;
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
      pendingActions.push_back({&g->path->onComplete, p.at("onComplete"), name, "path.onComplete"});
  }

  void readScroll(const json& s, GameObject& obj) {
    const std::string& name = obj.name;
    GameObject* g = &obj;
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

  void readScripts(const json& list, GameObject& obj) {
    const std::string& name = obj.name;
    GameObject* g = &obj;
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
    const ActionScene here{engine, lib, [&](const std::string& n) { return named(n, obj, field); },
                           [&](const std::string& cls) { return instanceOf(cls); }};
    return bindAction(here, text, obj, field);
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
        ga->spec = readTween(a, label, where, true);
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
