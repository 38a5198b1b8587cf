#include "recipes/hotdog/decoration_scene5.h"

#include <array>

#include "behaviours/drag/recipe_drag.h"
#include "behaviours/drag/tween_opts.h"

namespace tc {

namespace {
struct Topping {
  const char* container;
  const char* finger;
  const char* topping;
  const char* content;
  const char* effect;
  const char* group;
};
constexpr std::array<Topping, 3> kToppings = {{
    {"plate2", "finger2", "onion", "onion1", "pr", "2"},
    {"bowl-2", "finger3", "car", "coriander-in-bowl", "pr2", "3"},
    {"bowl-1", "finger4", "coriander-layer", "cordi", "pr3", "4"},
}};

struct Piece {
  const char* name;
  Vec3 target;       // where it hops to at the fourth press
  const char* next;  // the piece that can be pressed after it, if any
};
constexpr std::array<Piece, 3> kPieces = {{
    {"pi1", {-7.273849f, 0.2007979f, 0}, "p2"},
    {"p2", {-6.302099f, 0.1861483f, 0}, "p3"},
    {"p3", {-6.740962f, 0.04654884f, 0}, nullptr},
}};
}  // namespace

Decoration_Scene5::Decoration_Scene5() {
  const DropZone bun = DropZone::sprite("open-bun");
  rules_.emplace_back("meat1", bun, [this](RecipeDrag& d) {
    log("in tray");
    setVisible("finger1", false);
    playSound("amezing");
    rotateTo("meat", {0, 0, 180}, 1, after(0.7f, d.soundPartical()));
    jumpTo("meat", find("meat").worldPos(), 3, 1, 1, after(0.5f));
    setVisible("meat", true);
    destroyObject("meat1");
    moveXTo("plate1", -8, 1, after(1));
    playGroup("1");
  });
  for (const Topping& t : kToppings) {
    rules_.emplace_back(t.container, bun, [this, t](RecipeDrag& d) {
      log("in tray");
      setVisible(t.finger, false);
      pourTopping(d, t.container, t.topping, t.content, t.effect);
      playGroup(t.group);
    });
  }
  rules_.emplace_back("katch1", DropZone::sprite("plate"), [this](RecipeDrag& d) {
    log("in tray");
    setVisible("finger5", false);
    d.removeSelf();
    rotateTo("katch1", {0, 0, 130}, 0.5f);
    localMoveTo("katch1", find("katch").worldPos(), 1, then(d.completion(&HotDog_Drage::move)));
  });
}

void Decoration_Scene5::pourTopping(RecipeDrag& d, const char* container, const char* topping,
                                    const char* content, const char* effect) {
  d.removeSelf();
  rotateTo(container, {0, 0, 35}, 0.5f);
  localMoveTo(container, {3, 1.06f, 0}, 0);
  moveXTo(container, 0, 2.5f, after(1.7f));
  scaleTo(topping, {1, 1, 0}, 3.5f, after(1, d.soundPartical()));
  scaleTo(content, {0, 0, 0}, 2, after(1.5f));
  playEffect(effect);
  moveXTo(container, -8, 1, after(4));
}

void Decoration_Scene5::pressPiece(int piece) {
  const Piece& p = kPieces[static_cast<size_t>(piece)];
  ++i;
  switch (i) {
    case 1:
      setSprite(p.name, "21");
      playEffect("good");
      break;
    case 2:
      setSprite(p.name, "3");
      playEffect("good");
      break;
    case 3:
      setSprite(p.name, "beef");
      playEffect("good");
      break;
    case 4:
      playEffect("good");
      scaleTo(p.name, {0.526863f, 0.526863f, 0}, 1, after(1));
      localJumpTo(p.name, p.target, 2, 1, 1);
      if (p.next) {
        setColliderEnabled(p.name, false);
        setColliderEnabled(p.next, true);
      } else {
        setSortingOrder(p.name, 6);
      }
      playSound("goodJob");
      i = 0;
      break;
    default:
      break;
  }
}

void Decoration_Scene5::registerClass(ScriptRegistry& r) {
  // The piece-pressing operations name "pi1", "p2", "p3" and "goodJob" only where a scene
  // wires controls to them, so they are not among what every decoration scene must hold.
  addCookingController<Decoration_Scene5>(r, "Decoration_Scene5")
      .op("f1", &Decoration_Scene5::f1)
      .op("f2", &Decoration_Scene5::f2)
      .op("f3", &Decoration_Scene5::f3)
      .op("f4", &Decoration_Scene5::f4)
      .op("f5", &Decoration_Scene5::f5)
      .op("p1_pice", &Decoration_Scene5::p1_pice)
      .op("p2_pice", &Decoration_Scene5::p2_pice)
      .op("p3_pice", &Decoration_Scene5::p3_pice)
      .needs({"open-bun",    "meat1",   "meat",    "plate1",  "plate2",
              "onion1",      "onion",   "pr",      "bowl-2",  "coriander-in-bowl",
              "car",         "pr2",     "bowl-1",  "cordi",   "coriander-layer",
              "pr3",         "katch1",  "katch",   "plate",   "kp",
              "sauce-layer", "finger1", "finger2", "finger3", "finger4",
              "finger5",     "amezing", "done",    "good"})
      .groups({"11", "1", "2", "3", "4", "111"});
}

}  // namespace tc
