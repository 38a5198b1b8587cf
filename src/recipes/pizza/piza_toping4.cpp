#include "recipes/pizza/piza_toping4.h"

namespace tc {

void Piza_toping4::fields(FieldBinder& b) {
  b.field("x", x);
  b.field("y", y);
  b.field("z", z);
}

void Piza_toping4::update() {
  // Asked again every frame once released; the group ignores repeats.
  if (z > 0) playGroup("111");
  pollBackKey();
}

void Piza_toping4::hand() {
  scaleTo("hand", {2, 2, 0}, 0);
  playGroup("1");
}

void Piza_toping4::Sound_partical() {
  playSound("done");
  playSound("fantastic");
  playEffect("good");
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
      .op("drop", &Piza_toping4::drop)
      .needs({"piza", "empt", "ins", "finger", "finger22", "hand", "bun-up", "plate", "good",
              "done", "fantastic"})
      .groups({"1", "111"});
  addSprinkleChoice(topping);
  addShelfScroll(topping);
  addRewardedUnlock(topping);
}

}  // namespace tc
