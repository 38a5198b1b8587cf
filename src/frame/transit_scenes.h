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

 protected:
  // Binds the operations every transit scene has.
  template <class T>
  static void addTo(ScriptRegistry& r, const std::string& name) {
    r.add<T>(name).routine("loading", &T::loading).op("Level", &T::Level);
  }

 private:
  const Obj bar_{this, "dp"};  // the loading bar
};

class Loading1 : public TransitScene {
 public:
  static void registerClass(ScriptRegistry& r) { addTo<Loading1>(r, "Loading1"); }
};
class Loading2 : public TransitScene {
 public:
  static void registerClass(ScriptRegistry& r) { addTo<Loading2>(r, "Loading2"); }
};
class Loading3 : public TransitScene {
 public:
  static void registerClass(ScriptRegistry& r) { addTo<Loading3>(r, "Loading3"); }
};

}  // namespace tc
