/*
 * Runs the frying of three patties as a chain of drags. Drop rules built in the constructor
 * connect the oil bowl, the patties and the spoon to their handlers, and those handlers snap the
 * dragged object into place before starting timed work. The routines fry() and toPlate() serve all
 * three patties: fry() changes the sprite that the spoon's rules test, and toPlate() makes the
 * next patty draggable or, after the last one, clears the scene.
 */
#include "recipes/burger/baking_scene3.h"

#include <array>

#include "behaviours/drag/recipe_drag.h"
#include "behaviours/drag/tween_opts.h"

namespace tc {

namespace {
// Both fry(), which sets this frame, and the spoon's rules, which test it, rely on this one
// string.
constexpr const char* kFried = "rost-beef2 1";
// A patty's place in the pan, relative to the plate the raw patties wait on.
constexpr Vec3 kInPan{-4.182158f, 1.976088f, 0};

// Indexed by the same k as patties_; order is applied once the patty has reached its place.
struct Plating {
  Vec3 place;  // on "plate2"
  int order;
};
constexpr std::array<Plating, 3> kPlating = {{
    {{-0.63f, 0.1952301f, 0}, 6},
    {{0.5f, 0.1952301f, 0}, 6},
    {{-0.05506849f, -0.1890482f, 0}, 7},  // on top of the other two
}};
}  // namespace

baking_Scene3::baking_Scene3() {
  const DropZone pan = DropZone::sprite(pan_);
  // Only the fried patty in the pan can be lifted: one still waiting its turn would be
  // carried to the plate raw, and the scene could never end.
  auto fried = [this](const Obj& patty) {
    // The frame is read when the rule is tested, not when it is built. The patty is held by
    // reference, so it must outlive the rules.
    return [this, &patty] { return currentFrame(patty) == kFried; };
  };
  rules_ = {
      {oilBowl_, pan, [this](RecipeDrag& d) { pourOil(d); }},
      {b1_, pan, intoPan(b1_, b11_, &baking_Scene3::beef_fry)},
      {b2_, pan, intoPan(b2_, b12_, &baking_Scene3::beef_fry2)},
      {b3_, pan, intoPan(b3_, b13_, &baking_Scene3::beef_fry3)},
      {fryinSpoon_, DropZone::collider(b1_), lift(b1_, &baking_Scene3::movebeef1), std::nullopt,
       fried(b1_)},
      {fryinSpoon_, DropZone::collider(b2_), lift(b2_, &baking_Scene3::movebeef2), std::nullopt,
       fried(b2_)},
      {fryinSpoon_, DropZone::collider(b3_), lift(b3_, &baking_Scene3::movebeef3), std::nullopt,
       fried(b3_)},
  };
}

// Queues the whole pour in one call, with delays keeping the parts in step: the bowl tilts from
// 0.5 to 1 s, the layer in the pan grows from 1 to 4 s, and the bowl straightens at 4 s and leaves
// at 5 s.
void baking_Scene3::pourOil(RecipeDrag& d) {
  log("in tray");
  destroyObject(oilInd_);
  d.removeSelf();
  localMoveTo(oilBowl_, {0.100742f, 1.54271f, 0}, 0);
  rotateTo(oilBowl_, {0, 0, 41}, 0.5f, after(0.5f));
  scaleTo(oilLayer_, {1, 1, 0}, 3, after(1, d.soundPartical()));
  playEffect(oilPar_);
  playEffect(bul_);
  playSoundAfter(por_, 1);
  playSoundAfter(nice_, 4);
  scaleTo(oil_, {0, 0, 0}, 2.5f, after(1));
  rotateTo(oilBowl_, {0, 0, 0}, 0.5f, after(4));
  moveXTo(oilBowl_, 8, 0.5f, after(5));
  playGroup(group2_);
  playGroup(group3_);
}

// Builds the drop handler for one patty. The references are kept inside the returned function, so
// pass members, not temporaries.
std::function<void(RecipeDrag&)> baking_Scene3::intoPan(const Obj& patty, const Obj& frying,
                                                        void (baking_Scene3::*fry)()) {
  return [this, &patty, &frying, fry](RecipeDrag& d) {
    log("in tray");
    scaleTo(indBf_, {0, 0, 0}, 0);
    playSound(amezing_);
    d.removeSelf();
    localMoveTo(patty, kInPan, 0);
    playEffect(frying);
    playSoundAfter(fry_, 1);
    setSortingOrder(patty, 5);
    (this->*fry)();
  };
}

std::function<void(RecipeDrag&)> baking_Scene3::lift(const Obj& patty,
                                                     void (baking_Scene3::*toPlate)()) {
  return [this, &patty, toPlate](RecipeDrag& d) {
    log("in tray");
    scaleTo(ind1_, {0, 0, 0}, 0);
    d.removeSelf();
    localMoveTo(fryinSpoon_, {-0.1740526f, 0.8339259f, 0}, 0);
    // Above the 5 given in the pan; toPlate() lowers it to 6 or 7 at the end.
    setSortingOrder(patty, 12);
    localJumpTo(patty, kInPan, 1, 2, 1, after(0.6f));  // it hops in place
    (this->*toPlate)();
  };
}

void baking_Scene3::start() {
  playGroup(group12_);
  scaleTo(hand_, {1, 1, 0}, 0, after(1.3f));
}

// The spoon gets its script back here for each patty, because lift() removes it on every use.
Routine baking_Scene3::fry(const Obj& patty) {
  co_await wait(3);
  setSprite(patty, kFried);
  addScript(fryinSpoon_, "Burger_Drage");
  scaleTo(ind1_, {1, 1, 0}, 0);
}

// Takes k from 0 to 2 without checking it; it indexes both patties_ and kPlating.
Routine baking_Scene3::toPlate(int k) {
  const auto i = static_cast<size_t>(k);
  const Obj& patty = patties_[i];
  co_await wait(2);
  playEffect(good_);
  playSound(done_);
  playSound(nicelydone_);
  // Parented to the spoon, the patty travels with it.
  setParent(patty, fryinSpoon_);
  localMoveTo(fryinSpoon_, {-3.013561f, -0.1181314f, 0}, 1, after(0.5f));
  stopSound(fry_);
  // The spoon's move starts after 0.5 s and lasts 1 s, so the patty is handed over while the spoon
  // is still halfway.
  co_await wait(1);
  detach(fryinSpoon_);
  rotateTo(fryinSpoon_, {0, 0, 8}, 0.5f, after(0.5f));
  // The parent must change first, since kPlating's places are relative to plate2_.
  setParent(patty, plate2_);
  localMoveTo(patty, kPlating[i].place, 1);
  co_await wait(1);
  setSortingOrder(patty, kPlating[i].order);
  localMoveTo(fryinSpoon_, {-3.408541f, -0.266249f, 0}, 1, after(0.5f));
  rotateTo(fryinSpoon_, {0, 0, 0}, 0.5f, after(0.7f));
  // A plated patty still shows kFried, so the frame check alone would not keep the spoon from it.
  setColliderEnabled(patty, false);
  co_await wait(0.5);
  // With k = 0 the patty at index 1 becomes draggable; k = 2 has no successor and falls through to
  // the ending.
  if (k < 2) {
    addScript(patties_[i + 1], "Burger_Drage");
    in_bf();
    co_return;
  }
  moveXTo(fryinSpoon_, -8, 1);
  co_await wait(0.5);
  moveXTo(pan_, 8, 1);
  moveXTo(plate_, 8, 0.5f);
  moveXTo(stove_, 8, 1, after(0.5f));
  stopSound(gasBurning_);
  co_await wait(0.5);
  // Starts 0.5 s after the pan and plate_ began to leave: plate_ has just finished its slide,
  // while the pan is halfway through its own.
  localMoveTo(plate2_, {0.01f, -0.73f, 0}, 1.5f);
  playGroup(group111_);
}

void baking_Scene3::registerClass(ScriptRegistry& r) {
  addCookingController<baking_Scene3>(r, "baking_Scene3")
      .op("stove", &baking_Scene3::stove)
      .op("in_bow", &baking_Scene3::in_bow)
      .op("in_bf", &baking_Scene3::in_bf)
      .op("beef_fry", &baking_Scene3::beef_fry)
      .op("beef_fry2", &baking_Scene3::beef_fry2)
      .op("beef_fry3", &baking_Scene3::beef_fry3)
      .op("movebeef1", &baking_Scene3::movebeef1)
      .op("movebeef2", &baking_Scene3::movebeef2)
      .op("movebeef3", &baking_Scene3::movebeef3)
      .routine("beef1", &baking_Scene3::beef1)
      .routine("beef2", &baking_Scene3::beef2)
      .routine("beef3", &baking_Scene3::beef3)
      .routine("move", &baking_Scene3::move)
      .routine("move2", &baking_Scene3::move2)
      .routine("move3", &baking_Scene3::move3);
}

}  // namespace tc
