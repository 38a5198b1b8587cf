#pragma once
#include "frame/scene_exits.h"

namespace tc {

// The loading scene: a short loading animation, a banner and a full-screen ad, then the
// scene named in the game state.
class Loading : public SceneScript {
 public:
  void start() override;

  Routine loading();
  // End of the loading bar's slide.
  void Level();
  Routine Loadgame();

  // Registers the class with its operations and routines.
  static void registerClass(ScriptRegistry& r);

 private:
  const Obj bar_{this, "dp"};  // the loading bar
};

}  // namespace tc
