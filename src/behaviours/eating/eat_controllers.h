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
  // Binds the operations every eating controller has.
  template <class T>
  static ClassBuilder<T> addTo(ScriptRegistry& r, const std::string& name) {
    auto b = r.add<T>(name);
    b.op("home", &T::home).op("replay", &T::replay).op("rateus", &T::rateus);
    b.routine("RateUsCall", &T::RateUsCall);
    return b;
  }

  // The dish this scene was brought, by its row of the scene table.
  [[nodiscard]] std::string_view dish() const;
  virtual void sceneStart() = 0;

 private:
  void leaveForSelection();
  bool leaving_ = false;  // an exit was chosen in this frame
};

class EatBurger : public EatController {
 public:
  // Registers the class with its operations.
  static void registerClass(ScriptRegistry& r);

 private:
  void sceneStart() override { setScriptEnabled(plate_, "jump", true); }
  const Obj plate_{this, "plate"};
};

class EatPiza5 : public EatController {
 public:
  static void registerClass(ScriptRegistry& r);

 private:
  void sceneStart() override {
    setColliderEnabled(piza_, false);
    setScriptEnabled(piza_, "jump", true);
  }
  const Obj piza_{this, "piza"};
};

class HotDogEat : public EatController {
 public:
  static void registerClass(ScriptRegistry& r);

 private:
  void sceneStart() override { playGroup(served_); }
  const Group served_{this, "11"};
};

}  // namespace tc
