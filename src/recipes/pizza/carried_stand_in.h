#pragma once
#include "behaviours/eating/dish_helpers.h"

namespace tc {

// A stand-in dish for a scene that passes its dish on: when it has to be served, it is
// carried into the next scene like the dish it replaces. One that is not served stays.
class CarriedDishStandIn : public DishStandIn {
 public:
  static void registerClass(ScriptRegistry& r) { r.add<CarriedDishStandIn>("CarriedDishStandIn"); }
  void created() override {
    DishStandIn::created();
    if (standIn && standIn->activeSelf) standIn->survives = true;
  }
};

}  // namespace tc
