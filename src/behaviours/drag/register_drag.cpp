#include "behaviours/behaviour_scripts.h"
#include "behaviours/drag/recipe_drag.h"

namespace tc {

// The drag skeleton and the drag scripts of each recipe. Each press plays "add", so every
// scene that carries one of them has that sound.
void registerDragScripts(ScriptRegistry& r) {
  r.add<Burger_Drage>("Burger_Drage")
      .op("Sound_partical", &Burger_Drage::Sound_partical)
      .op("souc", &Burger_Drage::souc)
      .needs({"add"});
  r.add<HotDog_Drage>("HotDog_Drage")
      .op("Sound_partical", &HotDog_Drage::Sound_partical)
      .op("souc", &HotDog_Drage::souc)
      .op("bun", &HotDog_Drage::bun)
      .op("move", &HotDog_Drage::move)
      .needs({"add"});
  r.add<Piza_Drage>("Piza_Drage")
      .op("Sound_partical", &Piza_Drage::Sound_partical)
      .op("souc", &Piza_Drage::souc)
      .op("mov_rolar", &Piza_Drage::mov_rolar)
      .op("ind", &Piza_Drage::ind)
      .needs({"add"});
  r.add<Drag>("Drag");
}

}  // namespace tc
