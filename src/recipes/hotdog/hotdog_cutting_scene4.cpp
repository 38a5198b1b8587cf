/*
 * Cuts the bun and toasts its two halves, driven by three drop rules. The knife's drop runs cut(),
 * a fixed timeline of delayed movements. Each half's drop goes through placeBread() and then
 * starts its own routine, which waits, swaps in the toasted picture and moves the half to the
 * serving plate. The second routine also clears the oven away and ends the step, so the second
 * half must go in last. The pictures come from the bunts field, which has to be filled before the
 * first half is dropped.
 */
#include "recipes/hotdog/hotdog_cutting_scene4.h"

#include <stdexcept>

#include "behaviours/drag/recipe_drag.h"
#include "behaviours/drag/tween_opts.h"
#include "platform/core/script_host.h"

namespace tc {

namespace {
// These index bunts, and kToasted is the highest index asked for, which is why start() wants more
// than four entries.
constexpr size_t kInOven = 0;
constexpr size_t kToasted = 4;
}  // namespace

HotDogCutting_Scene4::HotDogCutting_Scene4() {
  rules_.emplace_back(knife_, DropZone::sprite(plate_), [this](RecipeDrag& d) { cut(d); });
  const DropZone oven = DropZone::sprite(roastOven_);
  rules_.emplace_back(br1_, oven, [this](RecipeDrag& d) {
    log("in tray");
    d.removeSelf();
    playSound(amezing_);
    placeBread(br1_, {-4.6f, -0.39f, 0}, b1_, 5);
    berger1();
  });
  rules_.emplace_back(br2_, oven, [this](RecipeDrag& d) {
    log("in tray");
    d.removeSelf();
    playSound(amezing_);
    setVisible(finger_, false);
    placeBread(br2_, {-2.72f, 0.1f, 0}, b2_, 6);
    berger2();
  });
}

void HotDogCutting_Scene4::start() {
  // A short or misspelt list would only show when a piece comes out: say so at once.
  if (bunts.size() <= kToasted)
    host().warn("bunts holds " + std::to_string(bunts.size()) + " pictures; five are needed");
  for (const std::string& picture : bunts) {
    if (!host().hasPicture(picture)) host().warn("no bread picture " + picture);
  }
}

// start() only warns, so a short list fails here. With three pictures a half still goes into the
// oven with entry 0, and the throw comes five seconds later, when its routine asks for entry 4.
const std::string& HotDogCutting_Scene4::bunt(size_t index) const {
  if (index >= bunts.size())
    throw std::out_of_range("bunts has no picture " + std::to_string(index));
  return bunts[index];
}

void HotDogCutting_Scene4::hand() {
  scaleTo(hand_, {2, 2, 0}, 0);
  playGroup(group1_);
}

void HotDogCutting_Scene4::cut(RecipeDrag& knife) {
  log("in tray");
  scaleTo(hand_, {0, 0, 0}, 0);
  pauseGroup(group1_);
  setVisible(k1_, false);
  knife.removeSelf();
  if (!isSoundPlaying(cuttingBread_)) playSoundAfter(cuttingBread_, 0.5f);
  setVisible(line_, false);
  // The knife saws from 1 s to 4 s, and its completion fires as the top of the bun starts to lift.
  // The knife leaves at 5 s, once the bun is open, and the plate at 7 s.
  localMoveXTo(knife_, -1.74f, 3, after(1, knife.completion(&HotDog_Drage::bun)));
  moveTo(bunUp_, {-0.04f, 0.01f, 0}, 1, after(4, knife.soundPartical()));
  playSoundAfter(nicelydone_, 4);
  moveXTo(knife_, -8, 1, after(5));
  moveXTo(plate_, 8, 1, after(7));
  playGroup(group12_);
  playGroup(group13_);
  playGroup(group14_);
}

void HotDogCutting_Scene4::placeBread(const Obj& piece, Vec3 place, const Obj& effect, int order) {
  localMoveTo(piece, place, 0);
  scaleTo(piece, {1, 1, 0}, 0);
  setPicture(piece, bunt(kInOven));
  playEffect(effect);
  playSoundAfter(fry_, 1);
  setSortingOrder(piece, order);
}

Routine HotDogCutting_Scene4::berger_fry() {
  // The second half can be picked up while the first still toasts. The frying sound is therefore
  // left running here and stopped in berger_fry2().
  setColliderEnabled(br2_, true);
  co_await wait(5);
  moveTo(br1_, find(i1_).worldPos(), 0.8f);
  setPicture(br1_, bunt(kToasted));
  co_await wait(0.5);
  scaleTo(br1_, {1.07f, 1.07f, 0}, 0);
  playSound(nicelydone_);
  playSound(done_);
  playEffect(good_);
  co_await wait(0.5);
  // The glide takes 0.8 s and the two waits add up to 1 s, so the half has reached its marker
  // before it becomes a child of the plate.
  setParent(br1_, plate2_);
}

Routine HotDogCutting_Scene4::berger_fry2() {
  co_await wait(5);
  moveTo(br2_, find(i3_).worldPos(), 0.8f);
  setPicture(br2_, bunt(kToasted));
  co_await wait(0.5);
  scaleTo(br2_, {1.07f, 1.07f, 0}, 0);
  playSound(nicelydone_);
  playSound(done_);
  playEffect(good_);
  co_await wait(0.5);
  stopSound(fry_);
  setParent(br2_, plate2_);
  co_await wait(0.5);
  moveXTo(roastOven_, 8, 1);
  moveXTo(plate1_, 8, 1);
  // Both halves are children of this plate by now and travel with it; its delay of 1 s lets the
  // oven and the other plate slide out first.
  moveTo(plate2_, {-0.04581118f, -1.05f, 0}, 1, after(1));
  playGroup(group111_);
}

void HotDogCutting_Scene4::registerClass(ScriptRegistry& r) {
  addCookingController<HotDogCutting_Scene4>(r, "HotDogCutting_Scene4")
      .op("hand", &HotDogCutting_Scene4::hand)
      .op("k1", &HotDogCutting_Scene4::k1)
      .op("finger2", &HotDogCutting_Scene4::finger2)
      .op("berger1", &HotDogCutting_Scene4::berger1)
      .op("berger2", &HotDogCutting_Scene4::berger2)
      .routine("berger_fry", &HotDogCutting_Scene4::berger_fry)
      .routine("berger_fry2", &HotDogCutting_Scene4::berger_fry2);
}

}  // namespace tc
