#pragma once
// Fixed stops between two scenes of a recipe: the loading animation, then one scene.
#include <string>

#include "frame/scene_exits.h"

namespace tc {

class TransitScene : public SceneScript {
 public:
  void start() override;
  void update() override { pollBackKey(); }

  Routine loading();
  // End of the loading bar's slide: on to the fixed scene.
  void Level();

 protected:
  [[nodiscard]] virtual std::string leadsTo() const = 0;
};

class Loading1 : public TransitScene {
  [[nodiscard]] std::string leadsTo() const override { return "Cuttin_Scene4"; }
};

class Loading2 : public TransitScene {
  [[nodiscard]] std::string leadsTo() const override { return "Decoration_Scene5"; }
};

class Loading3 : public TransitScene {
  [[nodiscard]] std::string leadsTo() const override { return "Piza_toping4"; }
};

}  // namespace tc
