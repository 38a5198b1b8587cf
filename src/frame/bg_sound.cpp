#include "frame/bg_sound.h"

#include "platform/core/script_host.h"

namespace tc {

void BgSoundScript::created() {
  // A scene that brings its own music while the music of an earlier scene still lives
  // (the pause menu's way home) keeps the living one: the tune goes on and never plays
  // twice. Leaving this object inactive keeps its sound from starting at all.
  for (GameObject* other : host().findAll(self().name)) {
    if (other == &self() || !other->survives || !other->scriptOf("BgSoundScript")) continue;
    setActive(self(), false);
    destroyObject(self());
    return;
  }
}

void BgSoundScript::start() {
  self().survives = true;
}

void BgSoundScript::registerClass(ScriptRegistry& r) {
  r.add<BgSoundScript>("BgSoundScript");
}

}  // namespace tc
