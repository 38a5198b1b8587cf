/*
 * Copies the mask to a tapped point near the centre, once the game manager's rate flag is set.
 */
#include "behaviours/eating/final_scene.h"

#include "frame/game_manager.h"

namespace tc {

void FinalScene::bindTo(const Script& owner) {
  engine_ = owner.engine_;
  object_ = owner.object_;
  class_ = owner.class_;
}

void FinalScene::AddMask(float x, float y) {
  if (!GameManager::Instance().b_isRateCall) return;
  log("Rect Start");
  // All four bounds are exclusive: x 1.9 gets a mask, x 2 does not.
  if (-2 < y && x < 2 && -2 < x && y < 2) {
    spawnCopy(mask_, {x, y, 0});
    log("In To The Rect Start");
  }
  log("Rect End");
}

void FinalScene1::registerClass(ScriptRegistry& r) {
  r.add<FinalScene1>("FinalScene1");
}

}  // namespace tc
