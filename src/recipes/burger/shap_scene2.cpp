/*
 * Takes three patties through the same cycle: a drop puts the piece on the tray and makes it
 * tappable, taps step it through its sprites, and the last tap sends it to the plate. One tap
 * counter serves all pieces, which works because finish passes the active collider from one piece
 * to the next. The third piece also clears the tray and bowl away and centres the plate.
 */
#include "recipes/burger/shap_scene2.h"

#include "behaviours/drag/recipe_drag.h"
#include "behaviours/drag/tween_opts.h"

namespace tc {

namespace {
// Out of its parent, this local point is the shaping spot on the tray.
constexpr Vec3 kShapingSpot{0.25f, -1.25f, 0};
constexpr float kPlatedScale = 0.526863f;
}  // namespace

Shap_Scene2::Shap_Scene2() {
  const DropZone tray = DropZone::sprite(tray_);
  rules_ = {
      {pi1_, tray, [this](RecipeDrag& d) { onTray(pi1_, d); }},
      {p2_, tray, [this](RecipeDrag& d) { onTray(p2_, d); }},
      {p3_, tray,
       [this](RecipeDrag& d) {
         log("in tray");
         setVisible(indMove_, false);
         setVisible(indPress_, true);
         d.removeSelf();
         detach(p3_);
         localMoveTo(p3_, kShapingSpot, 0);
         setColliderEnabled(p3_, true);
         setButtonEnabled(p3_, true);
       }},
  };
}

void Shap_Scene2::onTray(const Obj& piece, RecipeDrag& d) {
  log("in tray");
  // Detaching comes before the move, because the shaping spot is a local point and would lie
  // elsewhere under the old parent.
  detach(piece);
  setVisible(indMove_, false);
  setVisible(indPress_, true);
  d.removeSelf();
  localMoveTo(piece, kShapingSpot, 0);
  setColliderEnabled(piece, true);
  setButtonEnabled(piece, true);
}

// For one piece, taps 1 to 3 show "21", "3" and "beef"; tap 4 calls finish and resets the counter,
// so the next piece starts again at tap 1.
void Shap_Scene2::shapingTap(int piece) {
  const Obj& p = pieces_[static_cast<size_t>(piece)];
  ++i;
  if (i == 1) {
    setVisible(indPress_, false);
    setSprite(p, "21");
    playEffect(good_);
  }
  if (i == 2) {
    setSprite(p, "3");
    playEffect(good_);
  }
  if (i == 3) {
    setSprite(p, "beef");
    playEffect(good_);
  }
  if (i == 4) {
    finish(piece);
    i = 0;
  }
}

void Shap_Scene2::finish(int piece) {
  const auto k = static_cast<size_t>(piece);
  const Obj& p = pieces_[k];
  if (piece == 0) setVisible(indMove_, true);
  playEffect(good_);
  playSound(goodJob_);
  scaleTo(p, {kPlatedScale, kPlatedScale, 0}, 1, after(1));
  moveTo(p, find(places_[k]).worldPos(), 0.8f);
  if (piece == 2) setSortingOrder(p, 6);
  setColliderEnabled(p, false);
  // The bound keeps k + 1 inside the list: piece 1 enables piece 2, and piece 2 has no successor.
  if (piece < 2) setColliderEnabled(pieces_[k + 1], true);
  setParent(p, plate_);
  if (piece == 2) {
    // The patties are children of the plate by now, so they travel with it. Its 1.5 s delay lets
    // the last patty's 0.8 s move finish first.
    moveXTo(tray_, 8, 1);
    moveXTo(bowl_, 8, 1);
    moveXTo(plate_, 0.1076069f, 1.5f, after(1.5f));
    playGroup(group111_);
  }
  if (piece == 1) setVisible(indMove_, true);
}

void Shap_Scene2::registerClass(ScriptRegistry& r) {
  addCookingController<Shap_Scene2>(r, "Shap_Scene2")
      .op("p1_pice", &Shap_Scene2::p1_pice)
      .op("p2_pice", &Shap_Scene2::p2_pice)
      .op("p3_pice", &Shap_Scene2::p3_pice)
      .op("Ind_move", &Shap_Scene2::Ind_move);
}

}  // namespace tc
