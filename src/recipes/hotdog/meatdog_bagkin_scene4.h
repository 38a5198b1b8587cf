#pragma once
// Sausage frying: three sausages onto the hot plate one after the other; each browns and
// moves onto the serving plate, which then slides to the middle.
#include "behaviours/drag/drop_rules.h"
#include "frame/scene_exits.h"

namespace tc {

class MeatdogBagkin_Scene4 : public CookingController, public DropRuleSource {
 public:
  // Registers the class with its operations, routines and the names it finds.
  static void registerClass(ScriptRegistry& r);
  MeatdogBagkin_Scene4();

  // Called by the drop rules.
  void meat1() { startRoutine("Meat_fry", Meat_fry()); }
  void meat2() { startRoutine("Meat_fry1", Meat_fry1()); }
  void meat3() { startRoutine("Meat_fry3", Meat_fry3()); }
  // Hints, called by the scene's animations.
  void ind1() { setVisible(finger_, true); }
  void hane2() { setVisible(finger_, true); }
  void plate() { setVisible(plateInd_, true); }

  Routine Meat_fry() { return fry(sausages_[0], sausages_[1], markers_[0]); }
  Routine Meat_fry1() { return fry(sausages_[1], sausages_[2], markers_[1]); }
  Routine Meat_fry3();

  [[nodiscard]] const DropRules& dropRules() const override { return rules_; }

 private:
  const Obj finger_{this, "finger"};
  const Obj amezing_{this, "amezing"};
  const Obj fry_{this, "fry"};
  const Obj nicelydone_{this, "nicelydone"};
  const Obj done_{this, "done"};
  const Obj good_{this, "good"};
  const Obj m3_{this, "m3"};
  const Obj oven_{this, "oven"};
  const Obj plate1_{this, "plate1"};
  const Obj plate2_{this, "plate2"};
  const Obj plateInd_{this, "plate_ind"};
  const Group group111_{this, "111"};

  // The sausages in frying order, the effect under each in the oven, and the marker of
  // each one's place on the serving plate.
  const ObjList sausages_{this, {"m1", "m2", "m3"}};
  const ObjList effects_{this, {"b1", "b2", "b3"}};
  const ObjList markers_{this, {"i1", "i2", "i3"}};

  // Fries `sausage`, lets `next` be picked up, and serves it at `marker`.
  Routine fry(const Obj& sausage, const Obj& next, const Obj& marker);
  // The fried sausage goes to its place on the serving plate.
  void serve(const Obj& sausage, const Obj& marker);

  DropRules rules_;
};

}  // namespace tc
