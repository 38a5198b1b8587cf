/*
 * Keeps the scene names in one fixed list where the position is the build index, so inserting,
 * removing or swapping an entry renumbers scenes for whatever loads them by number.
 */
#include "game/build_order.h"

namespace tc {

const std::vector<std::string>& buildOrder() {
  // Built on the first call and shared from then on; the returned reference stays good until the
  // program ends, so callers need no copy.
  static const std::vector<std::string> kOrder = {
      "MainMenu",              // 0
      "Selection",             // 1
      "Loading",               // 2
      "Mixiing_Scene1",        // 3
      "Shap_Scene2",           // 4
      "baking_Scene3",         // 5
      "Cuttin_Scene4",         // 6
      "Toping_Scene5",         // 7
      "EatBurger",             // 8
      "Piza_mixing",           // 9
      "Roallin_Scene2",        // 10
      "Baking_piza",           // 11
      "Piza_toping4",          // 12
      "EatPiza5",              // 13
      "HOtdogBagkin_Scene3",   // 14
      "HotDogCutting_Scene4",  // 15
      "MeatdogBagkin_Scene4",  // 16
      "Decoration_Scene5",     // 17
      "HotDogEat",             // 18
      "Loading1",              // 19
      "Loading2",              // 20
      "Loading3",              // 21
  };
  return kOrder;
}

}  // namespace tc
