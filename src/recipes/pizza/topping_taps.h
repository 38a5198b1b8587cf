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
};

class fingertoping1 : public ToppingTaps {
 public:
  int i = 0;  // every press, inside the sprinkle area or not

  void fields(FieldBinder& b) override;
  void pointerDown() override;
};

class fingertoping : public ToppingTaps {
 public:
  void fields(FieldBinder& b) override;
  void pointerDown() override;
};

}  // namespace tc
