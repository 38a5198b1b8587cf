/*
 * Builds a Scene from its JSON file in two passes. The first walks the object tree, creates each
 * object with its components and scripts, and queues whatever refers to something by name. The
 * second, Build::finish, resolves those queues once all names exist, so content may refer to
 * objects that come later in the file. Faults are thrown from any depth and turned into an error
 * string in load(), which then drops the partial scene. copyScript is separate: it clones one
 * script through the record and replay binders.
 */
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
#include "platform/core/scene_component_json.h"
#include "platform/core/scene_json.h"
#include "platform/core/scene_load_error.h"
#include "platform/core/scene_operations.h"
#include "platform/core/scene_tween_json.h"

namespace tc {

namespace {

using namespace scenefile;
using LoadError = SceneLoadError;

// Working state of one load. It borrows the engine, the content and the scene, and its queues hold
// raw pointers into objects the scene owns, so it must not outlive the scene.
struct Build {
  SceneOperations& engine;
  const ContentLibrary& lib;
  Scene& scene;
  // Keeps the first object of each name in build order, parents before their children; later ones
  // with that name exist in the scene but are not found by it.
  std::map<std::string, GameObject*> byName;
  struct PendingActions {
    // Points at the action list inside a component, which is filled only in finish().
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
  std::vector<GameObject*> scrolls;

  // Builds one object and, through children(), everything below it. A root has depth 1. The path
  // stands in for the name in errors raised before the name is known.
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
    // Numbers run in build order: a parent comes before its children, and a child's whole subtree
    // before its next sibling.
    g->serial = scene.nextSerial++;
    readPlacement(j, *g);
    if (j.contains("anchor")) readAnchor(j.at("anchor"), *g, parent != nullptr);
    g->parent = parent;
    if (parent) parent->children.push_back(g);
    // The scene takes ownership here, before the children are built, so parents precede children
    // in the list. The raw pointer g stays valid because only the unique_ptr moves, not the
    // object.
    scene.objects.push_back(std::move(o));
    if (!byName.count(name)) byName[name] = g;
    components(j, *g);
    if (j.contains("scripts")) readScripts(j.at("scripts"), *g);
    if (j.contains("children")) children(j.at("children"), *g, depth);
    return g;
  }

  // The sprite is read before the collider, because a collider without a size takes the sprite's.
  // Actions and mask targets are only queued here, as they may name objects further down the file.
  void components(const json& j, GameObject& g) {
    const std::string& name = g.name;
    if (j.contains("sprite")) {
      g.sprite = readSprite(j.at("sprite"), name, lib);
      if (!g.sprite->maskOf.empty()) maskTargets.push_back({g.sprite->maskOf, name});
    }
    if (j.contains("collider")) g.collider = readCollider(j.at("collider"), g);
    if (j.contains("button")) {
      const json& b = j.at("button");
      g.button = readButton(b, name);
      if (b.contains("onClick"))
        pendingActions.push_back({&g.button->onClick, b.at("onClick"), name, "button.onClick"});
    }
    if (j.contains("sound")) g.sound = readSound(j.at("sound"), name, lib);
    if (j.contains("effect")) g.effect = readEffect(j.at("effect"), name, lib);
    if (j.contains("frames")) g.frames = readFrames(j.at("frames"), g, lib);
    if (j.contains("animator")) g.animator = readAnimator(j.at("animator"), name);
    if (j.contains("path")) {
      const json& p = j.at("path");
      g.path = readPath(p, name);
      if (p.contains("onComplete"))
        pendingActions.push_back(
            {&g.path->onComplete, p.at("onComplete"), name, "path.onComplete"});
    }
    if (j.contains("scroll")) {
      g.scroll = readScroll(j.at("scroll"), name);
      scrolls.push_back(&g);
    }
  }

  void children(const json& kids, GameObject& g, int depth) {
    const std::string& name = g.name;
    if (!kids.is_array()) fail(name, "children", "expected a list");
    // An object at depth 24 may still carry an empty list; one at depth 23 may have children,
    // which then sit at 24. The limit bounds the recursion between object() and children().
    if (!kids.empty() && depth >= kMaxObjectDepth)
      fail(name, "children", "nested deeper than " + std::to_string(kMaxObjectDepth) + " objects");
    // A child without a name shows up in errors as "Menu/?" under a parent called Menu.
    for (const auto& k : kids)
      object(k, &g, name + "/" + get<std::string>(k, "name", "?", name, "children"), depth + 1);
  }

