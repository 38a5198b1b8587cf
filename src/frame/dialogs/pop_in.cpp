/*
 * Collapses its own object at start, then grows it back.
 */
#include "frame/dialogs/pop_in.h"

namespace tc {

void PopIn::start() {
  GameObject& me = self();
  // Saved before the scale is zeroed, because the tween ends here.
  const Vec3 size = me.localScale;
  me.localScale = {0, 0, size.z};
  TweenOpts o;
  o.ease = Ease::OutBack;
  scaleTo(Obj::of(me), size, 0.4f, o);
}

void PopIn::registerClass(ScriptRegistry& r) {
  r.add<PopIn>("PopIn");
}

}  // namespace tc
