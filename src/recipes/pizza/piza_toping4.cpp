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

}  // namespace tc
