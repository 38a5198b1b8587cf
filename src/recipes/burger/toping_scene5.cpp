#include "recipes/burger/toping_scene5.h"

#include "behaviours/drag/recipe_drag.h"
#include "behaviours/drag/tween_opts.h"
#include "platform/core/engine.h"

namespace tc {

void Toping_Scene5::fields(FieldBinder& b) {
  b.field("clon", clon);
  b.field("cheez", cheez);
  b.field("meat", meat);
  b.field("vegetables", vegetables);
  b.field("x", x);
  b.field("y", y);
  b.field("z", z);
}

void Toping_Scene5::start() {
  // A misspelt picture would only show as an empty layer once chosen: say so at once.
  for (const auto* list : {&cheez, &meat, &vegetables}) {
    for (const std::string& picture : *list) {
      if (!engine().content().imageSize(picture)) engine().warn("no item picture " + picture);
    }
  }
}

void Toping_Scene5::update() {
  // Asked again every frame once all three kinds are on; the groups ignore repeats.
  if (x > 0 && y > 0 && z > 0) {
    playGroup("5");
    playGroup("111");
  }
  pollBackKey();
}

void Toping_Scene5::cheez_cg(int i) {
  choose(x, "c1", cheez, i);
}
void Toping_Scene5::Meats_cg(int i) {
  choose(y, "m1", meat, i);
}
void Toping_Scene5::vegetable_cg(int i) {
  choose(z, "v1", vegetables, i);
}

void Toping_Scene5::choose(int& count, const char* layer, const std::vector<std::string>& pictures,
                           int i) {
  // An index the list does not have would show nothing and still count as a choice.
  if (i < 0 || static_cast<size_t>(i) >= pictures.size()) {
    engine().warn(std::string("no picture ") + std::to_string(i) + " for layer " + layer);
    return;
  }
  const std::string& picture = pictures[static_cast<size_t>(i)];
  ++count;
  scaleTo(layer, {0, 0, 0}, 0);
  setPicture(clon.name, picture);
  // The copy starts on the item button that was pressed.
  const GameObject* button = lastPressedControl();
  const Vec3 from = button ? button->worldPos() : find(clon.name).worldPos();
  GameObject& copy = spawnCopy(clon.name, from);
  jumpTo(copy, find(layer).worldPos(), 3, 2, 1);
  setPicture(layer, picture);
  scaleTo(layer, {1, 1, 0}, 0, after(1, [this] { Sound_partical(); }));
  destroyObject(copy, 1.3f);
}

void Toping_Scene5::pour(RecipeDrag& bottle) {
  log("in tray");
  setVisible("finger", false);
  bottle.removeSelf();
  moveTo("ketchup", {0.2641743f, 1.549f, 0}, 0);
  playSoundAfter("pour1", 0.5f);
  setAnimatorEnabled("ketchup", true);
  rotateTo("ketchup", {0, 0, 130}, 0.8f);
  playForward("sauce-2");
  colorTo("sauce-2", {1, 1, 1, 1}, 5.5f, after(1, bottle.completion(&BurgerStyleDrag::souc)));
  playEffect("kp");
}

void Toping_Scene5::hand() {
  scaleTo("hand", {2, 2, 0}, 0);
  playGroup("1");
}

void Toping_Scene5::drop() {
  setParent("bun-up", "plate");
}
void Toping_Scene5::pati() {
  setParent("beef", "plate");
}
void Toping_Scene5::ind_cation() {
  setVisible("finger", true);
}

void Toping_Scene5::Sound_partical() {
  playSound("done");
  playSound("fantastic");
  playEffect("good");
}

}  // namespace tc
