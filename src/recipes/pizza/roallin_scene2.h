#pragma once
#include "behaviours/drag/drop_rules.h"
#include "frame/scene_exits.h"

namespace tc {

class RecipeDrag;

// The dough is rolled flat: the pin slides up and down over it, and the dough grows only
// while the pin is held on it.
class Roallin_Scene2 : public CookingController, public DropRuleSource {
 public:
  // Registers the class with its operations, routines and the names it finds.
  static void registerClass(ScriptRegistry& r);
  Roallin_Scene2();

  void Rolar() { setVisible(rolarInd_, true); }
  void hand();

  [[nodiscard]] const DropRules& dropRules() const override { return rules_; }

 private:
  const Obj mix_{this, "mix"};
  const Obj hand_{this, "hand"};
  const Obj rolarInd_{this, "Rolar_ind"};
  const Obj rollDough_{this, "roll_dough"};
  const Obj rolar_{this, "Rolar"};
  const Group group1_{this, "1"};

  void roll(RecipeDrag& d);

  DropRules rules_;
};

}  // namespace tc
