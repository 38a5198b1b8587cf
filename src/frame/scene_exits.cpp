#include "frame/scene_exits.h"

#include "frame/back_key_table.h"
#include "frame/game_manager.h"
#include "platform/core/script_host.h"

namespace tc {

namespace {
constexpr Vec3 kNextPressed{0.88f, 0.88f, 1};
constexpr Color kNextPressedTint{0.78f, 0.78f, 0.78f, 1};
}  // namespace

BackKeyRule SceneScript::backRule() const {
  return backKeyRuleFor(className());
}

bool SceneScript::pollBackKey() {
  // The key counts once per press: a scene that starts while it is still down waits
  // for the next press instead of stepping back again.
  if (!backKey()) return false;
  const BackKeyRule rule = backRule();
  switch (rule.kind) {
    case BackKeyRule::Kind::None:
      return false;
    case BackKeyRule::Kind::LoadName:
      loadScene(rule.target);
      return true;
    case BackKeyRule::Kind::PreviousIndex:
      loadSceneIndex(currentSceneIndex() - 1);
      dropIfHere(rule.destroys);
      return true;
  }
  return false;
}

void SceneScript::dropIfHere(const std::optional<std::string>& name) {
  // What another scene brings (the dish, the menu's music) is not there when this scene
  // was opened on its own; there is then nothing to drop.
  if (!name) return;
  if (GameObject* o = host().find(*name)) destroyObject(*o);
}

void SceneScript::routeTo(const std::string& scene) {
  GameManager::Instance().scene = scene;
  loadScene("Loading");
}

Routine CookingController::Home() {
  leaveScene();
  dropIfHere(homeDestroys());
  co_await wait(0.5);
  routeTo("Selection");
}

void CookingController::next() {
  setButtonEnabled("next", false);
  // Pressed once is enough: the button stops inviting taps and stays pressed in.
  stopTweens("next");
  scaleTo("next", kNextPressed, 0.12f);
  colorTo("next", kNextPressedTint, 0.12f);
  startRoutine("Wait", Wait());
}

Routine CookingController::Wait() {
  leaveScene();
  playEffect("end");
  playSound("task");
  const HandOver h = handOver();
  co_await wait(h.delay);
  switch (h.how) {
    case HandOver::How::Router:
      routeTo(h.target);
      break;
    case HandOver::How::Direct:
      loadScene(h.target);
      break;
    case HandOver::How::SetThenDirect:
      GameManager::Instance().scene = h.target;
      loadScene(h.target);
      break;
    case HandOver::How::Index:
      loadSceneIndex(h.index);
      break;
  }
}

}  // namespace tc
