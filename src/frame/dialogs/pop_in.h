#pragma once
#include "platform/core/script.h"

namespace tc {

// A panel that grows from nothing to its laid-out size when it first shows, so that a
// prompt pops in instead of appearing all at once.
class PopIn : public Script {
 public:
  void start() override;
  // Registers the class.
  static void registerClass(ScriptRegistry& r);
};

}  // namespace tc
