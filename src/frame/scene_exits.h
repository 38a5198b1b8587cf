#pragma once
// How scenes are left: routed through "Loading", direct by name, or by build index;
// the back key of every scene script; and the Home / next / Wait trio that every
// cooking controller carries. One copy here instead of one per scene.
#include <optional>
#include <string>

#include "platform/core/script.h"

namespace tc {

// What the back key does in a scene script.
struct BackKeyRule {
  enum class Kind {
    None,           // nothing (the router; the main menu's key belongs to its exit dialog)
    LoadName,       // loadScene `target` directly
    PreviousIndex,  // loadSceneIndex current - 1, then destroy `destroys` if set
  } kind = Kind::None;
  std::string target;
  std::optional<std::string> destroys;

  static BackKeyRule none() { return {}; }
  static BackKeyRule toScene(std::string name) { return {Kind::LoadName, std::move(name), {}}; }
  static BackKeyRule previous(std::optional<std::string> destroys = {}) {
    return {Kind::PreviousIndex, {}, std::move(destroys)};
  }
};

// How a cooking scene hands over once its last step is done.
struct HandOver {
  enum class How {
    Router,         // scene = target; loadScene "Loading"
    Direct,         // loadScene target, scene untouched
    SetThenDirect,  // scene = target; loadScene target
    Index,          // loadSceneIndex index
  } how = How::Router;
  double delay = 1.5;
  std::string target;
  int index = -1;
};

// A scene script that follows the back-key convention. Subclasses call pollBackKey()
// from update() after their own per-frame work; the rule comes from the one table of
// back-key actions by class name (back_key_table.cpp) unless a class overrides it.
class SceneScript : public Script {
 public:
  // True when the key was acted on this frame.
  bool pollBackKey();
  // Routed change: write the name into the game state and load the router.
  void routeTo(const std::string& scene);
  // Destroys the object if this scene has it (a dish or music brought from another scene).
  void dropIfHere(const std::optional<std::string>& name);

 protected:
  [[nodiscard]] virtual BackKeyRule backRule() const;
};

// The controller of a cooking scene: `Home`, `next` and `Wait`.
class CookingController : public SceneScript {
 public:
  void update() override { pollBackKey(); }

  // Home control: drop the dish if this scene holds one, wait 0.5 s, route to "Selection".
  Routine Home();
  // "next" control: disable its button and start `Wait`.
  void next();
  Routine Wait();

 protected:
  [[nodiscard]] virtual HandOver handOver() const = 0;
  // The dish object that Home destroys first, if any ("plate", "piza").
  [[nodiscard]] virtual std::optional<std::string> homeDestroys() const { return {}; }
};

// Registers `Home`, `next` and `Wait` for a cooking controller class.
template <class T>
ClassBuilder<T> addCookingController(ScriptRegistry& r, const std::string& name) {
  auto b = r.add<T>(name);
  b.routine("Home", &T::Home).op("next", &T::next).routine("Wait", &T::Wait);
  b.needs({"next", "end", "task"});
  return b;
}

}  // namespace tc
