#include "recipes/burger/toping_scene5.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "behaviours/drag/recipe_drag.h"
#include "behaviours/drag/tween_opts.h"
#include "platform/core/script_host.h"

namespace tc {

namespace {

// Past this the camera cuts an item off: a hand pointing there points at nothing.
constexpr float kOnScreenX = 8.0f;
constexpr float kHandGlide = 0.45f;

bool onScreen(const GameObject& item) {
  return std::fabs(item.worldPos().x) < kOnScreenX;
}

std::string_view baseName(std::string_view picture) {
  const size_t slash = picture.rfind('/');
  return slash == std::string_view::npos ? picture : picture.substr(slash + 1);
}

// Shelf items are told apart by the picture they show: a tile's icon is named like the layer
// it puts on the burger ("burger2/shelf/cheese_swiss" for "burger2/layers/cheese_swiss").
bool showsOneOf(const GameObject& item, const std::vector<std::string>& pictures) {
  auto shows = [&](const GameObject& g) {
    if (!g.sprite || g.sprite->atlas) return false;
    const std::string_view mine = baseName(g.sprite->picture);
    return std::any_of(pictures.begin(), pictures.end(),
                       [&](const std::string& p) { return baseName(p) == mine; });
  };
  if (shows(item)) return true;
  return std::any_of(item.children.begin(), item.children.end(),
                     [&](const GameObject* c) { return c->activeInHierarchy() && shows(*c); });
}

bool takeable(const GameObject& item) {
  return item.activeInHierarchy() && item.button && item.button->enabled;
}

}  // namespace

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
      if (!host().hasPicture(picture)) host().warn("no item picture " + picture);
    }
  }
}

void Toping_Scene5::update() {
  // Asked again every frame once all three kinds are on; the groups ignore repeats.
  if (x > 0 && y > 0 && z > 0) {
    playGroup(group5_);
    playGroup(group111_);
  } else {
    aimHand();
  }
  pollBackKey();
}

void Toping_Scene5::cheez_cg(int i) {
  choose(x, c1_, cheez, i);
}
void Toping_Scene5::Meats_cg(int i) {
  choose(y, m1_, meat, i);
}
void Toping_Scene5::vegetable_cg(int i) {
  choose(z, v1_, vegetables, i);
}

void Toping_Scene5::choose(int& count, const Obj& layer, const std::vector<std::string>& pictures,
                           int i) {
  // An index the list does not have would show nothing and still count as a choice.
  if (i < 0 || static_cast<size_t>(i) >= pictures.size()) {
    host().warn(std::string("no picture ") + std::to_string(i) + " for layer " + layer.name());
    return;
  }
  const std::string& picture = pictures[static_cast<size_t>(i)];
  ++count;
  scaleTo(layer, {0, 0, 0}, 0);
  setPicture(Obj::of(clon), picture);
  // The copy starts on the item button that was pressed.
  const GameObject* button = lastPressedControl();
  const Vec3 from = button ? button->worldPos() : find(Obj::of(clon)).worldPos();
  GameObject& copy = spawnCopy(Obj::of(clon), from);
  jumpTo(copy, find(layer).worldPos(), 3, 2, 1);
  setPicture(layer, picture);
  scaleTo(layer, {1, 1, 0}, 0, after(1, [this] { Sound_partical(); }));
  destroyObject(copy, 1.3f);
}

void Toping_Scene5::aimHand() {
  const int counts[] = {x, y, z};
  GameObject& hand = find(hand_);
  GameObject* spot = hand.parent;
  if (!spot) return;  // a hand not hung from an item stays where the scene put it
  if (counts[hinted_] > 0) {
    const int* missing = std::find(std::begin(counts), std::end(counts), 0);
    aimHandAt(static_cast<int>(missing - std::begin(counts)));
    return;
  }
  // The child swiped the shelf: keep the hand on an item that can still be seen.
  const bool up = hand.localScale.x > 0;
  GameObject* item = spot->parent;
  if (up && (!item || !onScreen(*item) || !takeable(*item))) aimHandAt(hinted_);
}

void Toping_Scene5::aimHandAt(int kind) {
  GameObject* spot = find(hand_).parent;
  GameObject* item = itemToHint(kind, spot->worldPos());
  hinted_ = kind;
  if (!item || item == spot->parent) return;
  if (!handOffset_) handOffset_ = spot->localPos;
  setParent(*spot, item);
  localMoveTo(Obj::of(*spot), *handOffset_, kHandGlide, {.ease = Ease::InOutSine});
}

// The takeable item of that kind nearest the hand, one in view if there is one.
GameObject* Toping_Scene5::itemToHint(int kind, Vec3 near) const {
  const std::vector<std::string>* lists[] = {&cheez, &meat, &vegetables};
  const GameObject& panel = find(panel_);
  const GameObject* content = panel.scroll ? panel.scroll->content : nullptr;
  if (!content) return nullptr;
  GameObject* best = nullptr;
  auto better = [&](const GameObject* a, const GameObject* b) {
    if (!b) return true;
    if (onScreen(*a) != onScreen(*b)) return onScreen(*a);
    return std::fabs(a->worldPos().x - near.x) < std::fabs(b->worldPos().x - near.x);
  };
  for (GameObject* item : content->children) {
    if (takeable(*item) && showsOneOf(*item, *lists[kind]) && better(item, best)) best = item;
  }
  return best;
}

void Toping_Scene5::pour(RecipeDrag& bottle) {
  log("in tray");
  setVisible(finger_, false);
  bottle.removeSelf();
  moveTo(ketchup_, {0.2641743f, 1.549f, 0}, 0);
  playSoundAfter(pour1_, 0.5f);
  setAnimatorEnabled(ketchup_, true);
  rotateTo(ketchup_, {0, 0, 130}, 0.8f);
  playForward(sauce2_);
  colorTo(sauce2_, {1, 1, 1, 1}, 5.5f, after(1, bottle.completion(&BurgerStyleDrag::souc)));
  playEffect(kp_);
}

void Toping_Scene5::hand() {
  scaleTo(hand_, {2, 2, 0}, 0);
  playGroup(group1_);
}

void Toping_Scene5::drop() {
  setParent(bunUp_, plate_);
}
void Toping_Scene5::pati() {
  setParent(beef_, plate_);
}
void Toping_Scene5::ind_cation() {
  setVisible(finger_, true);
}

void Toping_Scene5::Sound_partical() {
  playSound(done_);
  playSound(fantastic_);
  playEffect(good_);
}

void Toping_Scene5::registerClass(ScriptRegistry& r) {
  auto topping = addCookingController<Toping_Scene5>(r, "Toping_Scene5");
  topping.op("cheez_cg", &Toping_Scene5::cheez_cg)
      .op("Meats_cg", &Toping_Scene5::Meats_cg)
      .op("vegetable_cg", &Toping_Scene5::vegetable_cg)
      .op("hand", &Toping_Scene5::hand)
      .op("drop", &Toping_Scene5::drop)
      .op("pati", &Toping_Scene5::pati)
      .op("ind_cation", &Toping_Scene5::ind_cation)
      .op("Sound_partical", &Toping_Scene5::Sound_partical);
  addShelfScroll(topping);
  addRewardedUnlock(topping);
}

}  // namespace tc
