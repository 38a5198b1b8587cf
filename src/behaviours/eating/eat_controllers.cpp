#include "behaviours/eating/eat_controllers.h"

#include "frame/dialogs/rate_dialog.h"
#include "frame/dialogs/store_links.h"
#include "frame/game_manager.h"
#include "platform/core/script_host.h"

namespace tc {

void EatController::update() {
  // Taps come before updates: the first way out chosen in a frame is the one taken. A
  // scene still here a frame later failed to load, and may be left again.
  if (leaving_) {
    leaving_ = false;
    return;
  }
  pollBackKey();
}

std::string_view EatController::dish() const {
  const SceneRow* r = row();
  return r ? r->drops : std::string_view{};
}

void EatController::leaveForSelection() {
  if (leaving_) return;
  leaving_ = true;
  routeTo("Selection");
  destroyObject(Obj::named(dish()));
}

void EatController::home() {
  leaveForSelection();
}

void EatController::replay() {
  leaveForSelection();
}

void EatController::rateus() {
  // The dish stays: a child who comes back from the store page finds it still there.
  // It goes with the scene on every way out.
  openUrl(storePage(), "store");
}

Routine EatController::RateUsCall() {
  co_await wait(3);
  if (RateUSDailouge* prompt = RateUSDailouge::inScene(host())) {
    prompt->ShowCallOut();
  } else {
    host().warn("no rate prompt (RateUSDailouge) in scene to show");
  }
}

void EatBurger::registerClass(ScriptRegistry& r) {
  addTo<EatBurger>(r, "EatBurger");
}

void EatPiza5::registerClass(ScriptRegistry& r) {
  addTo<EatPiza5>(r, "EatPiza5");
}

void HotDogEat::registerClass(ScriptRegistry& r) {
  addTo<HotDogEat>(r, "HotDogEat");
}

}  // namespace tc
