#pragma once
#include "platform/core/engine.h"

namespace tc {

// The one live script of class T in the current scene (the rate prompt, the link table),
// or null.
template <class T>
T* singleScript(const Engine& engine) {
  const Scene* scene = engine.scene();
  if (!scene) return nullptr;
  for (const auto& o : scene->objects) {
    if (o->destroyed) continue;
    for (const auto& s : o->scripts) {
      if (auto* t = dynamic_cast<T*>(s.get()); t && t->isAttached()) return t;
    }
  }
  return nullptr;
}

}  // namespace tc
