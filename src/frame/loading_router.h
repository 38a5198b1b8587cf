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
};

}  // namespace tc
