#pragma once
// The hot dog is put together on its plate: the sausage into the opened bun, fried onion
// and two more toppings tipped over it, and ketchup squeezed on top. The plate, with all
// that is built on it, is carried into the eating scene.
#include <optional>
#include <string>

#include "behaviours/drag/drop_rules.h"
#include "frame/scene_exits.h"

namespace tc {

class RecipeDrag;

class Decoration_Scene5 : public CookingController, public DropRuleSource {
 public:
  // Registers the class with its operations, routines and the names it finds.
  static void registerClass(ScriptRegistry& r);
  Decoration_Scene5();

  int i = 0;  // presses of the pieces, shared by all three

  void fields(FieldBinder& b) override { b.field("i", i); }
  void start() override { playGroup("11"); }

  // Hints, one per step, called by the scene's animations.
  void f1() { setVisible("finger1", true); }
  void f2() { setVisible("finger2", true); }
  void f3() { setVisible("finger3", true); }
  void f4() { setVisible("finger4", true); }
  void f5() { setVisible("finger5", true); }
  // Controls on the pieces, where a scene has them.
  void p1_pice() { pressPiece(0); }
  void p2_pice() { pressPiece(1); }
  void p3_pice() { pressPiece(2); }

  [[nodiscard]] const DropRules& dropRules() const override { return rules_; }

 private:
  // Container C tips topping T over the bun while its content K empties, with effect E.
  void pourTopping(RecipeDrag& d, const char* container, const char* topping, const char* content,
                   const char* effect);
  void pressPiece(int piece);

  DropRules rules_;
};

}  // namespace tc
