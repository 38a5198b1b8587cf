/*
 * Builds the hot dog from drops: the meat goes into the bun, each topping is poured over it, and
 * the last container is tipped over the plate. The constructor creates the rules, with one loop
 * covering all toppings through lists that share an index, and pourTopping runs their common
 * timing. Separately, pressPiece counts presses on a row of pieces, changes their look and sends
 * each to its target on the fourth press.
 */
#include "recipes/hotdog/decoration_scene5.h"

#include <array>

#include "behaviours/drag/recipe_drag.h"
#include "behaviours/drag/tween_opts.h"

namespace tc {

namespace {
// Where each piece hops to at the fourth press.
constexpr std::array<Vec3, 3> kPieceTargets = {{
    {-7.273849f, 0.2007979f, 0},
    {-6.302099f, 0.1861483f, 0},
    {-6.740962f, 0.04654884f, 0},
}};
}  // namespace

Decoration_Scene5::Decoration_Scene5() {
  const DropZone bun = DropZone::sprite(openBun_);
  rules_.emplace_back(meat1_, bun, [this](RecipeDrag& d) {
    log("in tray");
    setVisible(finger1_, false);
    playSound(amezing_);
    rotateTo(meat_, {0, 0, 180}, 1, after(0.7f, d.soundPartical()));
    // The target is the meat's own position, so it hops on the spot, from 0.5 s to 1.5 s, while
    // the turn runs from 0.7 s to 1.7 s.
    jumpTo(meat_, find(meat_).worldPos(), 3, 1, 1, after(0.5f));
    setVisible(meat_, true);
    // The dragged piece is destroyed because meat_, shown just above, takes its place.
    destroyObject(meat1_);
    moveXTo(plate1_, -8, 1, after(1));
    playGroup(group1_);
  });
  // The container, finger, topping, content, effect and group lists are read with the same index,
  // so a new topping needs an entry at the same position in each.
  for (size_t k = 0; k < toppingContainers_.size(); ++k) {
    // The index is captured by value, since the drop happens long after the loop has ended.
    rules_.emplace_back(toppingContainers_[k], bun, [this, k](RecipeDrag& d) {
      log("in tray");
      setVisible(toppingFingers_[k], false);
      pourTopping(d, toppingContainers_[k], toppings_[k], toppingContents_[k], toppingEffects_[k]);
      playGroup(*toppingGroups_[k]);
    });
  }
  rules_.emplace_back(katch1_, DropZone::sprite(plate_), [this](RecipeDrag& d) {
    log("in tray");
    setVisible(finger5_, false);
    d.removeSelf();
    rotateTo(katch1_, {0, 0, 130}, 0.5f);
    // The follow-up is attached to the end of this one-second move, so it does not start at the
    // drop itself.
    localMoveTo(katch1_, find(katch_).worldPos(), 1, then(d.completion(&HotDog_Drage::move)));
  });
}

// The topping grows from 1 s to 4.5 s while the content shrinks from 1.5 s to 3.5 s. The container
// is placed beside the bun at once and starts sliding across at 1.7 s.
void Decoration_Scene5::pourTopping(RecipeDrag& d, const Obj& container, const Obj& topping,
                                    const Obj& content, const Obj& effect) {
  d.removeSelf();
  rotateTo(container, {0, 0, 35}, 0.5f);
  localMoveTo(container, {3, 1.06f, 0}, 0);
  moveXTo(container, 0, 2.5f, after(1.7f));
  scaleTo(topping, {1, 1, 0}, 3.5f, after(1, d.soundPartical()));
  scaleTo(content, {0, 0, 0}, 2, after(1.5f));
  playEffect(effect);
  moveXTo(container, -8, 1, after(4));
}

// The counter is shared by the pieces, so it holds the presses on the current one only if the
// pieces are worked through one at a time.
void Decoration_Scene5::pressPiece(int piece) {
  const auto k = static_cast<size_t>(piece);
  const Obj& p = pieces_[k];
  ++i;
  switch (i) {
    case 1:
      setSprite(p, "21");
      playEffect(good_);
      break;
    case 2:
      setSprite(p, "3");
      playEffect(good_);
      break;
    case 3:
      setSprite(p, "beef");
      playEffect(good_);
      break;
    case 4:
      playEffect(good_);
      scaleTo(p, {0.526863f, 0.526863f, 0}, 1, after(1));
      localJumpTo(p, kPieceTargets[k], 2, 1, 1);
      // The size check keeps k + 1 in range: with three pieces, 0 and 1 hand the active collider
      // on, and piece 2 is raised in the sorting order instead.
      if (k + 1 < pieces_.size()) {
        setColliderEnabled(p, false);
        setColliderEnabled(pieces_[k + 1], true);
      } else {
        setSortingOrder(p, 6);
      }
      playSound(goodJob_);
      // Without this reset the next piece's first press would count as 5 and fall through to the
      // default case.
      i = 0;
      break;
    default:
      break;
  }
}

void Decoration_Scene5::registerClass(ScriptRegistry& r) {
  addCookingController<Decoration_Scene5>(r, "Decoration_Scene5")
      .op("f1", &Decoration_Scene5::f1)
      .op("f2", &Decoration_Scene5::f2)
      .op("f3", &Decoration_Scene5::f3)
      .op("f4", &Decoration_Scene5::f4)
      .op("f5", &Decoration_Scene5::f5)
      .op("p1_pice", &Decoration_Scene5::p1_pice)
      .op("p2_pice", &Decoration_Scene5::p2_pice)
      .op("p3_pice", &Decoration_Scene5::p3_pice);
}

}  // namespace tc
