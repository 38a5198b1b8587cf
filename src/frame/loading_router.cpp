#include "frame/loading_router.h"

#include "frame/game_manager.h"
#include "frame/scene_table.h"

namespace tc {

namespace {

constexpr float kBarEndX = 5.35f;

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
  moveXTo(bar_, kBarEndX, 4, o);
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
  // The routed scenes in build order: each test reads the game state afresh.
  for (const SceneRow& r : sceneTable()) {
    if (r.route != Route::Now && r.route != Route::ExtraWait) continue;
    if (gm.scene != r.name) continue;
    if (r.route == Route::ExtraWait) co_await wait(0.5);
    loadScene(r.name);
    routed = true;
  }
  // Nothing loads and the loading scene stays; say so, so that a bad route can be found.
  if (!routed) log("error: the router does not know the scene \"" + *gm.scene + "\"");
}

void Loading::registerClass(ScriptRegistry& r) {
  r.add<Loading>("Loading")
      .routine("loading", &Loading::loading)
      .op("Level", &Loading::Level)
      .routine("Loadgame", &Loading::Loadgame);
}

}  // namespace tc
