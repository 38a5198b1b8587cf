#include "game/register_scripts.h"

#include "platform/core/script.h"

namespace tc {

void registerGameScripts() {
  static bool done = false;
  if (done) return;
  done = true;
}

}  // namespace tc
