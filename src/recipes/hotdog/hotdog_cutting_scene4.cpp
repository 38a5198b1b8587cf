#include "recipes/hotdog/hotdog_cutting_scene4.h"

#include <stdexcept>

#include "behaviours/drag/recipe_drag.h"
#include "behaviours/drag/tween_opts.h"
#include "platform/core/script_host.h"

namespace tc {

namespace {
constexpr size_t kInOven = 0;
constexpr size_t kToasted = 4;
}  // namespace

HotDogCutting_Scene4::HotDogCutting_Scene4() {
  rules_.emplace_back("knife", DropZone::sprite("plate"), [this](RecipeDrag& d) { cut(d); });
  const DropZone oven = DropZone::sprite("roast-oven");
  rules_.emplace_back("br1", oven, [this](RecipeDrag& d) {
    log("in tray");
    d.removeSelf();
    playSound("amezing");
    placeBread("br1", {-4.6f, -0.39f, 0}, "b1", 5);
    berger1();
  });
  rules_.emplace_back("br2", oven, [this](RecipeDrag& d) {
    log("in tray");
    d.removeSelf();
    playSound("amezing");
    setVisible("finger", false);
    placeBread("br2", {-2.72f, 0.1f, 0}, "b2", 6);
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

const std::string& HotDogCutting_Scene4::bunt(size_t index) const {
  if (index >= bunts.size())
    throw std::out_of_range("bunts has no picture " + std::to_string(index));
  return bunts[index];
}

void HotDogCutting_Scene4::hand() {
  scaleTo("hand", {2, 2, 0}, 0);
  playGroup("1");
}

void HotDogCutting_Scene4::cut(RecipeDrag& knife) {
  log("in tray");
  scaleTo("hand", {0, 0, 0}, 0);
  pauseGroup("1");
  setVisible("k1", false);
  knife.removeSelf();
  if (!isSoundPlaying("cutting_bread")) playSoundAfter("cutting_bread", 0.5f);
  setVisible("line", false);
  localMoveXTo("knife", -1.74f, 3, after(1, knife.completion(&HotDog_Drage::bun)));
  moveTo("bun-up", {-0.04f, 0.01f, 0}, 1, after(4, knife.soundPartical()));
  playSoundAfter("nicelydone", 4);
  moveXTo("knife", -8, 1, after(5));
  moveXTo("plate", 8, 1, after(7));
  playGroup("12");
  playGroup("13");
  playGroup("14");
}

void HotDogCutting_Scene4::placeBread(const char* piece, Vec3 place, const char* effect,
                                      int order) {
  localMoveTo(piece, place, 0);
  scaleTo(piece, {1, 1, 0}, 0);
  setPicture(piece, bunt(kInOven));
  playEffect(effect);
  playSoundAfter("fry", 1);
  setSortingOrder(piece, order);
}

Routine HotDogCutting_Scene4::berger_fry() {
  setColliderEnabled("br2", true);
  co_await wait(5);
  moveTo("br1", find("i1").worldPos(), 0.8f);
  setPicture("br1", bunt(kToasted));
  co_await wait(0.5);
  scaleTo("br1", {1.07f, 1.07f, 0}, 0);
  playSound("nicelydone");
  playSound("done");
  playEffect("good");
  co_await wait(0.5);
  setParent("br1", "plate2");
}

Routine HotDogCutting_Scene4::berger_fry2() {
  co_await wait(5);
  moveTo("br2", find("i3").worldPos(), 0.8f);
  setPicture("br2", bunt(kToasted));
  co_await wait(0.5);
  scaleTo("br2", {1.07f, 1.07f, 0}, 0);
  playSound("nicelydone");
  playSound("done");
  playEffect("good");
  co_await wait(0.5);
  stopSound("fry");
  setParent("br2", "plate2");
  co_await wait(0.5);
  moveXTo("roast-oven", 8, 1);
  moveXTo("plate1", 8, 1);
  moveTo("plate2", {-0.04581118f, -1.05f, 0}, 1, after(1));
  playGroup("111");
}

void HotDogCutting_Scene4::registerClass(ScriptRegistry& r) {
  addCookingController<HotDogCutting_Scene4>(r, "HotDogCutting_Scene4")
      .op("hand", &HotDogCutting_Scene4::hand)
      .op("k1", &HotDogCutting_Scene4::k1)
      .op("finger2", &HotDogCutting_Scene4::finger2)
      .op("berger1", &HotDogCutting_Scene4::berger1)
      .op("berger2", &HotDogCutting_Scene4::berger2)
      .routine("berger_fry", &HotDogCutting_Scene4::berger_fry)
      .routine("berger_fry2", &HotDogCutting_Scene4::berger_fry2)
      .needs({"hand",   "k1",       "knife",      "plate",      "line",   "cutting_bread",
              "bun-up", "bun-down", "open-bun-1", "roast-oven", "br1",    "br2",
              "b1",     "b2",       "fry",        "amezing",    "finger", "i1",
              "i3",     "plate2",   "plate1",     "nicelydone", "done",   "good"})
      .groups({"1", "12", "13", "14", "111"});
}

}  // namespace tc