  // An entry is either a bare class name or an object with class, enabled and fields. The bare
  // form keeps the script's own defaults.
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
      // The engine, the owner and the class are set before fields() runs, in the same order as in
      // copyScript.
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
          // The queued refs point into the script itself, which stays in place when its unique_ptr
          // is moved into the object's list below.
          for (auto& [ref, field] : b.refs)
            pendingRefs.push_back({ref, name, "scripts." + cls + "." + field});
        }
      }
      g->scripts.push_back(std::move(s));
    }
  }

  // Looks up a name for the field that mentions it, so a miss is reported against that field.
  // Complete only after all objects are built.
  GameObject* named(const std::string& n, const std::string& obj, const std::string& field) {
    auto it = byName.find(n);
    if (it == byName.end()) fail(obj, field, "no object \"" + n + "\" in this scene");
    return it->second;
  }

  // Finds the first script of the class in build order, or null when the scene has none.
  Script* instanceOf(const std::string& cls) {
    for (auto& o : scene.objects) {
      for (auto& s : o->scripts) {
        if (s->className() == cls) return s.get();
      }
    }
    return nullptr;
  }

  // Gives the action parser its two ways to look things up in this scene. The object lookup goes
  // through named(), so an unknown target inside the action text fails under the action's own
  // object and field.
  Action action(const std::string& text, const std::string& obj, const std::string& field) {
    const ActionScene here{engine, lib, [&](const std::string& n) { return named(n, obj, field); },
                           [&](const std::string& cls) { return instanceOf(cls); }};
    return bindAction(here, text, obj, field);
  }

  // Accepts one string or a list of strings; an empty list gives no actions.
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

  // Runs once, after the last object is built. Looking up names or script instances any earlier
  // would miss those that come later in the file.
  void finish(const json& root) {
    for (auto& p : pendingRefs) p.ref->obj = named(p.ref->name, p.object, p.field);
    for (auto& p : pendingActions) *p.dest = actions(p.value, p.object, p.field);
    // The result is dropped: the lookup is there only to refuse a mask that names a missing
    // object.
    for (auto& m : maskTargets) named(m.target, m.object, "sprite.mask.of");
    for (GameObject* g : scrolls) linkScroll(*g);
    if (root.contains("animations")) animations(root.at("animations"));
  }

  // The content must be a direct child, not a deeper descendant; if several children share the
  // name, the last one is taken.
  void linkScroll(GameObject& g) {
    auto& sc = *g.scroll;
    if (sc.contentName.empty()) fail(g.name, "scroll.content", "names no content object");
    for (GameObject* c : g.children) {
      if (c->name == sc.contentName) sc.content = c;
    }
    if (!sc.content) fail(g.name, "scroll.content", "no child \"" + sc.contentName + "\"");
    // The home position is the one given by the file, so it is recorded before the engine is asked
    // to apply the starting scroll.
    sc.homeX = sc.content->localPos.x;
    sc.homeY = sc.content->localPos.y;
    engine.setScrollPosition(g, sc.posX, sc.posY);
  }

  void animations(const json& list) {
    if (!list.is_array()) fail("(scene)", "animations", "expected a list");
    int i = 0;
    for (const auto& a : list)
      scene.anims.push_back(animation(a, "animations[" + std::to_string(i++) + "]"));
  }

  // Labels errors with the target's name when there is one, otherwise with the entry's place, such
  // as "animations[2]". A wait may leave out its target; any other tween must have one. Without a
  // group the entry must have autoplay set.
  std::unique_ptr<GroupAnim> animation(const json& a, const std::string& where) {
    onlyKeys(a, "(scene)", where,
             {"group", "target", "tween", "to", "by", "from", "duration", "delay", "ease", "loops",
              "loopType", "speedBased", "hops", "power", "onStart", "onComplete", "autoplay",
              "comment"});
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
    if (a.contains("onStart")) ga->onStart = actions(a.at("onStart"), label, where + ".onStart");
    if (a.contains("onComplete"))
      ga->onComplete = actions(a.at("onComplete"), label, where + ".onComplete");
    return ga;
  }
};

}  // namespace

namespace {

void readCamera(const json& cam, Scene& scene) {
  onlyKeys(cam, "(scene)", "camera", {"at", "height"});
  const Vec3 at = vec(cam, "at", {}, "(scene)", "camera");
  scene.camera.x = at.x;
  scene.camera.y = at.y;
  scene.camera.height = get<float>(cam, "height", kViewHeight, "(scene)", "camera");
  // Written as a negated range so that a NaN, which fails every comparison, is refused too.
  if (!(scene.camera.height >= 1 && scene.camera.height <= 100))
    fail("(scene)", "camera.height", "expected 1 to 100 world units");
}

// Needs the finished object list, as names are checked against it. The parser's own error type is
// turned into a load error here.
void readNudges(const json& list, Scene& scene) {
  try {
    scene.nudge = parseNudgeList(list, [&](const std::string& n) {
      return std::any_of(scene.objects.begin(), scene.objects.end(),
                         [&](const auto& o) { return o->name == n; });
    });
  } catch (const NudgeListError& e) {
    fail("(scene)", e.field, e.message);
  }
}

// The whole scene from its parsed file; a LoadError names what is wrong.
void build(const json& root, Build& b) {
  Scene& scene = b.scene;
  onlyKeys(root, "(scene)", "",
           {"name", "background", "camera", "objects", "animations", "nudge", "comment"});
  if (root.contains("camera")) readCamera(root.at("camera"), scene);
  if (root.contains("background")) {
    try {
      scene.clear = toColor(root.at("background"));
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
  // Binding comes after the whole object loop, since references may cross from one root object to
  // another.
  b.finish(root);
  if (root.contains("nudge")) readNudges(root.at("nudge"), scene);
}

}  // namespace

// Returns null and fills error on failure; on success error is left as it was.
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
  // The empty braces start the name map and the four queues with nothing in them.
  Build b{engine, lib, *scene, {}, {}, {}, {}, {}};
  try {
    // SceneLoadError does not derive from std::exception, so it needs its own handler beside the
    // general one.
    build(root, b);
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

// Gives null for a script without a class. Object refs are copied as they stand, so the clone
// points at the same objects as the source, even at those under the object being copied.
std::unique_ptr<Script> SceneLoader::copyScript(SceneOperations& engine, const Script& src,
                                                GameObject& dst) {
  if (!src.class_) return nullptr;
  auto s = src.class_->make();
  engine.bindScript(*s);
  s->object_ = &dst;
  s->class_ = src.class_;
  s->enabled_ = src.enabled_;
  RecordBinder rec;
  // fields() is not const because binders take mutable references; RecordBinder only reads through
  // them, so src is unchanged.
  const_cast<Script&>(src).fields(rec);
  ReplayBinder rep(rec.values);
  s->fields(rep);
  return s;
}

}  // namespace tc
