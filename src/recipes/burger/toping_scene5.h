#pragma once
// The burger is put together on its plate: ketchup on the patty, then at least one cheese,
// one meat and one vegetable from the shelf. The plate, with all that is built on it, is
// carried into the eating scene.
#include <optional>
#include <string>
#include <vector>

#include "behaviours/drag/drop_rules.h"
#include "behaviours/small/rewarded_unlock.h"
#include "frame/scene_exits.h"
#include "platform/core/shelf_scroll.h"

namespace tc {

class RecipeDrag;

class Toping_Scene5 : public ShelfScroll<RewardedUnlock<CookingController>>, public DropRuleSource {
 public:
  // Registers the class with its operations, routines and the names it finds.
  static void registerClass(ScriptRegistry& r);
  // Fields, in this order.
  ObjRef clon;  // flies from the pressed item to the burger
  std::vector<std::string> cheez;
  std::vector<std::string> meat;
  std::vector<std::string> vegetables;
  int x = 0;  // cheese choices made
  int y = 0;  // meat choices made
  int z = 0;  // vegetable choices made

  void fields(FieldBinder& b) override;
  void start() override;
  void update() override;

  // Item buttons, each with its own index.
  void cheez_cg(int i);
  void Meats_cg(int i);
  void vegetable_cg(int i);

  // Called by the scene's animations as they set the stage.
  void hand();
  void drop();
  void pati();
  void ind_cation();

  void Sound_partical();

  [[nodiscard]] const DropRules& dropRules() const override { return rules_; }

 private:
  const Obj c1_{this, "c1"};
  const Obj m1_{this, "m1"};
  const Obj v1_{this, "v1"};
  const Obj hand_{this, "hand"};
  const Obj panel_{this, "Panel"};
  const Obj finger_{this, "finger"};
  const Obj ketchup_{this, "ketchup"};
  const Obj pour1_{this, "pour1"};
  const Obj sauce2_{this, "sauce-2"};
  const Obj kp_{this, "kp"};
  const Obj bunUp_{this, "bun-up"};
  const Obj beef_{this, "beef"};
  const Obj done_{this, "done"};
  const Obj fantastic_{this, "fantastic"};
  const Obj good_{this, "good"};
  const Obj plate_{this, "plate"};
  const Group group5_{this, "5"};
  const Group group111_{this, "111"};
  const Group group1_{this, "1"};

  void choose(int& count, const Obj& layer, const std::vector<std::string>& pictures, int i);
  // The shelf's hand points at a kind still missing, on an item the child can take.
  void aimHand();
  void aimHandAt(int kind);
  [[nodiscard]] GameObject* itemToHint(int kind, Vec3 near) const;
  void pour(RecipeDrag& bottle);

  int hinted_ = 0;                  // kind the hand points at: the scene starts it at a cheese
  std::optional<Vec3> handOffset_;  // where the hand sits under its item

  DropRules rules_ = {
      {ketchup_, DropZone::sprite(beef_), [this](RecipeDrag& d) { pour(d); }, {}, {}},
  };
};

}  // namespace tc
