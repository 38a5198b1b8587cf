#pragma once
#include <string_view>

#include "frame/scene_exits.h"

namespace tc {

// The controller of an eating scene: home, replay, the rate button and the rate prompt
// request. Every way out takes the dish with it, since it survives scene loads.
class EatController : public SceneScript {
 public:
  void start() override { sceneStart(); }
  void update() override;

  void home();
  void replay();
  void rateus();
  Routine RateUsCall();

 protected:
  // The dish this scene was brought, by its row of the scene table.
  [[nodiscard]] std::string_view dish() const;
  virtual void sceneStart() = 0;

 private:
  void leaveForSelection();
  bool leaving_ = false;  // an exit was chosen in this frame
};

class EatBurger : public EatController {
  void sceneStart() override { setScriptEnabled("plate", "jump", true); }
};

class EatPiza5 : public EatController {
  void sceneStart() override {
    setColliderEnabled("piza", false);
    setScriptEnabled("piza", "jump", true);
  }
};

class HotDogEat : public EatController {
  void sceneStart() override { playGroup("11"); }
};

}  // namespace tc
