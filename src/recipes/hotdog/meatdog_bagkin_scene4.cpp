#include "recipes/hotdog/meatdog_bagkin_scene4.h"

#include <array>

#include "behaviours/drag/recipe_drag.h"

namespace tc {

namespace {
constexpr const char* kFried = "meat-hot-3";

struct Place {
  const char* sausage;
  float y;  // its lane on the hot plate
  const char* effect;
};
constexpr std::array<Place, 3> kPlaces = {{
    {"m1", 0.2575288f, "b1"},
    {"m2", -0.32f, "b2"},
    {"m3", -1.01f, "b3"},
}};
}  // namespace

MeatdogBagkin_Scene4::MeatdogBagkin_Scene4() {
  for (size_t k = 0; k < kPlaces.size(); ++k) {
    const Place p = kPlaces[k];
    rules_.emplace_back(p.sausage, DropZone::sprite("oven"), [this, p, k](RecipeDrag& d) {
      log("in tray");
      setVisible("finger", false);
      d.removeSelf();
      playSound("amezing");
      localMoveTo(p.sausage, {-3.586623f, p.y, 0}, 0);
      scaleTo(p.sausage, {1.7f, 1.7f, 0}, 0);
      playEffect(p.effect);
      playSoundAfter("fry", 1);
      setSortingOrder(p.sausage, 5);
      if (k == 0) meat1();
      if (k == 1) meat2();
      if (k == 2) meat3();
    });
  }
}

void MeatdogBagkin_Scene4::serve(const char* sausage, const char* marker) {
  moveTo(sausage, find(marker).worldPos(), 0.8f);
  scaleTo(sausage, {1.07f, 1.07f, 0}, 0);
  playSound("nicelydone");
  playSound("done");
  playEffect("good");
}

Routine MeatdogBagkin_Scene4::fry(const char* sausage, const char* next, const char* marker) {
  setVisible("finger", true);
  setColliderEnabled(next, true);
  co_await wait(3);
  setSprite(sausage, kFried);
  co_await wait(2);
  serve(sausage, marker);
  co_await wait(0.5);
  setParent(sausage, "plate2");
}

Routine MeatdogBagkin_Scene4::Meat_fry3() {
  co_await wait(3);
  setSprite("m3", kFried);
  co_await wait(2);
  setSortingOrder("m3", 6);
  serve("m3", "i3");
  stopSound("fry");
  co_await wait(0.5);
  setParent("m3", "plate2");
  co_await wait(0.5);
  moveXTo("oven", 8, 1.5f);
  moveXTo("plate1", 8, 1);
  localMoveTo("plate2", {0, -1.24f, 0}, 2);
  playGroup("111");
}

void MeatdogBagkin_Scene4::registerClass(ScriptRegistry& r) {
  addCookingController<MeatdogBagkin_Scene4>(r, "MeatdogBagkin_Scene4")
      .op("meat1", &MeatdogBagkin_Scene4::meat1)
      .op("meat2", &MeatdogBagkin_Scene4::meat2)
      .op("meat3", &MeatdogBagkin_Scene4::meat3)
      .op("ind1", &MeatdogBagkin_Scene4::ind1)
      .op("hane2", &MeatdogBagkin_Scene4::hane2)
      .op("plate", &MeatdogBagkin_Scene4::plate)
      .routine("Meat_fry", &MeatdogBagkin_Scene4::Meat_fry)
      .routine("Meat_fry1", &MeatdogBagkin_Scene4::Meat_fry1)
      .routine("Meat_fry3", &MeatdogBagkin_Scene4::Meat_fry3)
      .needs({"m1", "m2", "m3", "oven", "b1", "b2", "b3", "fry", "amezing", "finger", "i1", "i2",
              "i3", "plate2", "plate1", "plate_ind", "nicelydone", "done", "good"})
      .groups({"111"});
}

}  // namespace tc
