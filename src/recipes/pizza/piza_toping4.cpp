/*
 * Answers the topping scene's cues by showing hints, switching a collider, and playing sounds and
 * groups. Animations reach the methods through the names registered here; in3 raises z, and
 * update, seeing it above 0, plays group "111".
 */
#include "recipes/pizza/piza_toping4.h"

namespace tc {

void Piza_toping4::fields(FieldBinder& b) {
  b.field("x", x);
  b.field("y", y);
  b.field("z", z);
}

void Piza_toping4::update() {
  // Asked again every frame once released; the group ignores repeats.
  if (z > 0) playGroup(group111_);
  pollBackKey();
}

void Piza_toping4::hand() {
  scaleTo(hand_, {2, 2, 0}, 0);
  playGroup(group1_);
}

void Piza_toping4::Sound_partical() {
  playSound(done_);
  playSound(fantastic_);
  playEffect(good_);
}

void Piza_toping4::registerClass(ScriptRegistry& r) {
  auto topping = addCookingController<Piza_toping4>(r, "Piza_toping4");
  topping.op("in1", &Piza_toping4::in1)
      .op("in2", &Piza_toping4::in2)
      .op("in3", &Piza_toping4::in3)
      .op("finger_true", &Piza_toping4::finger_true)
      .op("finger_false", &Piza_toping4::finger_false)
      .op("BOxEnable", &Piza_toping4::BOxEnable)
      .op("BOxDisable", &Piza_toping4::BOxDisable)
      .op("hand", &Piza_toping4::hand)
      .op("Sound_partical", &Piza_toping4::Sound_partical)
      .op("drop", &Piza_toping4::drop);
  // The shelf, the unlock and the sprinkle choice are base layers of this class, and each has a
  // helper that extends this same registration.
  addSprinkleChoice(topping);
  addShelfScroll(topping);
  addRewardedUnlock(topping);
}

}  // namespace tc
