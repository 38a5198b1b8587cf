#include "recipes/pizza/topping_taps.h"

#include <cmath>

#include "frame/game_manager.h"
#include "platform/core/script_host.h"

namespace tc {

void ToppingTaps::start() {
  // A misspelt template would only show as a tap that adds nothing: say so at once.
  for (const std::string& name : items) {
    if (!host().find(name)) host().warn("no topping template \"" + name + "\"");
  }
}

namespace {

// The tap areas are boxes round a round pizza: a copy centred further out than this from the
// middle of the sauce would hang over the crust, so it lands this far in instead.
constexpr float kOnPizza = 0.85f;
constexpr float kSauceAboveCentre = 0.03f;  // the sauce's middle, above "empt"

Vec3 onThePizza(Vec3 at, Vec3 middle) {
  const float dx = at.x - middle.x, dy = at.y - middle.y;
  const float d = std::hypot(dx, dy);
  if (d <= kOnPizza) return {at.x, at.y, 0};
  return {middle.x + dx * kOnPizza / d, middle.y + dy * kOnPizza / d, 0};
}

}  // namespace

bool ToppingTaps::addCopy(Vec3 at) {
  const int choice = GameManager::Instance().sprink;
  if (choice < 0 || static_cast<size_t>(choice) >= items.size()) return false;
  GameObject& empt = find(empt_);
  const Vec3 middle = empt.worldPos() + Vec3{0, kSauceAboveCentre, 0};
  GameObject& copy =
      spawnCopy(Obj::named(items[static_cast<size_t>(choice)]), onThePizza(at, middle));
  if (copy.sprite) copy.sprite->order = j + 1;
  setParent(copy, &empt);
  playSound(done_);
  playSound(fantastic_);
  playEffect(good_);
  ++j;
  return true;
}

void fingertoping1::fields(FieldBinder& b) {
  b.field("items", items);
  b.field("i", i);
  b.field("j", j);
}

void fingertoping1::pointerDown() {
  ++i;
  const Vec3 p = pointerWorld();
  if (!(p.y > -2.12f && p.y < -0.04f && p.x < 0.6f && p.x > -1.65f)) return;
  log("Started Eating");
  setVisible(finger22_, false);
  if (!addCopy(p)) return;
  if (i >= 3) playGroup(sprinkled_);
}

void fingertoping1::registerClass(ScriptRegistry& r) {
  r.add<fingertoping1>("fingertoping1");
}

void fingertoping::registerClass(ScriptRegistry& r) {
  r.add<fingertoping>("fingertoping");
}

void fingertoping::fields(FieldBinder& b) {
  b.field("items", items);
  b.field("j", j);
}

void fingertoping::pointerDown() {
  const Vec3 p = pointerWorld();
  if (!(p.y > -2.61f && p.y < -0.54f && p.x < 0.86f && p.x > -1.57f)) return;
  log("Started Eating");
  setVisible(finger_, false);
  addCopy(p);
}

}  // namespace tc
