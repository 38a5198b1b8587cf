#pragma once
#include <string>

namespace tc {

// A fault in a scene file, naming the object and the field; the scene does not load.
struct SceneLoadError {
  std::string object, field, message;
};

[[noreturn]] inline void failLoad(const std::string& object, const std::string& field,
                                  const std::string& message) {
  throw SceneLoadError{object, field, message};
}

}  // namespace tc
