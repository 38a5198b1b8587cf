#pragma once
// The bun is cut: the child drags the knife onto the plate and an animated knife saws
// through the bun along the guide line; the bun's top lifts off.
#include "behaviours/drag/drop_rules.h"
#include "frame/scene_exits.h"

namespace tc {

class RecipeDrag;

class Cuttin_Scene4 : public CookingController, public DropRuleSource {
 public:
  // Registers the class with its operations, routines and the names it finds.
  static void registerClass(ScriptRegistry& r);
  // Called by the scene's animations when the hint should show.
  void hand();

  [[nodiscard]] const DropRules& dropRules() const override { return rules_; }

 private:
  void cut(RecipeDrag& knife);

  const Obj plate_{this, "plate"};
  const Obj knife11_{this, "knife11"};  // the knife the child drags
  const Obj knife_{this, "knife"};      // the animated knife that saws
  const Obj line_{this, "line"};
  const Obj bunUp_{this, "bun-up"};
  const Obj hand_{this, "hand"};
  const Obj cuttingBread_{this, "cutting_bread"};
  const Obj nicelydone_{this, "nicelydone"};
  const Group hint_{this, "1"};
  const Group cutDone_{this, "111"};

  DropRules rules_ = {
      {knife11_, DropZone::sprite(plate_), [this](RecipeDrag& d) { cut(d); }, {}, {}},
  };
};

}  // namespace tc
