#include "recipes/burger/cuttin_scene4.h"

#include "behaviours/drag/recipe_drag.h"
#include "behaviours/drag/tween_opts.h"

namespace tc {

void Cuttin_Scene4::hand() {
  scaleTo("hand", {2, 2, 0}, 0);
  playGroup("1");
}

// The dragged knife gives way to the animated one the moment it reaches the plate; the
// animated knife's path has 4 s before the top lifts and 5 s before it leaves.
void Cuttin_Scene4::cut(RecipeDrag& knife) {
  log("in tray");
  scaleTo("hand", {0, 0, 0}, 0);
  pauseGroup("1");
  knife.removeSelf();
  setVisible("knife", true);
  setVisible("line", false);
  setVisible("knife11", false);
  playPath("knife");
  playSoundAfter("cutting_bread", 0.5f);
  moveTo("bun-up", {-0.04f, 0.62f, 0}, 1, after(4, knife.soundPartical()));
  playSoundAfter("nicelydone", 4);
  moveXTo("knife", -8, 1, after(5));
  playGroup("111");
}

void Cuttin_Scene4::registerClass(ScriptRegistry& r) {
  addCookingController<Cuttin_Scene4>(r, "Cuttin_Scene4")
      .op("hand", &Cuttin_Scene4::hand)
      .needs({"plate", "knife11", "knife", "line", "bun-up", "hand", "cutting_bread", "nicelydone",
              "done", "good"})
      .groups({"1", "111"});
}

}  // namespace tc
