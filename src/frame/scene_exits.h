#pragma once
// How scenes are left: routed through "Loading", direct by name, or by build index;
// the back key of every scene script; and the Home / next / Wait trio that every
// cooking controller carries. The rules are the scene table's; this is their one use.
#include <string>
#include <string_view>

#include "frame/scene_table.h"
#include "platform/core/script.h"

namespace tc {

// A scene script that follows the back-key convention. Subclasses call pollBackKey()
// from update() after their own per-frame work; the rule is its class's row of the scene
// table.
class SceneScript : public Script {
 public:
  // True when the key was acted on this frame.
  bool pollBackKey();
  // Routed change: write the name into the game state and load the router.
  void routeTo(const std::string& scene);
  // Destroys the object if this scene has it (a dish or music brought from another scene).
  void dropIfHere(std::string_view name);

 protected:
  // This script's row of the scene table, or null for a class the table does not know.
  [[nodiscard]] const SceneRow* row() const;
};

// The controller of a cooking scene: `Home`, `next` and `Wait`.
class CookingController : public SceneScript {
 public:
  void update() override { pollBackKey(); }

  // Home control: drop the dish if this scene holds one, wait 0.5 s, route to "Selection".
  Routine Home();
  // "next" control: disable its button and start `Wait`.
  void next();
  // Hands over as the scene table says, after its delay.
  Routine Wait();

 private:
  const Obj next_{this, "next"};
  const Obj end_{this, "end"};
  const Obj task_{this, "task"};
};

// Registers `Home`, `next` and `Wait` for a cooking controller class.
template <class T>
ClassBuilder<T> addCookingController(ScriptRegistry& r, const std::string& name) {
  auto b = r.add<T>(name);
  b.routine("Home", &T::Home).op("next", &T::next).routine("Wait", &T::Wait);
  return b;
}

}  // namespace tc
