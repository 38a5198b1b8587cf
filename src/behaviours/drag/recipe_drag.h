#pragma once
// The drag skeleton shared by the three recipe drag scripts: press, one drag frame per frame
// while held, release. The scene's drop rules come from its controller (drop_rules.h).
#include <functional>
#include <string_view>

#include "behaviours/drag/drop_rules.h"
#include "behaviours/drag/notifier.h"
#include "platform/core/script.h"

namespace tc {

class RecipeDrag : public Script {
 public:
  // Fields, in this order.
  Vec3 screenPoint;  // never written; its z is the depth of the pointer conversion
  Vec3 offset;       // object position minus pointer world point, taken at press
  Notifier ActionDownEvent;
  Notifier ActionMoveEvent;
  Notifier ActionUpEvent;
  Vec3 pos;  // world position at the last press; the object returns there on release

  void fields(FieldBinder& b) override;
  void pointerDown() override;
  void drag() override;
  void pointerUp() override;

  // For rule actions. The removal takes effect at the end of the frame.
  void removeSelf();
  // The reward that most rules give as their completion callback.
  virtual void Sound_partical();
  [[nodiscard]] std::function<void()> soundPartical() {
    return [this] { Sound_partical(); };
  }
  // Any completion operation of this drag script, as a callback.
  template <class T>
  [[nodiscard]] std::function<void()> completion(void (T::*op)()) {
    auto* self = dynamic_cast<T*>(this);
    if (!self) return nullptr;
    return [self, op] { (self->*op)(); };
  }

 protected:
  // Actions of a release by the released object's name, before it goes back to `pos`.
  virtual void releaseActions(std::string_view name) { (void)name; }
  [[nodiscard]] Vec3 pointerPoint() const;

 private:
  void runRules(Vec3 p);

  const Obj add_{this, "add"};  // every press

 protected:
  // The reward's sound and sparkle, in the scenes whose rules give it.
  const Obj done_{this, "done", Found::SomeScenes};
  const Obj good_{this, "good", Found::SomeScenes};
};

// Release and completion steps shared by the burger and hot-dog drag scripts.
class BurgerStyleDrag : public RecipeDrag {
 public:
  // Sauce finished.
  void souc();

 protected:
  void releaseActions(std::string_view name) override;

 private:
  // The batter stirred with the mixing spoon, and the ketchup poured, where a scene has them.
  const Obj mixingSpoon_{this, "Mixing_spoon", Found::SomeScenes};
  const Obj mixingLayer_{this, "Mixing_layer", Found::SomeScenes};
  const Obj bul_{this, "bul", Found::SomeScenes};
  const Obj mixBatter_{this, "mix_batter", Found::SomeScenes};
  const Obj ketchup_{this, "ketchup", Found::SomeScenes};
  const Obj sauce2_{this, "sauce-2", Found::SomeScenes};
  const Obj kp_{this, "kp", Found::SomeScenes};
  const Obj pour1_{this, "pour1", Found::SomeScenes};
  const Group sauced1_{this, "1", Found::SomeScenes};
  const Group sauced2_{this, "2", Found::SomeScenes};
  const Group sauced3_{this, "3", Found::SomeScenes};
};

class Burger_Drage : public BurgerStyleDrag {
 public:
  // Registers the class with its operations.
  static void registerClass(ScriptRegistry& r);
};

class HotDog_Drage : public BurgerStyleDrag {
 public:
  static void registerClass(ScriptRegistry& r);
  void bun();
  void move();

 private:
  // The bun cut open, and the ketchup squeezed along the sausage, where a scene does so.
  const Obj openBun_{this, "open-bun-1", Found::SomeScenes};
  const Obj bunUp_{this, "bun-up", Found::SomeScenes};
  const Obj bunDown_{this, "bun-down", Found::SomeScenes};
  const Obj katch_{this, "katch", Found::SomeScenes};
  const Obj katch1_{this, "katch1", Found::SomeScenes};
  const Obj kp_{this, "kp", Found::SomeScenes};
  const Obj sauceLayer_{this, "sauce-layer", Found::SomeScenes};
  const Group squeezed_{this, "111", Found::SomeScenes};
};

class Piza_Drage : public RecipeDrag {
 public:
  static void registerClass(ScriptRegistry& r);
  bool f = false;  // the rolling step has finished

  void fields(FieldBinder& b) override;
  void Sound_partical() override;
  void souc();
  void mov_rolar();
  void ind();

 protected:
  void releaseActions(std::string_view name) override;

 private:
  const Obj fantastic_{this, "fantastic"};
  // What a release or a completion acts on in the scene that has it: the rolling pin, the
  // blender, the sauce and the butter.
  const Obj rolar_{this, "Rolar", Found::SomeScenes};
  const Obj mix_{this, "mix", Found::SomeScenes};
  const Obj rollDough_{this, "roll_dough", Found::SomeScenes};
  const Obj blender_{this, "blender", Found::SomeScenes};
  const Obj mixingLayer_{this, "Mixing_layer", Found::SomeScenes};
  const Obj bul_{this, "bul", Found::SomeScenes};
  const Obj blenderSound_{this, "Blender_Sound", Found::SomeScenes};
  const Obj botom_{this, "botom", Found::SomeScenes};
  const Obj ketchup_{this, "ketchup", Found::SomeScenes};
  const Obj butter1_{this, "butter1", Found::SomeScenes};
  const Obj sauce2_{this, "sauce-2", Found::SomeScenes};
  const Obj kp_{this, "kp", Found::SomeScenes};
  const Obj pour1_{this, "pour1", Found::SomeScenes};
  const Obj h1_{this, "h1", Found::SomeScenes};
  const Group sauced_{this, "2", Found::SomeScenes};
  const Group rolled_{this, "111", Found::SomeScenes};
};

// Follows the pointer and nothing more; the object stays where it is dropped.
class Drag : public Script {
 public:
  static void registerClass(ScriptRegistry& r);
  Vec3 screenPoint;
  Vec3 offset;
  Notifier ActionDownEvent;
  Notifier ActionMoveEvent;
  Notifier ActionUpEvent;

  void fields(FieldBinder& b) override;
  void pointerDown() override;
  void drag() override;
  void pointerUp() override;
};

}  // namespace tc
