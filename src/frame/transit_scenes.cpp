/*
 * Waits a second, slides the bar for four, then loads the scene its table row names, if any.
 */
#include "frame/transit_scenes.h"

namespace tc {

void TransitScene::start() {
  startRoutine("loading", loading());
}

Routine TransitScene::loading() {
  co_await wait(1);
  TweenOpts o;
  o.done = [this] { Level(); };
  moveXTo(bar_, 5.35f, 4, o);
}

void TransitScene::Level() {
  if (const SceneRow* r = row(); r && !r->to.empty()) loadScene(r->to);
}

}  // namespace tc
