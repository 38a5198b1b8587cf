#include "game/register_scripts.h"

namespace tc {

// The drag skeleton and the drag scripts of each recipe.
void registerDragScripts(ScriptRegistry& r) { (void)r; }

}  // namespace tc
