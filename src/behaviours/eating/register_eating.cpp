#include "game/register_scripts.h"

namespace tc {

// Eating controllers, bite scripts and the mask placer.
void registerEatingScripts(ScriptRegistry& r) { (void)r; }

}  // namespace tc
