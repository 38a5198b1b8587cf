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
};

// Release and completion steps shared by the burger and hot-dog drag scripts.
class BurgerStyleDrag : public RecipeDrag {
 public:
  // Sauce finished.
  void souc();

 protected:
  void releaseActions(std::string_view name) override;
};

class Burger_Drage : public BurgerStyleDrag {};

class HotDog_Drage : public BurgerStyleDrag {
 public:
  void bun();
  void move();
};

class Piza_Drage : public RecipeDrag {
 public:
  bool f = false;  // the rolling step has finished

  void fields(FieldBinder& b) override;
  void Sound_partical() override;
  void souc();
  void mov_rolar();
  void ind();

 protected:
  void releaseActions(std::string_view name) override;
};

// Follows the pointer and nothing more; the object stays where it is dropped.
class Drag : public Script {
 public:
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
