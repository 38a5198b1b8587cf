#pragma once
// The bun is cut open with the knife; then its two halves go into the roasting oven one
// after the other and come out toasted onto the serving plate.
#include <string>
#include <vector>

#include "behaviours/drag/drop_rules.h"
#include "frame/scene_exits.h"

namespace tc {

class RecipeDrag;

class HotDogCutting_Scene4 : public CookingController, public DropRuleSource {
 public:
  // Registers the class with its operations, routines and the names it finds.
  static void registerClass(ScriptRegistry& r);
  HotDogCutting_Scene4();

  // Pictures of a bread piece as it toasts: entry 0 in the oven, entry 4 when it is done.
  std::vector<std::string> bunts;

  void fields(FieldBinder& b) override { b.field("bunts", bunts); }
  void start() override;

  // Hints, called by the scene's animations.
  void hand();
  void k1() { setVisible(k1_, true); }
  void finger2() { setVisible(finger_, true); }
  // Called by the drop rules of the two pieces.
  void berger1() { startRoutine("berger_fry", berger_fry()); }
  void berger2() { startRoutine("berger_fry2", berger_fry2()); }

  Routine berger_fry();
  Routine berger_fry2();

  [[nodiscard]] const DropRules& dropRules() const override { return rules_; }

 private:
  const Obj b1_{this, "b1"};  // the effects under the two pieces in the oven
  const Obj b2_{this, "b2"};
  const Obj br1_{this, "br1"};
  const Obj br2_{this, "br2"};
  const Obj plate_{this, "plate"};
  const Obj roastOven_{this, "roast-oven"};
  const Obj amezing_{this, "amezing"};
  const Obj finger_{this, "finger"};
  const Obj hand_{this, "hand"};
  const Obj k1_{this, "k1"};
  const Obj cuttingBread_{this, "cutting_bread"};
  const Obj line_{this, "line"};
  const Obj knife_{this, "knife"};
  const Obj bunUp_{this, "bun-up"};
  const Obj nicelydone_{this, "nicelydone"};
  const Obj fry_{this, "fry"};
  const Obj i1_{this, "i1"};
  const Obj done_{this, "done"};
  const Obj good_{this, "good"};
  const Obj i3_{this, "i3"};
  const Obj plate1_{this, "plate1"};
  const Obj plate2_{this, "plate2"};
  const Group group1_{this, "1"};
  const Group group12_{this, "12"};
  const Group group13_{this, "13"};
  const Group group14_{this, "14"};
  const Group group111_{this, "111"};

  // The picture at `index` of `bunts`; a list too short stops the operation that asked.
  [[nodiscard]] const std::string& bunt(size_t index) const;
  void placeBread(const Obj& piece, Vec3 place, const Obj& effect, int order);
  void cut(RecipeDrag& knife);

  DropRules rules_;
};

}  // namespace tc
