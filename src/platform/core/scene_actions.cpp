/*
 * Turns a line of scene text into a callable action. The line is split into words and tried as a
 * script operation, then as a verb on the scene, then as a verb on a named object from the table.
 * Words, names and components are checked while binding, so a mistake stops the load instead of
 * showing when a button is pressed. The resulting actions hold plain pointers to the operations,
 * objects and scripts, which must outlive them.
 */
#include "platform/core/scene_actions.h"

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/scene_load_error.h"
#include "platform/core/script.h"

namespace tc {

namespace {

using Words = std::vector<std::string>;

// Words split on spaces; double quotes keep a name with spaces (or an empty one) whole.
Words tokens(const std::string& s) {
  Words out;
  std::string cur;
  // any remembers that a quote was seen, so \"\" yields an empty word while a run of spaces yields
  // none. The line playSound \"big plate\" gives two words, playSound and big plate.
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

// One action line being bound; its errors name the line, the object and the field.
struct Line {
  // The text, object and field are borrowed from bindAction's arguments, so a Line must not
  // outlive that call. Actions copy the words they need.
  const std::string& text;
  const std::string& object;
  const std::string& field;
  Words words;

  [[noreturn]] void bad(const std::string& why) const {
    failLoad(object, field, "\"" + text + "\": " + why);
  }
  // n counts the verb itself: setActive needs 3 words, and its error speaks of 2 arguments. flag
  // and whole index the words unchecked, so the count has to come first.
  void count(size_t n) const {
    if (words.size() != n) bad("expected " + std::to_string(n - 1) + " argument(s)");
  }
  [[nodiscard]] bool flag(size_t i) const {
    bool b = false;
    if (!parseBool(words[i], b)) bad("expected true or false");
    return b;
  }
  [[nodiscard]] int whole(size_t i) const {
    try {
      size_t used = 0;
      const int v = std::stoi(words[i], &used);
      // stoi stops at the first character it cannot use. For 12px it uses 2 of 4 characters, so
      // the word is refused below, as are words that make stoi throw.
      if (used == words[i].size()) return v;
    } catch (const std::exception&) {
    }
    bad("the order must be a whole number");
  }
};

// A verb on one object: the words it takes, the component the object must have, and the
// engine operation it is bound to. Nothing runs on an object that has been destroyed.
struct ObjectVerb {
  std::string_view verb;
  size_t words;
  std::string_view component;  // empty when any object will do
  // A plain function pointer, so that the table can be a compile-time constant; the binders
  // therefore share this signature.
  Action (*bind)(SceneOperations& ops, GameObject* g, const Line& line, const ContentLibrary& lib);
};

bool has(const GameObject& g, std::string_view component) {
  if (component == "sprite") return g.sprite.has_value();
  if (component == "collider") return g.collider.has_value();
  if (component == "button") return g.button.has_value();
  if (component == "sound") return g.sound.has_value();
  if (component == "effect") return g.effect.has_value();
  if (component == "frames") return g.frames.has_value();
  if (component == "path") return g.path.has_value();
  if (component == "animator") return g.animator.has_value();
  // The empty component ends here and fits any object. So would a name not listed above, so a new
  // component in the table needs its own line here.
  return true;
}

// The operation is a template argument, which gives each table row a function of its own with the
// binder's signature. The destroyed flag is read when the action runs, so the object's memory has
// to remain after it is destroyed.
template <void (SceneOperations::*Op)(GameObject&)>
Action simple(SceneOperations& ops, GameObject* g, const Line&, const ContentLibrary&) {
  return [&ops, g] {
    if (!g->destroyed) (ops.*Op)(*g);
  };
}

template <void (SceneOperations::*Op)(GameObject&, bool)>
Action onOff(SceneOperations& ops, GameObject* g, const Line& line, const ContentLibrary&) {
  // Read while binding, so a wrong word fails the load and the action carries a ready value.
  const bool on = line.flag(2);
  return [&ops, g, on] {
    if (!g->destroyed) (ops.*Op)(*g, on);
  };
}

Action sortingOrder(SceneOperations& ops, GameObject* g, const Line& line, const ContentLibrary&) {
  const int order = line.whole(2);
  return [&ops, g, order] {
    if (!g->destroyed) ops.setSortingOrder(*g, order);
  };
}

Action spriteFrame(SceneOperations& ops, GameObject* g, const Line& line,
                   const ContentLibrary& lib) {
  const std::string frame = line.words[2];
  // The table row for setSprite asks for no component, so the need for an atlas sprite is checked
  // here. The frame is looked up in the atlas the sprite has at load time.
  if (!g->sprite || !g->sprite->atlas || !lib.hasFrame(g->sprite->atlasName, frame))
    line.bad("no such frame");
  return [&ops, g, frame] {
    if (!g->destroyed) ops.setSprite(*g, frame);
  };
}

Action scriptEnabled(SceneOperations& ops, GameObject* g, const Line& line, const ContentLibrary&) {
  const bool on = line.flag(3);
  const std::string cls = line.words[2];
  if (!g->scriptOf(cls)) line.bad(g->name + " has no script " + cls);
  return [&ops, g, cls, on] {
    if (g->destroyed) return;
    // The script is looked up again on each run, by class name, and a null result is skipped. The
    // check above only proves that it was there at load.
    if (Script* s = g->scriptOf(cls)) ops.setScriptEnabled(*s, on);
  };
}

// The verbs on an object, by name: the one table content and code share.
constexpr ObjectVerb kObjectVerbs[] = {
    {"setActive", 3, "", onOff<&SceneOperations::setActive>},
    {"setVisible", 3, "sprite", onOff<&SceneOperations::setVisible>},
    {"setColliderEnabled", 3, "collider", onOff<&SceneOperations::setColliderEnabled>},
    {"setButtonEnabled", 3, "button", onOff<&SceneOperations::setButtonEnabled>},
    {"setAnimatorEnabled", 3, "animator", onOff<&SceneOperations::setAnimatorEnabled>},
    {"setScriptEnabled", 4, "", scriptEnabled},
    {"setSortingOrder", 3, "", sortingOrder},
    {"setSprite", 3, "", spriteFrame},
    {"playSound", 2, "sound", simple<&SceneOperations::playSound>},
    {"stopSound", 2, "sound", simple<&SceneOperations::stopSound>},
    {"playEffect", 2, "effect", simple<&SceneOperations::playEffect>},
    {"stopEffect", 2, "effect", simple<&SceneOperations::stopEffect>},
    {"playAnimation", 2, "frames", simple<&SceneOperations::playAnimation>},
    {"pauseAnimation", 2, "frames", simple<&SceneOperations::pauseAnimation>},
    {"playPath", 2, "path", simple<&SceneOperations::playPath>},
};

// "Class.operation" or "Class.operation(N)": that script's operation in this scene.
Action scriptOperation(const ActionScene& scene, const Line& line) {
  const std::string& word = line.words[0];
  const std::string cls = word.substr(0, word.find('.'));
  std::string op = word.substr(word.find('.') + 1);
  std::optional<int> arg;
  // For Pan.stir(3) the class is Pan and op is stir(3), with the bracket at 4 and a length of 7.
  // The argument is the 7 - 4 - 2 = 1 character from position 5, and op is then cut to stir.
  if (auto p = op.find('('); p != std::string::npos) {
    if (op.back() != ')') line.bad("bad argument");
    try {
      arg = std::stoi(op.substr(p + 1, op.size() - p - 2));
    } catch (const std::exception&) {
      line.bad("the argument must be a whole number");
    }
    op = op.substr(0, p);
  }
  Script* s = scene.instanceOf(cls);
  if (!s) line.bad("no script " + cls + " in this scene");
  const ScriptClass* c = s->class_;
  SceneOperations* ops = &scene.ops;
  if (arg) {
    // Operations with and without an argument live in separate maps, so the brackets alone decide
    // which is searched.
    auto it = c->intOps.find(op);
    if (it == c->intOps.end()) line.bad(cls + " has no operation " + op + "(int)");
    auto fn = it->second;
    int v = *arg;
    // The inner function refers to values held by the action, so it may be used only while that
    // action exists. The operation's name goes along with it.
    return [ops, s, fn, v, op] { ops->invoke(s, op, [&] { fn(*s, v); }); };
  }
  auto it = c->ops.find(op);
  if (it == c->ops.end()) line.bad(cls + " has no operation " + op);
  auto fn = it->second;
  return [ops, s, fn, op] { ops->invoke(s, op, [&] { fn(*s); }); };
}

// Verbs on the scene rather than an object.
std::optional<Action> sceneVerb(const ActionScene& scene, const Line& line) {
  SceneOperations* ops = &scene.ops;
  const std::string& verb = line.words[0];
  if (verb == "playGroup" || verb == "pauseGroup") {
    line.count(2);
    std::string id = line.words[1];
    bool play = verb == "playGroup";
    return [ops, id, play] { play ? ops->playGroup(id) : ops->pauseGroup(id); };
  }
  if (verb == "log") {
    // Cut from the raw line, not the words, so quotes and repeated spaces survive. The 4 is the
    // length of log and one space; a bare log gives an empty message.
    std::string text = line.text.size() > 4 ? line.text.substr(4) : "";
    return [ops, text] { ops->log(text); };
  }
  if (verb == "loadScene") {
    line.count(2);
    std::string name = line.words[1];
    return [ops, name] { ops->requestLoad(name); };
  }
  return std::nullopt;
}

}  // namespace

Action bindAction(const ActionScene& scene, const std::string& text, const std::string& object,
                  const std::string& field) {
  const Line line{text, object, field, tokens(text)};
  if (line.words.empty()) failLoad(object, field, "empty action");
  const std::string& verb = line.words[0];
  // A dot counts only when the line is a single word, so object names and log texts may contain
  // dots.
  if (verb.find('.') != std::string::npos && line.words.size() == 1)
    return scriptOperation(scene, line);
  // Tried before the object lookup, because the second word of a scene verb is a group, a scene or
  // free text and not an object.
  if (auto a = sceneVerb(scene, line)) return *a;
  if (line.words.size() < 2) line.bad("names no object");
  GameObject* g = scene.named(line.words[1]);
  for (const ObjectVerb& v : kObjectVerbs) {
    if (v.verb != verb) continue;
    line.count(v.words);
    // Binding only checks the words and builds the action, without running it, so the component
    // can be tested afterwards. A line wrong in both ways reports its words first.
    Action a = v.bind(scene.ops, g, line, scene.lib);
    if (!has(*g, v.component)) line.bad(g->name + " has no " + std::string(v.component));
    return a;
  }
  line.bad("unknown action " + verb);
}

}  // namespace tc
