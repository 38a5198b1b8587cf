#include "recipes/burger/cuttin_scene4.h"

#include "behaviours/drag/recipe_drag.h"
#include "behaviours/drag/tween_opts.h"

namespace tc {

void Cuttin_Scene4::hand() {
  scaleTo(hand_, {2, 2, 0}, 0);
  playGroup(hint_);
}

// The dragged knife gives way to the animated one the moment it reaches the plate; the
// animated knife's path has 4 s before the top lifts and 5 s before it leaves.
void Cuttin_Scene4::cut(RecipeDrag& knife) {
  log("in tray");
  scaleTo(hand_, {0, 0, 0}, 0);
  pauseGroup(hint_);
  knife.removeSelf();
  setVisible(knife_, true);
  setVisible(line_, false);
  setVisible(knife11_, false);
  playPath(knife_);
  playSoundAfter(cuttingBread_, 0.5f);
  moveTo(bunUp_, {-0.04f, 0.62f, 0}, 1, after(4, knife.soundPartical()));
  playSoundAfter(nicelydone_, 4);
  moveXTo(knife_, -8, 1, after(5));
  playGroup(cutDone_);
}

void Cuttin_Scene4::registerClass(ScriptRegistry& r) {
  addCookingController<Cuttin_Scene4>(r, "Cuttin_Scene4").op("hand", &Cuttin_Scene4::hand);
}

}  // namespace tc
