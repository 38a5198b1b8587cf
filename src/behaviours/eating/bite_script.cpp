#include "behaviours/eating/bite_script.h"

namespace tc {

void BiteScript::pointerDown() {
  const Vec3 w = pointerWorld();
  offset = w;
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
  GameObject& mark = spawnCopy("DPM", p);
  setParent(mark, &find("emp1"));
  setPosition("eat_partical", p);
  playEffect("eat_partical");
  playSound("eat");
  playSoundAfter("yummy", 0.5f);
  if (i >= kBitesToFinish) {
    playGroup("1");
    playGroup("2");
    playGroup("3");
  }
}

}  // namespace tc
