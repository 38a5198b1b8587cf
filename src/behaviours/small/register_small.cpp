#include "game/register_scripts.h"

namespace tc {

// Hops, spins, pulsing buttons, sprinkle choice, shelf scroll, rewarded unlock.
void registerSmallBehaviours(ScriptRegistry& r) { (void)r; }

}  // namespace tc
