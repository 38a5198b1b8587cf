#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/script.h"
#include "platform/core/services.h"
#include "platform/core/tween.h"

namespace tc {

// What a script may ask of the engine beyond the scene operations it inherits: looking
// around the scene without failing, its own removal, tweens on an object it holds, the
// preferences and warnings. The engine implements it; scripts never see the engine itself.
class ScriptHost {
 public:
  // The current scene, or null between scenes.
  [[nodiscard]] virtual const Scene* scene() const = 0;
  // The active object of that name, or null; unlike a script's find, a miss is no fault.
  [[nodiscard]] virtual GameObject* find(std::string_view name) const = 0;
  // Any object of that name, active or not (a panel that waits inactive), or null.
  [[nodiscard]] virtual GameObject* findAny(std::string_view name) const = 0;
  // Every active object of that name, in scene order.
  [[nodiscard]] virtual std::vector<GameObject*> findAll(std::string_view name) const = 0;
  // Detaches the script at the end of the frame; what it started still calls back.
  virtual void removeScript(Script& s) = 0;
  // A tween on this very object (not the first one of its name), owned by the script.
  virtual Tween& startTween(GameObject* target, TweenSpec spec, const Script* owner) = 0;
  // Whether the content holds a picture of that name.
  [[nodiscard]] virtual bool hasPicture(const std::string& picture) const = 0;
  // The one store kept across launches, or null when the platform has none.
  [[nodiscard]] virtual Preferences* prefs() const = 0;
  // Runs `onPass` once a grown-up has passed the check (at once when the build has none);
  // dropped if the scene changes first.
  virtual void askGrownUp(std::string_view what, std::function<void()> onPass) = 0;
  // A content or engine problem, logged as an error line; the game goes on.
  virtual void warn(std::string_view line) = 0;

 protected:
  ~ScriptHost() = default;
};

// The one live script of class T in the current scene (the rate prompt, the link table),
// or null.
template <class T>
T* singleScript(const ScriptHost& host) {
  const Scene* scene = host.scene();
  if (!scene) return nullptr;
  for (const auto& o : scene->objects) {
    if (o->destroyed) continue;
    for (const auto& s : o->scripts) {
      if (auto* t = dynamic_cast<T*>(s.get()); t && t->isAttached()) return t;
    }
  }
  return nullptr;
}

}  // namespace tc
