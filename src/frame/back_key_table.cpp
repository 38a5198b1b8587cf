#include "frame/back_key_table.h"

#include <array>
#include <optional>
#include <utility>

namespace tc {

namespace {

struct Entry {
  std::string_view script;
  BackKeyRule::Kind kind;
  std::string_view target;    // scene loaded by name
  std::string_view destroys;  // object removed after stepping back, if any
};

using K = BackKeyRule::Kind;

// Every scene script that answers the back key, in one place.
constexpr std::array kTable = {
    // The first scene of each recipe goes straight back to the selection.
    Entry{"Mixiing_Scene1", K::LoadName, "Selection", ""},
    Entry{"Piza_mixing", K::LoadName, "Selection", ""},
    Entry{"HOtdogBagkin_Scene3", K::LoadName, "Selection", ""},
    // The rest step back one build index.
    Entry{"Shap_Scene2", K::PreviousIndex, "", ""},
    Entry{"baking_Scene3", K::PreviousIndex, "", ""},
    Entry{"Cuttin_Scene4", K::PreviousIndex, "", ""},
    Entry{"Roallin_Scene2", K::PreviousIndex, "", ""},
    Entry{"HotDogCutting_Scene4", K::PreviousIndex, "", ""},
    Entry{"MeatdogBagkin_Scene4", K::PreviousIndex, "", ""},
    Entry{"LastScene", K::PreviousIndex, "", ""},
    Entry{"SceneOne", K::PreviousIndex, "", ""},
    Entry{"SceneFour", K::PreviousIndex, "", ""},
    Entry{"SceneFive", K::PreviousIndex, "", ""},
    // Scenes that hold the dish drop it on the way back.
    Entry{"Baking_piza", K::PreviousIndex, "", "piza"},
    Entry{"Piza_toping4", K::PreviousIndex, "", "piza"},
    Entry{"EatPiza5", K::PreviousIndex, "", "piza"},
    Entry{"Toping_Scene5", K::PreviousIndex, "", "plate"},
    Entry{"Decoration_Scene5", K::PreviousIndex, "", "plate"},
    Entry{"EatBurger", K::PreviousIndex, "", "plate"},
    Entry{"HotDogEat", K::PreviousIndex, "", "plate"},
    // The main menu brings its own music.
    Entry{"SceneTwo", K::PreviousIndex, "", "BG"},
    // Transit scenes step back to the scene before them by name.
    Entry{"Loading1", K::LoadName, "baking_Scene3", ""},
    Entry{"Loading2", K::LoadName, "HotDogCutting_Scene4", ""},
    Entry{"Loading3", K::LoadName, "Baking_piza", ""},
};

}  // namespace

BackKeyRule backKeyRuleFor(std::string_view scriptClass) {
  for (const Entry& e : kTable) {
    if (e.script != scriptClass) continue;
    BackKeyRule r;
    r.kind = e.kind;
    r.target = std::string(e.target);
    if (!e.destroys.empty()) r.destroys = std::string(e.destroys);
    return r;
  }
  return BackKeyRule::none();
}

}  // namespace tc
