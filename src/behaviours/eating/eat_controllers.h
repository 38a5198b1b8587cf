#pragma once
#include <string>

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
  [[nodiscard]] virtual const char* dish() const = 0;
  virtual void sceneStart() = 0;

 private:
  void leaveForSelection();
  bool leaving_ = false;  // an exit was chosen in this frame
};

class EatBurger : public EatController {
  [[nodiscard]] const char* dish() const override { return "plate"; }
  void sceneStart() override { setScriptEnabled("plate", "jump", true); }
};

class EatPiza5 : public EatController {
  [[nodiscard]] const char* dish() const override { return "piza"; }
  void sceneStart() override {
    setColliderEnabled("piza", false);
    setScriptEnabled("piza", "jump", true);
  }
};

class HotDogEat : public EatController {
  [[nodiscard]] const char* dish() const override { return "plate"; }
  void sceneStart() override { playGroup("11"); }
};

}  // namespace tc
