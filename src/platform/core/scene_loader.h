#pragma once
#include <memory>
#include <string>

#include "platform/core/scene.h"
#include "platform/core/script.h"
#include "platform/core/tween.h"

namespace tc {

class SceneOperations;

// Builds a scene from its content file. Every error names the file, the object and the
// field; a scene with an error does not load.
class SceneLoader {
 public:
  static std::unique_ptr<Scene> load(SceneOperations& engine, const std::string& name,
                                     int buildIndex, std::string& error);
  static std::unique_ptr<Script> copyScript(SceneOperations& engine, const Script& src,
                                            GameObject& dst);
};

}  // namespace tc
