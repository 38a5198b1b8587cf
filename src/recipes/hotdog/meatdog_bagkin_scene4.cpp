/*
 * Fries three sausages through one drop handler, built in a loop and told apart by index. A drop
 * lays the sausage in its lane and starts its routine; the first two share fry(), which also opens
 * the next sausage for dragging, while Meat_fry3() has no successor and closes the step instead.
 * All three end in serve().
 */
#include "recipes/hotdog/meatdog_bagkin_scene4.h"

#include <array>

#include "behaviours/drag/recipe_drag.h"

namespace tc {

namespace {
constexpr const char* kFried = "meat-hot-3";

// Each sausage's lane on the hot plate.
constexpr std::array<float, 3> kLanes = {0.2575288f, -0.32f, -1.01f};
}  // namespace

MeatdogBagkin_Scene4::MeatdogBagkin_Scene4() {
  for (size_t k = 0; k < sausages_.size(); ++k) {
    // The index is captured by value because the handler runs long after the loop variable is
    // gone.
    rules_.emplace_back(sausages_[k], DropZone::sprite(oven_), [this, k](RecipeDrag& d) {
      const Obj& sausage = sausages_[k];
      log("in tray");
      setVisible(finger_, false);
      d.removeSelf();
      playSound(amezing_);
      localMoveTo(sausage, {-3.586623f, kLanes[k], 0}, 0);
      scaleTo(sausage, {1.7f, 1.7f, 0}, 0);
      playEffect(effects_[k]);
      playSoundAfter(fry_, 1);
      setSortingOrder(sausage, 5);
      if (k == 0) meat1();
      if (k == 1) meat2();
      if (k == 2) meat3();
    });
  }
}

void MeatdogBagkin_Scene4::serve(const Obj& sausage, const Obj& marker) {
  moveTo(sausage, find(marker).worldPos(), 0.8f);
  scaleTo(sausage, {1.07f, 1.07f, 0}, 0);
  playSound(nicelydone_);
  playSound(done_);
  playEffect(good_);
}

Routine MeatdogBagkin_Scene4::fry(const Obj& sausage, const Obj& next, const Obj& marker) {
  setVisible(finger_, true);
  // The next sausage is freed at once, before this one is done, so frying times can overlap; only
  // Meat_fry3() stops the shared sound.
  setColliderEnabled(next, true);
  co_await wait(3);
  setSprite(sausage, kFried);
  co_await wait(2);
  serve(sausage, marker);
  co_await wait(0.5);
  setParent(sausage, plate2_);
}

Routine MeatdogBagkin_Scene4::Meat_fry3() {
  co_await wait(3);
  setSprite(m3_, kFried);
  co_await wait(2);
  setSortingOrder(m3_, 6);
  serve(sausages_[2], markers_[2]);
  stopSound(fry_);
  co_await wait(0.5);
  // Attached half a second before the plate moves, so the last sausage slides to the middle with
  // the others.
  setParent(m3_, plate2_);
  co_await wait(0.5);
  moveXTo(oven_, 8, 1.5f);
  moveXTo(plate1_, 8, 1);
  localMoveTo(plate2_, {0, -1.24f, 0}, 2);
  playGroup(group111_);
}

void MeatdogBagkin_Scene4::registerClass(ScriptRegistry& r) {
  addCookingController<MeatdogBagkin_Scene4>(r, "MeatdogBagkin_Scene4")
      .op("meat1", &MeatdogBagkin_Scene4::meat1)
      .op("meat2", &MeatdogBagkin_Scene4::meat2)
      .op("meat3", &MeatdogBagkin_Scene4::meat3)
      .op("ind1", &MeatdogBagkin_Scene4::ind1)
      .op("hane2", &MeatdogBagkin_Scene4::hane2)
      .op("plate", &MeatdogBagkin_Scene4::plate)
      .routine("Meat_fry", &MeatdogBagkin_Scene4::Meat_fry)
      .routine("Meat_fry1", &MeatdogBagkin_Scene4::Meat_fry1)
      .routine("Meat_fry3", &MeatdogBagkin_Scene4::Meat_fry3);
}

}  // namespace tc
