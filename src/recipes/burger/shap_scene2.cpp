#include "recipes/burger/shap_scene2.h"

#include <array>

#include "behaviours/drag/recipe_drag.h"
#include "behaviours/drag/tween_opts.h"

namespace tc {

namespace {
constexpr std::array<const char*, 3> kPieces = {"pi1", "p2", "p3"};
constexpr std::array<const char*, 3> kPlaces = {"1", "2", "3"};
// Out of its parent, this local point is the shaping spot on the tray.
constexpr Vec3 kShapingSpot{0.25f, -1.25f, 0};
constexpr float kPlatedScale = 0.526863f;
}  // namespace

Shap_Scene2::Shap_Scene2() {
  const DropZone tray = DropZone::sprite("tray");
  rules_ = {
      {"pi1", tray, [this](RecipeDrag& d) { onTray("pi1", d); }},
      {"p2", tray, [this](RecipeDrag& d) { onTray("p2", d); }},
      {"p3", tray,
       [this](RecipeDrag& d) {
         log("in tray");
         setVisible("ind_move", false);
         setVisible("ind_press", true);
         d.removeSelf();
         detach("p3");
         localMoveTo("p3", kShapingSpot, 0);
         setColliderEnabled("p3", true);
         setButtonEnabled("p3", true);
       }},
  };
}

void Shap_Scene2::onTray(const char* piece, RecipeDrag& d) {
  log("in tray");
  detach(piece);
  setVisible("ind_move", false);
  setVisible("ind_press", true);
  d.removeSelf();
  localMoveTo(piece, kShapingSpot, 0);
  setColliderEnabled(piece, true);
  setButtonEnabled(piece, true);
}

void Shap_Scene2::shapingTap(int piece) {
  const char* p = kPieces[static_cast<size_t>(piece)];
  ++i;
  if (i == 1) {
    setVisible("ind_press", false);
    setSprite(p, "21");
    playEffect("good");
  }
  if (i == 2) {
    setSprite(p, "3");
    playEffect("good");
  }
  if (i == 3) {
    setSprite(p, "beef");
    playEffect("good");
  }
  if (i == 4) {
    finish(piece);
    i = 0;
  }
}

void Shap_Scene2::finish(int piece) {
  const auto k = static_cast<size_t>(piece);
  const char* p = kPieces[k];
  if (piece == 0) setVisible("ind_move", true);
  playEffect("good");
  playSound("goodJob");
  scaleTo(p, {kPlatedScale, kPlatedScale, 0}, 1, after(1));
  moveTo(p, find(kPlaces[k]).worldPos(), 0.8f);
  if (piece == 2) setSortingOrder(p, 6);
  setColliderEnabled(p, false);
  if (piece < 2) setColliderEnabled(kPieces[k + 1], true);
  setParent(p, "plate");
  if (piece == 2) {
    moveXTo("tray", 8, 1);
    moveXTo("bowl", 8, 1);
    moveXTo("plate", 0.1076069f, 1.5f, after(1.5f));
    playGroup("111");
  }
  if (piece == 1) setVisible("ind_move", true);
}

void Shap_Scene2::registerClass(ScriptRegistry& r) {
  addCookingController<Shap_Scene2>(r, "Shap_Scene2")
      .op("p1_pice", &Shap_Scene2::p1_pice)
      .op("p2_pice", &Shap_Scene2::p2_pice)
      .op("p3_pice", &Shap_Scene2::p3_pice)
      .op("Ind_move", &Shap_Scene2::Ind_move)
      .needs({"pi1", "p2", "p3", "tray", "bowl", "plate", "1", "2", "3", "ind_move", "ind_press",
              "good", "goodJob"})
      .groups({"111"});
}

}  // namespace tc
