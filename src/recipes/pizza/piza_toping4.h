#pragma once
// Toppings are scattered on the baked pizza, which then goes on into the eating scene.
#include "behaviours/small/rewarded_unlock.h"
#include "behaviours/small/sprinkle_choice.h"
#include "frame/scene_exits.h"
#include "platform/core/shelf_scroll.h"

namespace tc {

class Piza_toping4 : public ShelfScroll<RewardedUnlock<SprinkleChoice<CookingController>>> {
 public:
  // Registers the class with its operations, routines and the names it finds.
  static void registerClass(ScriptRegistry& r);
  // Fields, in this order.
  int x = 0;  // raised by in1; read by nothing
  int y = 0;  // raised by in2; read by nothing
  int z = 0;  // raised by in3; from then on group "111" plays

  void fields(FieldBinder& b) override;
  void start() override { playGroup(group1_); }
  void update() override;

  // Called by the scene's animations as they set the stage.
  void in1() { ++x; }
  void in2() { ++y; }
  void in3() { ++z; }
  void finger_true() { setVisible(finger22_, true); }
  void finger_false() { setVisible(finger22_, false); }
  void BOxEnable() { setColliderEnabled(ins_, true); }
  void BOxDisable() { setColliderEnabled(ins_, false); }
  void hand();
  void Sound_partical();
  void drop() { setParent(bunUp_, plate_); }

 private:
  const Obj hand_{this, "hand"};
  const Obj done_{this, "done"};
  const Obj fantastic_{this, "fantastic"};
  const Obj good_{this, "good"};
  const Obj finger22_{this, "finger22"};
  const Obj ins_{this, "ins"};
  const Obj bunUp_{this, "bun-up"};
  const Obj plate_{this, "plate"};
  const Group group111_{this, "111"};
  const Group group1_{this, "1"};
};

}  // namespace tc
