#pragma once
// Tap the pizza to drop a copy of the chosen shape on it: the sprinkles in the oven scene
// (`fingertoping1`, on the pizza itself) and the toppings in the topping scene
// (`fingertoping`, on an object that covers the pizza). The choice is GameManager.sprink.
#include <string>
#include <vector>

#include "platform/core/script.h"

namespace tc {

class ToppingTaps : public Script {
 public:
  std::vector<std::string> items;  // one template object per shape, indexed by the choice
  int j = 28;                      // each copy draws one above the one before

  void start() override;

 protected:
  // Adds a copy of the chosen shape at the point (drawn in onto the pizza where it would hang
  // over the crust), under "empt", with the reward. False when the choice names no shape.
  bool addCopy(Vec3 at);

 private:
  const Obj empt_{this, "empt"};
  const Obj done_{this, "done"};
  const Obj fantastic_{this, "fantastic"};
  const Obj good_{this, "good"};
};

class fingertoping1 : public ToppingTaps {
 public:
  int i = 0;  // every press, inside the sprinkle area or not

  // Registers the class with its fields' reader and the names it finds.
  static void registerClass(ScriptRegistry& r);
  void fields(FieldBinder& b) override;
  void pointerDown() override;

 private:
  const Obj finger22_{this, "finger22"};
  const Group sprinkled_{this, "112"};
};

class fingertoping : public ToppingTaps {
 public:
  static void registerClass(ScriptRegistry& r);
  void fields(FieldBinder& b) override;
  void pointerDown() override;

 private:
  const Obj finger_{this, "finger"};
};

}  // namespace tc
