#pragma once
#include <string_view>

#include "behaviours/drag/drop_rules.h"
#include "frame/scene_exits.h"

namespace tc {

// Patty shaping: each of three pieces of batter is put on the tray and flattened with four
// taps, then goes to its place on the plate.
class Shap_Scene2 : public CookingController, public DropRuleSource {
 public:
  // Registers the class with its operations, routines and the names it finds.
  static void registerClass(ScriptRegistry& r);
  Shap_Scene2();

  int i = 0;  // taps on the piece being shaped, shared by the three pieces

  void fields(FieldBinder& b) override { b.field("i", i); }
  void p1_pice() { shapingTap(0); }
  void p2_pice() { shapingTap(1); }
  void p3_pice() { shapingTap(2); }
  void Ind_move() { setVisible(indMove_, true); }

  [[nodiscard]] const DropRules& dropRules() const override { return rules_; }

 private:
  const Obj pi1_{this, "pi1"};
  const Obj p2_{this, "p2"};
  const Obj tray_{this, "tray"};
  const Obj indMove_{this, "ind_move"};
  const Obj indPress_{this, "ind_press"};
  const Obj p3_{this, "p3"};
  const Obj good_{this, "good"};
  const Obj goodJob_{this, "goodJob"};
  const Obj bowl_{this, "bowl"};
  const Obj plate_{this, "plate"};
  const Group group111_{this, "111"};
  // The three patties in shaping order, and the plate spot each goes to.
  const ObjList pieces_{this, {"pi1", "p2", "p3"}};
  const ObjList places_{this, {"1", "2", "3"}};

  void onTray(const Obj& piece, RecipeDrag& d);
  void shapingTap(int piece);
  void finish(int piece);

  DropRules rules_;
};

}  // namespace tc
