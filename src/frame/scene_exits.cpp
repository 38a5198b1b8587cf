#include "frame/scene_exits.h"

#include "frame/back_key_table.h"
#include "frame/game_manager.h"

namespace tc {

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
      if (rule.destroys) destroyObject(*rule.destroys);
      return true;
  }
  return false;
}

void SceneScript::routeTo(const std::string& scene) {
  GameManager::Instance().scene = scene;
  loadScene("Loading");
}

Routine CookingController::Home() {
  if (auto dish = homeDestroys()) destroyObject(*dish);
  co_await wait(0.5);
  routeTo("Selection");
}

void CookingController::next() {
  setButtonEnabled("next", false);
  startRoutine("Wait", Wait());
}

Routine CookingController::Wait() {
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
