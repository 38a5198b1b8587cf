#pragma once
// The hot dog is put together on its plate: the sausage into the opened bun, fried onion
// and two more toppings tipped over it, and ketchup squeezed on top. The plate, with all
// that is built on it, is carried into the eating scene.
#include <array>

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
  void start() override { playGroup(group11_); }

  // Hints, one per step, called by the scene's animations.
  void f1() { setVisible(finger1_, true); }
  void f2() { setVisible(finger2_, true); }
  void f3() { setVisible(finger3_, true); }
  void f4() { setVisible(finger4_, true); }
  void f5() { setVisible(finger5_, true); }
  // Controls on the pieces, where a scene has them.
  void p1_pice() { pressPiece(0); }
  void p2_pice() { pressPiece(1); }
  void p3_pice() { pressPiece(2); }

  [[nodiscard]] const DropRules& dropRules() const override { return rules_; }

 private:
  const Obj openBun_{this, "open-bun"};
  const Obj finger1_{this, "finger1"};
  const Obj amezing_{this, "amezing"};
  const Obj meat_{this, "meat"};
  const Obj meat1_{this, "meat1"};
  const Obj plate1_{this, "plate1"};
  const Obj plate_{this, "plate"};
  const Obj finger5_{this, "finger5"};
  const Obj katch1_{this, "katch1"};
  const Obj katch_{this, "katch"};
  const Obj good_{this, "good"};
  const Obj finger2_{this, "finger2"};
  const Obj finger3_{this, "finger3"};
  const Obj finger4_{this, "finger4"};
  const Group group1_{this, "1"};
  const Group group11_{this, "11"};

  // Container C tips topping T over the bun while its content K empties, with effect E.
  void pourTopping(RecipeDrag& d, const Obj& container, const Obj& topping, const Obj& content,
                   const Obj& effect);
  void pressPiece(int piece);

  // The three toppings, by column: container C tips topping T over the bun while its content
  // K empties, with effect E, once its hint finger hides; then its group plays.
  const Group onionDone_{this, "2"};
  const Group carDone_{this, "3"};
  const Group corianderDone_{this, "4"};
  const ObjList toppingContainers_{this, {"plate2", "bowl-2", "bowl-1"}};
  const ObjList toppingFingers_{this, {"finger2", "finger3", "finger4"}};
  const ObjList toppings_{this, {"onion", "car", "coriander-layer"}};
  const ObjList toppingContents_{this, {"onion1", "coriander-in-bowl", "cordi"}};
  const ObjList toppingEffects_{this, {"pr", "pr2", "pr3"}};
  const std::array<const Group*, 3> toppingGroups_{&onionDone_, &carDone_, &corianderDone_};
  // The pieces pressed into shape, in order. No shipped scene wires their controls.
  const ObjList pieces_{this, {"pi1", "p2", "p3"}, Found::NotProved};
  const Obj goodJob_{this, "goodJob", Found::NotProved};

  DropRules rules_;
};

}  // namespace tc
