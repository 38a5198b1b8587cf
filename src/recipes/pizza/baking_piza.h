#pragma once
// The rolled pizza is sauced, buttered and sprinkled, then baked in the oven. The pizza
// object lives on into the topping and eating scenes.
#include "behaviours/drag/drop_rules.h"
#include "behaviours/small/rewarded_unlock.h"
#include "behaviours/small/sprinkle_choice.h"
#include "frame/scene_exits.h"
#include "platform/core/shelf_scroll.h"

namespace tc {

class RecipeDrag;

class Baking_piza : public ShelfScroll<RewardedUnlock<SprinkleChoice<CookingController>>>,
                    public DropRuleSource {
 public:
  // Registers the class with its operations, routines and the names it finds.
  static void registerClass(ScriptRegistry& r);
  // Fields, in this order.
  int x = 0;  // raised by X
  int y = 0;  // raised by Y; with both above 0, group "1" plays
  int z = 0;  // raised by Z; read by nothing

  Baking_piza();
  void fields(FieldBinder& b) override;
  void update() override;

  // Called by the scene's animations as they set the stage.
  void X() { ++x; }
  void Y() { ++y; }
  void Z() { ++z; }
  void f1() { setVisible("finger", true); }
  void f2() { setVisible("finger2", true); }
  void finger_true() { setVisible("finger22", true); }
  void finger_false() { setVisible("finger22", false); }
  void BOxEnable() { setColliderEnabled("ins", true); }
  void BOxDisable() { setColliderEnabled("ins", false); }
  void hand();

  // The oven: the door, the door closing behind the pizza, the knob.
  void baking();
  void Baking_timer();
  Routine dorclose();
  void ovenbtn();
  Routine baking_timer();

  [[nodiscard]] const DropRules& dropRules() const override { return rules_; }

 private:
  void intoOven(RecipeDrag& d);
  void pourSauce(RecipeDrag& d);
  void addButter(RecipeDrag& d);

  DropRules rules_;
};

}  // namespace tc
