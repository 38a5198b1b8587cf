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
  void Ind_move() { setVisible("ind_move", true); }

  [[nodiscard]] const DropRules& dropRules() const override { return rules_; }

 private:
  void onTray(const char* piece, RecipeDrag& d);
  void shapingTap(int piece);
  void finish(int piece);

  DropRules rules_;
};

}  // namespace tc
