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
  void f1() { setVisible(finger_, true); }
  void f2() { setVisible(finger2_, true); }
  void finger_true();
  void finger_false() { setVisible(finger22_, false); }
  void BOxEnable() { setColliderEnabled(ins_, true); }
  void BOxDisable() { setColliderEnabled(ins_, false); }
  void hand();

  // The oven: the door, the door closing behind the pizza, the knob.
  void baking();
  void Baking_timer();
  Routine dorclose();
  void ovenbtn();
  Routine baking_timer();

  [[nodiscard]] const DropRules& dropRules() const override { return rules_; }

 private:
  const Obj oven_{this, "oven"};
  const Obj p_{this, "p"};
  const Obj kas_{this, "kas"};
  const Obj hand_{this, "hand"};
  const Obj finger1_{this, "finger1"};
  const Obj piza_{this, "piza"};
  const Obj btn_{this, "btn"};
  const Obj finger2_{this, "finger2"};
  const Obj ketchup_{this, "ketchup"};
  const Obj pour1_{this, "pour1"};
  const Obj sauce2_{this, "sauce-2"};
  const Obj kp_{this, "kp"};
  const Obj butter1_{this, "butter1"};
  const Obj pr_{this, "pr"};
  const Obj btSound_{this, "bt_sound"};
  const Obj butter_{this, "butter"};
  const Obj plate_{this, "plate"};
  const Obj ins_{this, "ins"};
  const Obj finger_{this, "finger"};
  const Obj door_{this, "door"};
  const Obj finger22_{this, "finger22"};
  const Obj empt_{this, "empt"};
  const Obj c_{this, "C"};
  const Obj h1_{this, "h1"};
  const Obj frig_{this, "frig"};
  const Obj clock_{this, "clock"};
  const Obj door1_{this, "door1"};
  const Obj ovenOk_{this, "oven_ok"};
  const Obj b_{this, "b"};
  const Obj nicelydone_{this, "nicelydone"};
  const Obj fantastic_{this, "fantastic"};
  const Obj done_{this, "done"};
  const Obj good_{this, "good"};
  const Group group1_{this, "1"};
  const Group group5_{this, "5"};
  const Group group4_{this, "4"};
  const Group group3_{this, "3"};
  const Group group111_{this, "111"};

  void intoOven(RecipeDrag& d);
  void pourSauce(RecipeDrag& d);
  void addButter(RecipeDrag& d);

  DropRules rules_;
};

}  // namespace tc
