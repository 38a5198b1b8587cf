#pragma once
// Fixed stops between two scenes of a recipe: the loading animation, then one scene.
#include "frame/scene_exits.h"

namespace tc {

class TransitScene : public SceneScript {
 public:
  void start() override;
  void update() override { pollBackKey(); }

  Routine loading();
  // End of the loading bar's slide: on to the scene its row of the scene table names.
  void Level();
};

class Loading1 : public TransitScene {};
class Loading2 : public TransitScene {};
class Loading3 : public TransitScene {};

}  // namespace tc
