#include "frame/loading_router.h"

#include <array>
#include <string_view>

#include "frame/game_manager.h"

namespace tc {

namespace {

constexpr float kBarEndX = 5.35f;

struct Route {
  std::string_view scene;
  bool extraWait;
};

// The scenes the router knows, in the order it tests them.
constexpr std::array kRoutes = {
    Route{"Mixiing_Scene1", true},       Route{"Shap_Scene2", false},
    Route{"baking_Scene3", true},        Route{"Cuttin_Scene4", false},
    Route{"Toping_Scene5", true},        Route{"EatBurger", false},
    Route{"Piza_mixing", true},          Route{"Roallin_Scene2", false},
    Route{"Piza_toping4", true},         Route{"EatPiza5", false},
    Route{"HOtdogBagkin_Scene3", true},  Route{"HotDogCutting_Scene4", false},
    Route{"MeatdogBagkin_Scene4", true}, Route{"Decoration_Scene5", false},
    Route{"HotDogEat", false},
};

}  // namespace

void Loading::start() {
  startRoutine("loading", loading());
  setAdConsent(true);
  initAds();
  showBanner("top", "smart");
}

Routine Loading::loading() {
  co_await wait(1);
  TweenOpts o;
  o.done = [this] { Level(); };
  moveXTo("dp", kBarEndX, 4, o);
}

void Loading::Level() {
  startRoutine("Loadgame", Loadgame());
  showInterstitial();
}

Routine Loading::Loadgame() {
  co_await wait(0.2);
  GameManager& gm = GameManager::Instance();
  bool routed = false;
  if (!gm.scene) {
    loadScene("MainMenu");
    routed = true;
  }
  if (gm.scene == "MainMenu") {
    loadScene("MainMenu");
    routed = true;
  }
  if (gm.scene == "Selection") {
    if (gm.main == 1) {
      gm.main = 0;
    } else {
      co_await wait(0.5);
    }
    loadScene("Selection");
    routed = true;
  }
  for (const Route& r : kRoutes) {
    if (gm.scene != r.scene) continue;
    if (r.extraWait) co_await wait(0.5);
    loadScene(r.scene);
    routed = true;
  }
  // Nothing loads and the loading scene stays; say so, so that a bad route can be found.
  if (!routed) log("error: the router does not know the scene \"" + *gm.scene + "\"");
}

}  // namespace tc
