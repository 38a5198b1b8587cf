#include "recipes/pizza/baking_piza.h"
#include "recipes/pizza/carried_stand_in.h"
#include "recipes/pizza/piza_mixing.h"
#include "recipes/pizza/piza_toping4.h"
#include "recipes/pizza/roallin_scene2.h"
#include "recipes/pizza/topping_taps.h"
#include "recipes/recipe_scripts.h"

namespace tc {

// Pizza dough mixing, rolling, oven baking and topping.
void registerPizzaScripts(ScriptRegistry& r) {
  Piza_mixing::registerClass(r);
  Roallin_Scene2::registerClass(r);
  Baking_piza::registerClass(r);
  Piza_toping4::registerClass(r);

  // Group "112" is played by a press that adds a copy, from the third press on.
  r.add<fingertoping1>("fingertoping1")
      .needs({"empt", "finger22", "done", "fantastic", "good"})
      .groups({"112"});
  r.add<fingertoping>("fingertoping").needs({"empt", "finger", "done", "fantastic", "good"});
  r.add<CarriedDishStandIn>("CarriedDishStandIn");
}

}  // namespace tc
