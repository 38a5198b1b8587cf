#include "behaviours/eating/dish_helpers.h"

#include <vector>

#include "platform/core/script_host.h"

namespace tc {

void DishStandIn::created() {
  if (host().find(dish) || !standIn) return;
  log("no " + dish + " arrived: the scene serves its own");
  setActive(*standIn.obj, true);
}

void CleanPlate::eatUp() {
  GameObject& d = find(Obj::named(dish));
  std::vector<std::string> food;
  for (const GameObject* c : d.children) {
    if (c->activeInHierarchy()) food.push_back(c->name);
  }
  float delay = 0;
  for (const auto& name : food) {
    TweenOpts o;
    o.delay = delay;
    o.ease = Ease::InBack;
    scaleTo(Obj::named(name), {0, 0, 0}, 0.35f, o);
    // Staggers the pieces: three start at 0, 0.08 and 0.16 seconds, and the last is gone at 0.51.
    delay += 0.08f;
  }
}

void DishStandIn::registerClass(ScriptRegistry& r) {
  r.add<DishStandIn>("DishStandIn");
}

void CleanPlate::registerClass(ScriptRegistry& r) {
  r.add<CleanPlate>("CleanPlate").op("eatUp", &CleanPlate::eatUp);
}

}  // namespace tc
