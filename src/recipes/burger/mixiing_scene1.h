#pragma once
#include <string_view>

#include "behaviours/drag/drop_rules.h"
#include "recipes/kitchen_steps.h"

namespace tc {

// Burger mixing: the ingredients go into the bowl one by one, the egg is cracked, and the
// batter is stirred until it is done.
class Mixiing_Scene1 : public EggCrackScene, public DropRuleSource {
 public:
  // Registers the class with its operations, routines and the names it finds.
  static void registerClass(ScriptRegistry& r);
  Mixiing_Scene1();

  void bl_ind() { setVisible("bl_ind", true); }
  void sp_ind() { setVisible("sp_ind", true); }
  void sp_ind1() { setVisible("sp_ind1", true); }
  void sp_ind2() { setVisible("sp_ind2", true); }

  [[nodiscard]] const DropRules& dropRules() const override { return rules_; }

 private:
  void tipSteps(std::string_view bowl);
  void spoonSteps(std::string_view spoon, float angle, Vec3 target);
  void pourSteps(RecipeDrag& d, std::string_view effect, std::string_view content,
                 std::string_view layer, std::string_view container);
  void sendOff(std::string_view obj, float delay, std::string_view group);
  void stir(RecipeDrag& d);

  DropRules rules_;
};

}  // namespace tc
