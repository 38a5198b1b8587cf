/*
 * Holds the scene rules as constant rows, searches them by scene name or script class, and checks
 * a table for contradictions. A row's place in `kScenes` is its build index, so inserting or
 * moving a row also changes where `Back::Previous` (index minus 1) and `Leave::Index` lead. For
 * example, "Roallin_Scene2" is row 10 and its index 11 is "Baking_piza". Lookups return pointers
 * into static arrays, so callers can keep them and never free them.
 */
#include "frame/scene_table.h"

#include <array>

namespace tc {

namespace {

using R = Route;
using B = Back;
using L = Leave;

// clang-format off
// One row per scene, in build order (the row's place is its build index), then the scripts
// that serve only the back key.
constexpr std::array kScenes = {
  //       scene                   controller              route         back         back to                 drops    leave              delay to                     index
  SceneRow{"MainMenu",             "MainMenu",             R::Menu,      B::None},
  SceneRow{"Selection",            "SceneTwo",             R::Menu,      B::Previous, "",                     "BG"},
  SceneRow{"Loading",              "Loading",              R::None,      B::None},
  SceneRow{"Mixiing_Scene1",       "Mixiing_Scene1",       R::ExtraWait, B::ToScene,  "Selection",            "",      L::Router,        1.5, "Shap_Scene2"},
  SceneRow{"Shap_Scene2",          "Shap_Scene2",          R::Now,       B::Previous, "",                     "",      L::Router,        4.5, "baking_Scene3"},
  SceneRow{"baking_Scene3",        "baking_Scene3",        R::ExtraWait, B::Previous, "",                     "",      L::Router,        4,   "Cuttin_Scene4"},
  SceneRow{"Cuttin_Scene4",        "Cuttin_Scene4",        R::Now,       B::Previous, "",                     "",      L::Router,        4,   "Toping_Scene5"},
  SceneRow{"Toping_Scene5",        "Toping_Scene5",        R::ExtraWait, B::Previous, "",                     "plate", L::Direct,        4.5, "EatBurger"},
  SceneRow{"EatBurger",            "EatBurger",            R::Now,       B::Previous, "",                     "plate"},
  SceneRow{"Piza_mixing",          "Piza_mixing",          R::ExtraWait, B::ToScene,  "Selection",            "",      L::Router,        4.5, "Roallin_Scene2"},
  SceneRow{"Roallin_Scene2",       "Roallin_Scene2",       R::Now,       B::Previous, "",                     "",      L::Index,         1.5, "",                    11},
  SceneRow{"Baking_piza",          "Baking_piza",          R::None,      B::Previous, "",                     "piza",  L::SetThenDirect, 4.5, "Piza_toping4"},
  SceneRow{"Piza_toping4",         "Piza_toping4",         R::ExtraWait, B::Previous, "",                     "piza",  L::Direct,        4.5, "EatPiza5"},
  SceneRow{"EatPiza5",             "EatPiza5",             R::Now,       B::Previous, "",                     "piza"},
  SceneRow{"HOtdogBagkin_Scene3",  "HOtdogBagkin_Scene3",  R::ExtraWait, B::ToScene,  "Selection",            "",      L::Router,        4.5, "HotDogCutting_Scene4"},
  SceneRow{"HotDogCutting_Scene4", "HotDogCutting_Scene4", R::Now,       B::Previous, "",                     "",      L::Router,        1.5, "MeatdogBagkin_Scene4"},
  SceneRow{"MeatdogBagkin_Scene4", "MeatdogBagkin_Scene4", R::ExtraWait, B::Previous, "",                     "",      L::Router,        4.5, "Decoration_Scene5"},
  SceneRow{"Decoration_Scene5",    "Decoration_Scene5",    R::Now,       B::Previous, "",                     "plate", L::Direct,        4.5, "HotDogEat"},
  SceneRow{"HotDogEat",            "HotDogEat",            R::Now,       B::Previous, "",                     "plate"},
  // Transit scenes: reached only by build index; their bar's end leads on directly.
  SceneRow{"Loading1",             "Loading1",             R::None,      B::ToScene,  "baking_Scene3",        "",      L::Direct,        0,   "Cuttin_Scene4"},
  SceneRow{"Loading2",             "Loading2",             R::None,      B::ToScene,  "HotDogCutting_Scene4", "",      L::Direct,        0,   "Decoration_Scene5"},
  SceneRow{"Loading3",             "Loading3",             R::None,      B::ToScene,  "Baking_piza",          "",      L::Direct,        0,   "Piza_toping4"},
};

// Kept apart from `kScenes` so that these rows take no build index and stay out of
// `sceneBuildOrder`; only `controllerRow` searches them.
constexpr std::array kBackKeyScripts = {
  SceneRow{"",                     "LastScene",            R::None,      B::Previous},
  SceneRow{"",                     "SceneOne",             R::None,      B::Previous},
  SceneRow{"",                     "SceneFour",            R::None,      B::Previous},
  SceneRow{"",                     "SceneFive",            R::None,      B::Previous},
};
// clang-format on

}  // namespace

std::span<const SceneRow> sceneTable() {
  return kScenes;
}

// Exact match only: "Loading" does not find "Loading1". Null means that no scene has the name.
const SceneRow* sceneRow(std::string_view scene) {
  for (const SceneRow& r : kScenes) {
    if (r.name == scene) return &r;
  }
  return nullptr;
}

// Searches by class, not scene: "SceneTwo" gives the row of "Selection", the one scene whose class
// is named differently. On null, `pollBackKey` ignores the key and `Wait` logs an error and stays
// in the scene.
const SceneRow* controllerRow(std::string_view scriptClass) {
  for (const SceneRow& r : kScenes) {
    if (r.controller == scriptClass) return &r;
  }
  for (const SceneRow& r : kBackKeyScripts) {
    if (r.controller == scriptClass) return &r;
  }
  return nullptr;
}

// Entry k is the scene with build index k, so the order must stay that of `kScenes`.
std::vector<std::string> sceneBuildOrder() {
  std::vector<std::string> out;
  out.reserve(kScenes.size());
  for (const SceneRow& r : kScenes) out.emplace_back(r.name);
  return out;
}

// Looks up targets in the rows passed in, not in `kScenes`, so any table can be checked on its
// own. Checking goes on after a problem, and one row can add several messages.
std::vector<std::string> sceneTableProblems(std::span<const SceneRow> rows) {
  std::vector<std::string> out;
  auto rowOf = [&](std::string_view s) -> const SceneRow* {
    for (const SceneRow& r : rows) {
      if (r.name == s) return &r;
    }
    return nullptr;
  };
  auto known = [&](std::string_view s) { return rowOf(s) != nullptr; };
  for (const SceneRow& r : rows) {
    // A row without a scene is not checked, but it still counts in `rows.size()` for the index
    // range below.
    if (r.name.empty()) continue;
    const std::string row = "scene table row \"" + std::string(r.name) + "\": ";
    if (r.back == Back::ToScene && !known(r.backTo))
      out.push_back(row + "the back key leads to \"" + std::string(r.backTo) + "\", no scene");
    // `pollBackKey` reads `backTo` only for `Back::ToScene`; with any other rule the name would
    // have no effect.
    if (r.back != Back::ToScene && !r.backTo.empty())
      out.push_back(row + "names a back-key scene but its back key does not load one");
    switch (r.leave) {
      case Leave::Router:
        // Being in the table is not enough here: "Baking_piza" has `Route::None`, so a `Router`
        // hand-over to it is reported.
        if (const SceneRow* t = rowOf(r.to); !t || t->route == Route::None)
          out.push_back(row + "hands over through the router to \"" + std::string(r.to) +
                        "\", which the router does not load");
        break;
      case Leave::Direct:
      case Leave::SetThenDirect:
        // These load the scene by name without the router, so the target's route does not matter.
        if (!known(r.to))
          out.push_back(row + "hands over to \"" + std::string(r.to) + "\", no scene");
        break;
      case Leave::Index:
        // With 22 rows, 0 to 21 pass. The default -1 fails, which catches an `Index` row that was
        // given no index.
        if (r.toIndex < 0 || r.toIndex >= static_cast<int>(rows.size()))
          out.push_back(row + "hands over to build index " + std::to_string(r.toIndex) +
                        ", past the table");
        break;
      case Leave::None:
        break;
    }
    // `Index` is exempt because it leaves `to` empty and uses `toIndex`. A `Router` row with an
    // empty `to` usually gets two messages, this one and the router's; if the table has an unnamed
    // row, the empty name can match it above, and this check still reports the gap.
    if (r.leave != Leave::None && r.leave != Leave::Index && r.to.empty())
      out.push_back(row + "hands over to no scene");
  }
  return out;
}

}  // namespace tc
