#pragma once
#include "platform/core/script.h"

namespace tc {

// The background music object: it lives on across scene loads until something removes it.
class BgSoundScript : public Script {
 public:
  void created() override;
  void start() override;

  // Registers the class.
  static void registerClass(ScriptRegistry& r);
};

}  // namespace tc
