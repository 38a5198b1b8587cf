#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/content_library.h"
#include "platform/core/object.h"

namespace tc {

class Script;

// The scene operations a scene's content wires (action verbs, scroll lists) and the
// binding of its scripts, as the scene loader sees the engine. The engine implements it,
// so a content action and a script's operation of the same name are the same code.
class SceneOperations {
 public:
  [[nodiscard]] virtual const ContentLibrary& content() const = 0;
  // Gives a fresh script its engine before the scene goes live.
  virtual void bindScript(Script& s) = 0;
  // Runs fn as the named operation of script s (a miss is logged and ends it quietly).
  virtual void invoke(Script* s, std::string_view op, const std::function<void()>& fn) = 0;

  virtual void playGroup(std::string_view id) = 0;
  virtual void pauseGroup(std::string_view id) = 0;
  virtual void log(std::string_view line) = 0;
  virtual void requestLoad(const std::string& name) = 0;
  virtual void setActive(GameObject& obj, bool on) = 0;
  virtual void setVisible(GameObject& obj, bool on) = 0;
  virtual void setColliderEnabled(GameObject& obj, bool on) = 0;
  virtual void setButtonEnabled(GameObject& obj, bool on) = 0;
  virtual void setSortingOrder(GameObject& obj, int order) = 0;
  virtual void setScriptEnabled(Script& s, bool on) = 0;
  virtual void setAnimatorEnabled(GameObject& obj, bool on) = 0;
  virtual void setSprite(GameObject& obj, const std::string& frame) = 0;
  virtual void setScrollPosition(GameObject& obj, float x, float y) = 0;
  virtual void playSound(GameObject& obj) = 0;
  virtual void stopSound(GameObject& obj) = 0;
  virtual void playEffect(GameObject& obj) = 0;
  virtual void stopEffect(GameObject& obj) = 0;
  virtual void playAnimation(GameObject& obj) = 0;
  virtual void pauseAnimation(GameObject& obj) = 0;
  virtual void playPath(GameObject& obj) = 0;

 protected:
  ~SceneOperations() = default;
};

}  // namespace tc
