#include "frame/scene_exits.h"

#include "frame/game_manager.h"
#include "platform/core/script_host.h"

namespace tc {

namespace {
constexpr Vec3 kNextPressed{0.88f, 0.88f, 1};
constexpr Color kNextPressedTint{0.78f, 0.78f, 0.78f, 1};
}  // namespace

const SceneRow* SceneScript::row() const {
  return controllerRow(className());
}

bool SceneScript::pollBackKey() {
  // The key counts once per press: a scene that starts while it is still down waits
  // for the next press instead of stepping back again.
  if (!backKey()) return false;
  const SceneRow* r = row();
  if (!r) return false;
  switch (r->back) {
    case Back::None:
      return false;
    case Back::ToScene:
      loadScene(r->backTo);
      return true;
    case Back::Previous:
      loadSceneIndex(currentSceneIndex() - 1);
      dropIfHere(r->drops);
      return true;
  }
  return false;
}

void SceneScript::dropIfHere(std::string_view name) {
  // What another scene brings (the dish, the menu's music) is not there when this scene
  // was opened on its own; there is then nothing to drop.
  if (name.empty()) return;
  if (GameObject* o = host().find(name)) destroyObject(*o);
}

void SceneScript::routeTo(const std::string& scene) {
  GameManager::Instance().scene = scene;
  loadScene("Loading");
}

Routine CookingController::Home() {
  leaveScene();
  if (const SceneRow* r = row()) dropIfHere(r->drops);
  co_await wait(0.5);
  routeTo("Selection");
}

void CookingController::next() {
  setButtonEnabled(next_, false);
  // Pressed once is enough: the button stops inviting taps and stays pressed in.
  stopTweens(next_);
  scaleTo(next_, kNextPressed, 0.12f);
  colorTo(next_, kNextPressedTint, 0.12f);
  startRoutine("Wait", Wait());
}

Routine CookingController::Wait() {
  leaveScene();
  playEffect(end_);
  playSound(task_);
  const SceneRow* r = row();
  if (!r || r->leave == Leave::None) {
    log("error: the scene table has no hand-over for " + className());
    co_return;
  }
  co_await wait(r->delay);
  switch (r->leave) {
    case Leave::Router:
      routeTo(std::string(r->to));
      break;
    case Leave::Direct:
      loadScene(r->to);
      break;
    case Leave::SetThenDirect:
      GameManager::Instance().scene = std::string(r->to);
      loadScene(r->to);
      break;
    case Leave::Index:
      loadSceneIndex(r->toIndex);
      break;
    case Leave::None:
      break;
  }
}

}  // namespace tc
