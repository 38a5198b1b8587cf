#include "recipes/burger/baking_scene3.h"

#include <array>

#include "behaviours/drag/recipe_drag.h"
#include "behaviours/drag/tween_opts.h"

namespace tc {

namespace {
constexpr std::array<const char*, 3> kPatties = {"b1", "b2", "b3"};
constexpr const char* kFried = "rost-beef2 1";
// A patty's place in the pan, relative to the plate the raw patties wait on.
constexpr Vec3 kInPan{-4.182158f, 1.976088f, 0};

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
  const DropZone pan = DropZone::sprite("pan");
  // Only the fried patty in the pan can be lifted: one still waiting its turn would be
  // carried to the plate raw, and the scene could never end.
  auto fried = [this](const char* patty) {
    return [this, patty] { return currentFrame(patty) == kFried; };
  };
  rules_ = {
      {"oil_bowl", pan, [this](RecipeDrag& d) { pourOil(d); }},
      {"b1", pan, intoPan("b1", "b11", &baking_Scene3::beef_fry)},
      {"b2", pan, intoPan("b2", "b12", &baking_Scene3::beef_fry2)},
      {"b3", pan, intoPan("b3", "b13", &baking_Scene3::beef_fry3)},
      {"fryin_spoon", DropZone::collider("b1"), lift("b1", &baking_Scene3::movebeef1), std::nullopt,
       fried("b1")},
      {"fryin_spoon", DropZone::collider("b2"), lift("b2", &baking_Scene3::movebeef2), std::nullopt,
       fried("b2")},
      {"fryin_spoon", DropZone::collider("b3"), lift("b3", &baking_Scene3::movebeef3), std::nullopt,
       fried("b3")},
  };
}

void baking_Scene3::pourOil(RecipeDrag& d) {
  log("in tray");
  destroyObject("oil_ind");
  d.removeSelf();
  localMoveTo("oil_bowl", {0.100742f, 1.54271f, 0}, 0);
  rotateTo("oil_bowl", {0, 0, 41}, 0.5f, after(0.5f));
  scaleTo("oil_layer", {1, 1, 0}, 3, after(1, d.soundPartical()));
  playEffect("oil_par");
  playEffect("bul");
  playSoundAfter("por", 1);
  playSoundAfter("nice", 4);
  scaleTo("oil", {0, 0, 0}, 2.5f, after(1));
  rotateTo("oil_bowl", {0, 0, 0}, 0.5f, after(4));
  moveXTo("oil_bowl", 8, 0.5f, after(5));
  playGroup("2");
  playGroup("3");
}

std::function<void(RecipeDrag&)> baking_Scene3::intoPan(const char* patty, const char* frying,
                                                        void (baking_Scene3::*fry)()) {
  return [this, patty, frying, fry](RecipeDrag& d) {
    log("in tray");
    scaleTo("ind_bf", {0, 0, 0}, 0);
    playSound("amezing");
    d.removeSelf();
    localMoveTo(patty, kInPan, 0);
    playEffect(frying);
    playSoundAfter("fry", 1);
    setSortingOrder(patty, 5);
    (this->*fry)();
  };
}

std::function<void(RecipeDrag&)> baking_Scene3::lift(const char* patty,
                                                     void (baking_Scene3::*toPlate)()) {
  return [this, patty, toPlate](RecipeDrag& d) {
    log("in tray");
    scaleTo("ind1", {0, 0, 0}, 0);
    d.removeSelf();
    localMoveTo("fryin_spoon", {-0.1740526f, 0.8339259f, 0}, 0);
    setSortingOrder(patty, 12);
    localJumpTo(patty, kInPan, 1, 2, 1, after(0.6f));  // it hops in place
    (this->*toPlate)();
  };
}

void baking_Scene3::start() {
  playGroup("12");
  scaleTo("hand", {1, 1, 0}, 0, after(1.3f));
}

Routine baking_Scene3::fry(const char* patty) {
  co_await wait(3);
  setSprite(patty, kFried);
  addScript("fryin_spoon", "Burger_Drage");
  scaleTo("ind1", {1, 1, 0}, 0);
}

Routine baking_Scene3::toPlate(int k) {
  const auto i = static_cast<size_t>(k);
  const char* patty = kPatties[i];
  co_await wait(2);
  playEffect("good");
  playSound("done");
  playSound("nicelydone");
  setParent(patty, "fryin_spoon");
  localMoveTo("fryin_spoon", {-3.013561f, -0.1181314f, 0}, 1, after(0.5f));
  stopSound("fry");
  co_await wait(1);
  detach("fryin_spoon");
  rotateTo("fryin_spoon", {0, 0, 8}, 0.5f, after(0.5f));
  setParent(patty, "plate2");
  localMoveTo(patty, kPlating[i].place, 1);
  co_await wait(1);
  setSortingOrder(patty, kPlating[i].order);
  localMoveTo("fryin_spoon", {-3.408541f, -0.266249f, 0}, 1, after(0.5f));
  rotateTo("fryin_spoon", {0, 0, 0}, 0.5f, after(0.7f));
  setColliderEnabled(patty, false);
  co_await wait(0.5);
  if (k < 2) {
    addScript(kPatties[i + 1], "Burger_Drage");
    in_bf();
    co_return;
  }
  moveXTo("fryin_spoon", -8, 1);
  co_await wait(0.5);
  moveXTo("pan", 8, 1);
  moveXTo("plate", 8, 0.5f);
  moveXTo("stove", 8, 1, after(0.5f));
  stopSound("gas_burning");
  co_await wait(0.5);
  localMoveTo("plate2", {0.01f, -0.73f, 0}, 1.5f);
  playGroup("111");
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
      .routine("move3", &baking_Scene3::move3)
      .needs({"btn",      "hand",   "fir",       "pan",     "stove",  "plate",
              "oil_bowl", "oil",    "oil_layer", "oil_ind", "b1",     "b2",
              "b3",       "b11",    "b12",       "b13",     "ind_bf", "fryin_spoon",
              "ind1",     "plate2", "good",      "oil_par", "bul",    "gas_burning",
              "por",      "nice",   "amezing",   "fry",     "done",   "nicelydone"})
      .groups({"12", "1", "2", "3", "111"});
}

}  // namespace tc
