#pragma once
// The verbs a scene's content wires to buttons, animations and paths ("playSound plate",
// "Mixiing_Scene1.Egg_anim"), each checked and bound when the scene loads to the engine's
// operation of that name: the one a script's operation of the same name calls.
#include <functional>
#include <string>

#include "platform/core/content_library.h"
#include "platform/core/object.h"
#include "platform/core/scene_operations.h"

namespace tc {

class Script;

// What binding an action needs of the scene being built.
struct ActionScene {
  SceneOperations& ops;
  const ContentLibrary& lib;
  // The object of that name in the scene; fails naming the object and field otherwise.
  std::function<GameObject*(const std::string& name)> named;
  // The first script of that class in the scene, or null.
  std::function<Script*(const std::string& scriptClass)> instanceOf;
};

// Binds one action line. A bad line throws the loader's error, naming `object` and `field`.
Action bindAction(const ActionScene& scene, const std::string& text, const std::string& object,
                  const std::string& field);

}  // namespace tc
