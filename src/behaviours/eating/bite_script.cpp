/*
 * Handles a tap on a dish: the tap is first offered to the mask placer, then counted as a bite if
 * it falls inside the area the subclass gives.
 */
#include "behaviours/eating/bite_script.h"

namespace tc {

void BiteScript::pointerDown() {
  const Vec3 w = pointerWorld();
  offset = w;
  // Has to precede AddMask, because the owned placer works through the engine and object copied
  // from this script.
  fsScript.bindTo(*this);
  fsScript.AddMask(w.x, w.y);
  if (area().contains(w.x, w.y)) bite(w);
  setCursorVisible(true);
  for (const auto& f : ActionDownEvent) f();
}

void BiteScript::bite(Vec3 at) {
  ++i;
  log("eating ");
  const Vec3 p{at.x, at.y, 0};
  GameObject& mark = spawnCopy(dpm_, p);
  setParent(mark, &find(emp1_));
  setPosition(eatPartical_, p);
  playEffect(eatPartical_);
  playSound(eat_);
  playSoundAfter(yummy_, 0.5f);
  // The count is not reset here, so taps 15, 16 and later each play the groups.
  if (i >= kBitesToFinish) {
    playGroup(finish1_);
    playGroup(finish2_);
    playGroup(finish3_);
  }
}

void EatScript::registerClass(ScriptRegistry& r) {
  r.add<EatScript>("EatScript");
}

void EatScript1::registerClass(ScriptRegistry& r) {
  r.add<EatScript1>("EatScript1");
}

void EatScriptPiza::registerClass(ScriptRegistry& r) {
  r.add<EatScriptPiza>("EatScriptPiza");
}

}  // namespace tc
