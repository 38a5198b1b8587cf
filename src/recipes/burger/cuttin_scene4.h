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

  DropRules rules_ = {
      {"knife11", DropZone::sprite("plate"), [this](RecipeDrag& d) { cut(d); }, {}, {}},
  };
};

}  // namespace tc
