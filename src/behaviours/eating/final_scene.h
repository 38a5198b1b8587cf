#pragma once
#include "platform/core/script.h"

namespace tc {

// Places an extra mask copy at a tapped point, but only once the rate prompt has been
// closed in this process. A bite script owns one; `FinalScene1` is the same placer as a
// script of its own.
class FinalScene : public Script {
 public:
  // An owned placer declares what it finds on its owner, whose names the checker reads.
  explicit FinalScene(Script* owner = nullptr) : mask_(owner ? owner : this, "DepthMask") {}
  // An owned placer works in the scene and on the object of the script that owns it.
  void bindTo(const Script& owner);
  void AddMask(float x, float y);

 private:
  const Obj mask_;
};

class FinalScene1 : public FinalScene {
 public:
  // Registers the class.
  static void registerClass(ScriptRegistry& r);
};

}  // namespace tc
