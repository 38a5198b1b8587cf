#pragma once
// The choice of a sprinkle shape, read later by the pizza's tap-to-sprinkle scripts.
//
// A controller carries it by deriving through it and registering `SprinkInsiant`:
//   class Baking_piza : public SprinkleChoice<...> { ... };
//   addSprinkleChoice(b);   // buttons call "Baking_piza.SprinkInsiant(2)"
// Scenes without such a controller put `Instiant` on any object instead.
#include "frame/game_manager.h"
#include "platform/core/script.h"

namespace tc {

template <class Base>
class SprinkleChoice : public Base {
 public:
  void SprinkInsiant(int pref) { GameManager::Instance().sprink = pref; }
};

template <class T>
ClassBuilder<T>& addSprinkleChoice(ClassBuilder<T>& b) {
  return b.op("SprinkInsiant", &T::SprinkInsiant);
}

class Instiant : public SprinkleChoice<Script> {
 public:
  // Registers the class with `SprinkInsiant`.
  static void registerClass(ScriptRegistry& r) {
    auto b = r.add<Instiant>("Instiant");
    addSprinkleChoice(b);
  }
};

}  // namespace tc
